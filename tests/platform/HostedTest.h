#pragma once

#include <platform/host/HeadlessHost.h>

#include <support/HeadlessFixture.h>

#include <memory>

namespace platformtests {

// The headless dispatcher and data folder of HeadlessTest, plus a scripted
// host made current for the test.
class HostedTest : public testsupport::HeadlessTest {
protected:
    std::shared_ptr<platform::host::HeadlessHost> host = std::make_shared<platform::host::HeadlessHost>();

private:
    platform::host::Host::CurrentScope _hostScope { host };
};

} // namespace platformtests
