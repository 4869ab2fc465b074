/*
 * Builds drag arguments around a package holding text, then checks that the target can read the
 * data and that its answer, an accepted operation and a handled flag, starts out empty and is kept
 * once set.
 */
#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/xaml/DragEventArgs.h>

#include <gtest/gtest.h>

using namespace platform::datatransfer;
using platform::xaml::DragEventArgs;

TEST(DragEventArgsTests, CarriesTheDataAndTheTargetsAnswer)
{
    auto const package = std::make_shared<DataPackage>();
    package->SetText("dropped");
    auto const view = package->GetView();
    DragEventArgs e(view);

    // The arguments hand out the very view they were given, so this compares pointers and not
    // contents.
    EXPECT_EQ(e.DataView(), view);
    EXPECT_TRUE(e.DataView()->Contains(StandardDataFormats::Text()));
    EXPECT_EQ(e.AcceptedOperation(), DataPackageOperation::None) << "nothing is accepted until the target says so";
    EXPECT_FALSE(e.Handled());
    e.AcceptedOperation(DataPackageOperation::Copy);
    e.Handled(true);
    EXPECT_EQ(e.AcceptedOperation(), DataPackageOperation::Copy);
    EXPECT_TRUE(e.Handled());
}
