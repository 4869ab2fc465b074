/*
 * Checks the property store behind dependency objects: defaults, local values, change
 * notifications, registration and attached properties. A small Gauge class with two properties
 * serves as the subject, and its metadata callback writes each change to a log shared by all
 * gauges. Setting a value compares it with the effective one, stores it if it differs, then runs
 * the metadata callback and after it the callbacks registered on the object. Built-in controls
 * cover what Gauge lacks, such as attached properties, inherited lookup and type checks.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/DependencyObject.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/TextBox.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::controls;

namespace {

// A class of the test's own, so its registrations and callbacks are fresh.
class Gauge : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Tests.Gauge", DependencyObject)

    Gauge() { LevelProperty(); }

    // Static because the metadata callback belongs to the class and not to one gauge, so it has no
    // instance or test to write to. It outlives each gauge and has to be cleared between tests.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    static std::shared_ptr<DependencyProperty> const& LevelProperty() { return Properties().Level; }
    static std::shared_ptr<DependencyProperty> const& LabelProperty() { return Properties().Label; }

    std::int32_t Level() const { return GetValueAs<std::int32_t>(LevelProperty()); }
    void Level(std::int32_t value) { SetValueAs(LevelProperty(), value); }

private:
    struct Set {
        std::shared_ptr<DependencyProperty> Level;
        std::shared_ptr<DependencyProperty> Label;
    };
    // Registers both properties together on first use and only once, since a function-local static
    // is initialised a single time. A second registration of the same name for the same owner
    // would throw. The braces are evaluated left to right, so Level is registered before Label.
    static Set const& Properties()
    {
        static Set const set {
            RegisterProperty<std::int32_t, Gauge>("Level", 3,
                [](std::shared_ptr<DependencyObject> const& d, DependencyPropertyChangedEventArgs const& e) {
                    // The store comes first: the callback reads the new value.
                    auto const gauge = std::dynamic_pointer_cast<Gauge>(d);
                    // Setting 7 on a fresh gauge logs "metadata 3->7 reads 7". A callback that ran
                    // before the store would log "reads 3".
                    Log().push_back("metadata " + std::to_string(Unbox<std::int32_t>(e.OldValue)) + "->"
                        + std::to_string(Unbox<std::int32_t>(e.NewValue)) + " reads " + std::to_string(gauge->Level()));
                }),
            RegisterProperty<std::optional<std::string>, Gauge>("Label", std::nullopt),
        };
        return set;
    }
};

class DependencyObjectTests : public platformtests::HostedTest {
protected:
    // Runs before each test, so entries left by an earlier one cannot leak into its comparison.
    DependencyObjectTests() { Gauge::Log().clear(); }
};

} // namespace

TEST_F(DependencyObjectTests, GetValueGivesTheLocalValueElseTheDefault)
{
    auto const gauge = std::make_shared<Gauge>();
    EXPECT_EQ(gauge->Level(), 3);
    // UnsetValue tells "no local value" apart from a local value that happens to equal the
    // default; Level() alone gives 3 in both cases.
    EXPECT_EQ(gauge->ReadLocalValue(Gauge::LevelProperty()), DependencyProperty::UnsetValue());

    gauge->Level(7);
    EXPECT_EQ(gauge->Level(), 7);
    // Box makes a new object here, so the two are compared by content and not by address.
    EXPECT_TRUE(Object::Equals(gauge->ReadLocalValue(Gauge::LevelProperty()), Box(7)));

    gauge->ClearValue(Gauge::LevelProperty());
    EXPECT_EQ(gauge->Level(), 3);
    EXPECT_EQ(Gauge::Log(), (std::vector<std::string> { "metadata 3->7 reads 7", "metadata 7->3 reads 3" }))
        << "clearing to a different default is a change";

    gauge->Level(7);
    // Setting the UnsetValue marker removes the local value just as ClearValue does; the marker
    // itself is not stored.
    gauge->SetValue(Gauge::LevelProperty(), DependencyProperty::UnsetValue());
    EXPECT_EQ(gauge->ReadLocalValue(Gauge::LevelProperty()), DependencyProperty::UnsetValue());
}

TEST_F(DependencyObjectTests, AnEqualValueChangesNothingAndCallsNobody)
{
    auto const gauge = std::make_shared<Gauge>();
    int calls = 0;
    gauge->RegisterPropertyChangedCallback(Gauge::LevelProperty(), [&](auto const&, auto const&) { ++calls; });

    // The effective value is already 3, so there is no change to report even though no local value
    // was set before.
    gauge->Level(3); // equal to the default
    gauge->SetValue(Gauge::LevelProperty(), Box(3)); // another box of the same value
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Gauge::Log().empty());

    gauge->Level(4);
    gauge->Level(4);
    EXPECT_EQ(calls, 1);

    auto const box = std::make_shared<TextBox>();
    int textChanges = 0;
    box->RegisterPropertyChangedCallback(TextBox::TextProperty(), [&](auto const&, auto const&) { ++textChanges; });
    box->Text(std::string()); // the default is the empty text
    box->Text("a");
    box->Text("a");
    box->Text(std::nullopt); // absent differs from empty
    // Counts two changes: from "" to "a", and from "a" to nullopt. Setting "" over the default and
    // "a" over "a" do not count.
    EXPECT_EQ(textChanges, 2);
}

TEST_F(DependencyObjectTests, TheMetadataCallbackRunsBeforeTheRegisteredOnesInOrder)
{
    auto const gauge = std::make_shared<Gauge>();
    auto& log = Gauge::Log();
    // The returned token is kept because it is what UnregisterPropertyChangedCallback needs to
    // find this one callback again.
    auto const first = gauge->RegisterPropertyChangedCallback(
        Gauge::LevelProperty(), [&](std::shared_ptr<DependencyObject> const& sender, std::shared_ptr<DependencyProperty> const& dp) {
            EXPECT_EQ(sender, gauge);
            EXPECT_EQ(dp, Gauge::LevelProperty());
            log.push_back("first");
        });
    gauge->RegisterPropertyChangedCallback(Gauge::LevelProperty(), [&](auto const&, auto const&) { log.push_back("second"); });
    // Listens to Label while only Level changes, so "label" must not appear in the log.
    gauge->RegisterPropertyChangedCallback(Gauge::LabelProperty(), [&](auto const&, auto const&) { log.push_back("label"); });

    gauge->Level(5);
    gauge->UnregisterPropertyChangedCallback(Gauge::LevelProperty(), first);
    gauge->Level(6);
    // The change to 5 runs all three Level callbacks. The change to 6 lacks "first", which was
    // unregistered in between, and leaves the others in their order.
    EXPECT_EQ(log, (std::vector<std::string> { "metadata 3->5 reads 5", "first", "second", "metadata 5->6 reads 6", "second" }));
}

TEST_F(DependencyObjectTests, ACallbackRegisteredDuringANotificationRunsFromTheNextOne)
{
    auto const gauge = std::make_shared<Gauge>();
    std::vector<std::string> log;
    gauge->RegisterPropertyChangedCallback(Gauge::LevelProperty(), [&](auto const& sender, auto const& dp) {
        log.push_back("outer");
        // Registers the inner callback on the first notification only; without the check the
        // second one would add another.
        if (log.size() == 1)
            sender->RegisterPropertyChangedCallback(dp, [&](auto const&, auto const&) { log.push_back("inner"); });
    });
    // The list of callbacks may grow while it is being run. The newcomer must neither run in this
    // round nor disturb it.
    gauge->Level(1);
    EXPECT_EQ(log, (std::vector<std::string> { "outer" }));
    gauge->Level(2);
    EXPECT_EQ(log, (std::vector<std::string> { "outer", "outer", "inner" }));
}

TEST_F(DependencyObjectTests, AClassRegistersItsPropertiesOnceInDeclarationOrder)
{
    auto const names = [](Type const& owner) {
        std::vector<std::string> result;
        for (auto const& property : DependencyProperty::RegisteredFor(owner))
            result.push_back(property->Name());
        return result;
    };
    // Touching one accessor registers the whole class.
    EXPECT_EQ(TextBlock::ForegroundProperty()->Name(), "Foreground");
    // Depends on the order of the registrations in the class, so moving or adding a property there
    // changes this list.
    EXPECT_EQ(names(TextBlock::StaticType()), (std::vector<std::string> { "Text", "TextWrapping", "FontSize", "Foreground" }));
    EXPECT_EQ(TextBox::TextProperty(), TextBox::TextProperty());
    EXPECT_EQ(names(TextBox::StaticType()),
        (std::vector<std::string> { "Text", "TextWrapping", "AcceptsReturn", "IsReadOnly", "PlaceholderText", "IsSpellCheckEnabled" }));

    auto const text = TextBox::TextProperty();
    EXPECT_EQ(text->OwnerType(), TextBox::StaticType());
    // The type is the plain String, although the property also accepts nullopt for an absent text.
    EXPECT_EQ(text->PropertyType().FullName(), "String");
    EXPECT_FALSE(text->IsAttached());
    // Find also looks in base classes: Visibility is registered by UIElement and is still found
    // through TextBox.
    EXPECT_EQ(DependencyProperty::Find(TextBox::StaticType(), "Visibility"), UIElement::VisibilityProperty());
    EXPECT_EQ(DependencyProperty::Find(TextBox::StaticType(), "Nothing"), nullptr);

    // A name is taken per owner, not globally: TextBlock and TextBox each have a "Text", but
    // TextBox cannot register a second one.
    EXPECT_THROW(DependencyProperty::Register("Text", TypeOf<std::string>(), TextBox::StaticType(), nullptr),
        InvalidOperationException);
}

TEST_F(DependencyObjectTests, AnAttachedPropertyIsStoredOnItsTarget)
{
    auto const grid = std::make_shared<Grid>();
    auto const first = std::make_shared<TextBlock>();
    auto const second = std::make_shared<TextBlock>();
    EXPECT_TRUE(Grid::RowProperty()->IsAttached());
    // Reading an attached property from an element that never set it gives the default, 0.
    EXPECT_EQ(Grid::GetRow(first), 0);

    int calls = 0;
    first->RegisterPropertyChangedCallback(Grid::RowProperty(), [&](auto const&, auto const&) { ++calls; });
    Grid::SetRow(first, 2);
    Grid::SetColumnSpan(second, 3);
    EXPECT_EQ(Grid::GetRow(first), 2);
    EXPECT_EQ(Grid::GetRow(second), 0);
    EXPECT_EQ(Grid::GetColumnSpan(second), 3);
    EXPECT_EQ(grid->ReadLocalValue(Grid::RowProperty()), DependencyProperty::UnsetValue()) << "nothing lands on the owner";
    EXPECT_TRUE(Object::Equals(first->GetValue(Grid::RowProperty()), Box(std::int32_t { 2 })));
    // Only SetRow on first counts. The column span set on second concerns another property and
    // another object.
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(Grid::SetRow(nullptr, 1), ArgumentNullException);
}

TEST_F(DependencyObjectTests, AValueOfAnotherTypeIsRefused)
{
    auto const box = std::make_shared<TextBox>();
    box->Text("kept");
    // The check comes before the store, so a refused value leaves "kept" in place, as read back
    // below.
    EXPECT_THROW(box->SetValue(TextBox::TextProperty(), Box(42)), InvalidCastException);
    EXPECT_THROW(box->SetValue(TextBox::TextWrappingProperty(), Box(2)), InvalidCastException) << "a number is not an enumeration";
    EXPECT_EQ(box->Text(), "kept");
    box->SetValue(TextBox::TagProperty(), Box(42)); // an object property takes anything
    EXPECT_EQ(box->Dispatcher(), dispatcher);
}
