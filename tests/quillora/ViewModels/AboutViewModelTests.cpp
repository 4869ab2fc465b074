/*
 * Checks the version text that the about view model takes from the package manifest, and the
 * change notifications around it. The text is read on construction and again by Initialize, so the
 * tests put another package in place before one or the other. The setter notifies only when the
 * text really differs.
 */
#include "quillora/Views/DialogTestApplication.h"

#include <quillora/ViewModels/AboutViewModel.h>

#include <platform/foundation/Exceptions.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Quillora::ViewModels::AboutViewModel;

class AboutViewModelTest : public programtests::ProgramTest {
protected:
    // The names notified, in order (absent as "<absent>").
    static void Record(AboutViewModel& viewModel, std::vector<std::string>& names)
    {
        // The handler holds a reference to the caller's list, so the list must exist for as long
        // as the view model may notify.
        viewModel.PropertyChanged([&names](platform::foundation::IInspectable const&,
                                      std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e) {
            names.push_back(e->PropertyName().value_or("<absent>"));
        });
    }
};

TEST_F(AboutViewModelTest, TheVersionIsFourPlainDecimalNumbers)
{
    struct Case {
        char const* manifest;
        char const* shown;
    };
    Case const cases[] {
        { "2.10.0.7", "2.10.0.7" },
        { "0.0.0.0", "0.0.0.0" },
        { "65535.65535.65535.65535", "65535.65535.65535.65535" },
        { "01.002.0.10", "1.2.0.10" }, // no leading zeros, whatever the manifest says
    };
    for (auto const& [manifest, shown] : cases) {
        SCOPED_TRACE(manifest);
        // Has to exist before the view model is made, because the constructor reads the version.
        // It lasts for one round.
        dialogtests::VersionedPackage const package(files.Path() / manifest, manifest);
        EXPECT_EQ(std::make_shared<AboutViewModel>()->VersionNumber(), shown);
    }
}

TEST_F(AboutViewModelTest, OnlyADifferentTextNotifies)
{
    auto const viewModel = std::make_shared<AboutViewModel>();
    std::vector<std::string> names;
    Record(*viewModel, names);

    viewModel->VersionNumber("1.0.0.0"); // what it holds already
    viewModel->Initialize(); // the same package: the same text
    EXPECT_TRUE(names.empty());

    viewModel->VersionNumber("1.0.0.1");
    viewModel->VersionNumber(std::nullopt);
    // Of the three sets, this one repeats the absent value already held, so only two names are
    // recorded.
    viewModel->VersionNumber(std::nullopt);
    EXPECT_EQ(names, (std::vector<std::string> { "VersionNumber", "VersionNumber" }));
    EXPECT_EQ(viewModel->VersionNumber(), std::nullopt);
}

TEST_F(AboutViewModelTest, InitializeReadsThePackageAgain)
{
    auto const viewModel = std::make_shared<AboutViewModel>();
    std::vector<std::string> names;
    Record(*viewModel, names);
    // Put in place after construction, so the view model still holds the earlier version until
    // Initialize runs.
    dialogtests::VersionedPackage const updated(files.Path() / "updated", "1.1.0.0");

    viewModel->Initialize();
    EXPECT_EQ(viewModel->VersionNumber(), "1.1.0.0");
    EXPECT_EQ(names, (std::vector<std::string> { "VersionNumber" }));
}

TEST_F(AboutViewModelTest, APackageWithoutManifestFailsTheConstruction)
{
    // While this object lives, the package folder points to a place that does not exist. The
    // constructor does not catch the failed read, so no view model is made.
    platformtests::ScopedEnvironment const nowhere("QUILLORA_PACKAGE_DIR", (files.Path() / "nothing").string());
    EXPECT_THROW(std::make_shared<AboutViewModel>(), platform::foundation::FileNotFoundException);
}

} // namespace
