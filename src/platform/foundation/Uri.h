#pragma once

#include "Object.h"

#include <string>

namespace platform::foundation {

// An absolute address: "scheme:[//host]path[?query][#fragment]". The scheme
// and the host are kept in lower case; the path is kept as written (percent
// escapes and dot segments are not resolved), so a consumer that maps it to a
// file decides itself what it refuses. Text that is not an absolute address is
// an ArgumentException.
class Uri final : public Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Foundation.Uri", Object)

    explicit Uri(std::string const& uri);

    // The whole address, scheme and host in lower case.
    std::string const& AbsoluteUri() const { return _absoluteUri; }
    std::string const& SchemeName() const { return _schemeName; }
    std::string const& Host() const { return _host; }
    std::string const& Path() const { return _path; }
    // With its leading "?" when present, else empty.
    std::string const& Query() const { return _query; }
    std::string const& Fragment() const { return _fragment; }

    std::string ToString() const { return _absoluteUri; }
    bool Equals(Object const& other) const override;

private:
    std::string _absoluteUri;
    std::string _schemeName;
    std::string _host;
    std::string _path;
    std::string _query;
    std::string _fragment;
};

} // namespace platform::foundation
