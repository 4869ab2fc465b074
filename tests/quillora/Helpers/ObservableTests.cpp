/*
 * Checks the property-change base class: a setter compares the new value with the stored one,
 * stores it if it differs and then notifies the subscribers. A probe class offers properties of
 * several kinds, and a recorder notes the name and sender of each notification it gets. The tests
 * cover when a notification is due, what it carries, and what happens when handlers subscribe,
 * unsubscribe or throw during one.
 */
#include <quillora/Helpers/Observable.h>

#include <platform/foundation/PropertyValue.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml::data;
using Quillora::Helpers::Observable;

namespace observabletests {

enum class Theme { Default = 0, Light = 1, Dark = 2 };
PLATFORM_ENUM_TYPE(Theme, "Test.Observable.Theme")

// A model without an equality of its own, as a document is.
class Model : public Object {
public:
    // With no equality operator, two models holding the same text still count as different; the
    // shared pointers to them are compared by identity.
    std::string Text;
};

class Probe final : public Observable {
public:
    std::optional<std::string> Text() const { return _text; }
    // The setters hand the field, the new value and the property name to Set, which does the
    // comparing, storing and notifying, so a setter holds no logic of its own.
    void Text(std::optional<std::string> const& value) { Set(_text, value, "Text"); }
    Theme ElementTheme() const { return _theme; }
    void ElementTheme(Theme value) { Set(_theme, value, "ElementTheme"); }
    std::shared_ptr<Model> Data() const { return _data; }
    void Data(std::shared_ptr<Model> const& value) { Set(_data, value, "Data"); }
    double Ratio() const { return _ratio; }
    void Ratio(double value) { Set(_ratio, value, "Ratio"); }
    // A setter that passes no name.
    void Unnamed(int value) { Set(_unnamed, value); }

private:
    std::optional<std::string> _text;
    Theme _theme = Theme::Default;
    std::shared_ptr<Model> _data;
    double _ratio = 0;
    int _unnamed = 0;
};

// Records each notification as its name ("<absent>" for none).
struct Recorder {
    // Runs parallel to senders: the handler adds one entry to each list per notification, so equal
    // indexes belong together.
    std::vector<std::string> names;
    std::vector<IInspectable> senders;

    PropertyChangedEventHandler Handler()
    {
        // Captures this, so the recorder must stay in place and outlive any notification from the
        // object it is subscribed to.
        return [this](IInspectable const& sender, std::shared_ptr<PropertyChangedEventArgs> const& e) {
            senders.push_back(sender);
            names.push_back(e->PropertyName().value_or("<absent>"));
        };
    }
};

} // namespace observabletests

using namespace observabletests;

TEST(ObservableTests, NotifiesOnlyWhenTheValueDiffers)
{
    auto const shared = std::make_shared<Model>();
    struct Case {
        char const* name;
        // Puts the probe into its starting state. It runs before the recorder subscribes, so its
        // own notifications are not counted.
        std::function<void(Probe&)> before;
        std::function<void(Probe&)> change;
        bool notifies;
    };
    // Absent and empty text differ, and text is compared by content with case respected. The NaN
    // row rules out a plain == between doubles: NaN is not equal to itself, so that comparison
    // would report a change each time.
    Case const cases[] = {
        { "absent to absent", [](Probe&) { }, [](Probe& p) { p.Text(std::nullopt); }, false },
        { "absent to empty", [](Probe&) { }, [](Probe& p) { p.Text(""); }, true },
        { "same characters, other string", [](Probe& p) { p.Text("notes"); },
            [](Probe& p) { p.Text(std::string("no") + "tes"); }, false },
        { "differs only in case", [](Probe& p) { p.Text("notes"); }, [](Probe& p) { p.Text("Notes"); }, true },
        { "text to absent", [](Probe& p) { p.Text("notes"); }, [](Probe& p) { p.Text(std::nullopt); }, true },
        { "same enumeration value", [](Probe& p) { p.ElementTheme(Theme::Dark); },
            [](Probe& p) { p.ElementTheme(Theme::Dark); }, false },
        { "other enumeration value", [](Probe&) { }, [](Probe& p) { p.ElementTheme(Theme::Light); }, true },
        { "same model object", [&](Probe& p) { p.Data(shared); }, [&](Probe& p) { p.Data(shared); }, false },
        { "new model with the same content", [&](Probe& p) { p.Data(shared); },
            [](Probe& p) { p.Data(std::make_shared<Model>()); }, true },
        { "model to absent", [&](Probe& p) { p.Data(shared); }, [](Probe& p) { p.Data(nullptr); }, true },
        { "NaN again", [](Probe& p) { p.Ratio(std::nan("")); }, [](Probe& p) { p.Ratio(std::nan("")); }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const probe = std::make_shared<Probe>();
        c.before(*probe);
        Recorder recorder;
        // Subscribing after the preparation leaves the single change below as the one source of
        // entries, so the count is either 0 or 1.
        probe->PropertyChanged(recorder.Handler());
        c.change(*probe);
        EXPECT_EQ(recorder.names.size(), c.notifies ? 1u : 0u);
    }
}

TEST(ObservableTests, StoresBeforeNotifyingWithItselfAsSenderAndTheNameAsGiven)
{
    auto const probe = std::make_shared<Probe>();
    std::vector<std::optional<std::string>> seen;
    probe->PropertyChanged([&](IInspectable const& sender, std::shared_ptr<PropertyChangedEventArgs> const&) {
        // Reads the property back through the sender, so one look shows both that the sender is
        // the probe and that the new value was stored before the handler ran.
        seen.push_back(std::dynamic_pointer_cast<Probe>(sender)->Text());
    });
    Recorder recorder;
    probe->PropertyChanged(recorder.Handler());

    probe->Text("new");
    probe->Unnamed(5);
    // Looks at the first entry because the handler also runs for Unnamed, which adds a second
    // entry holding the unchanged text.
    EXPECT_EQ(seen.front(), std::optional<std::string>("new"));
    // The setter without a name still notifies, with an absent name in the arguments instead of an
    // empty one.
    EXPECT_EQ(recorder.names, (std::vector<std::string> { "Text", "<absent>" }));
    ASSERT_EQ(recorder.senders.size(), 2u);
    EXPECT_EQ(recorder.senders[0], probe);
}

TEST(ObservableTests, WithoutSubscribersTheValueIsStillStored)
{
    auto const probe = std::make_shared<Probe>();
    // Raising with no handlers attached must be harmless and must not skip the store.
    probe->Text("kept");
    EXPECT_EQ(probe->Text(), std::optional<std::string>("kept"));
}

TEST(ObservableTests, SubscriptionChangesDuringARaiseCountFromTheNextRaise)
{
    auto const probe = std::make_shared<Probe>();
    Recorder late;
    bool added = false;
    EventToken self;
    std::vector<std::string> calls;
    // The token is captured by reference because it is assigned only once this subscription
    // returns; a copy taken here would still be the empty token and would remove nothing.
    self = probe->PropertyChanged([&](IInspectable const&, std::shared_ptr<PropertyChangedEventArgs> const&) {
        calls.push_back("self");
        probe->PropertyChanged(self);
        // The exchange returns the old flag and sets it in one step, so the late handler is added
        // once even if this handler should run again.
        if (!std::exchange(added, true))
            probe->PropertyChanged(late.Handler());
    });
    probe->Text("one");
    EXPECT_EQ(calls, std::vector<std::string> { "self" });
    EXPECT_TRUE(late.names.empty()) << "a handler added during a raise is not called by it";
    // The texts must differ from one call to the next, or the setter would not notify at all. This
    // second raise reaches the late handler and no longer the one that removed itself.
    probe->Text("two");
    EXPECT_EQ(calls, std::vector<std::string> { "self" }) << "removed during the first raise";
    EXPECT_EQ(late.names, std::vector<std::string> { "Text" });
}

TEST(ObservableTests, AHandlersExceptionReachesTheSetterAfterTheStore)
{
    auto const probe = std::make_shared<Probe>();
    probe->PropertyChanged([](IInspectable const&, std::shared_ptr<PropertyChangedEventArgs> const&) {
        throw std::runtime_error("handler failed");
    });
    // The handler's exception leaves through the setter, so code that sets a property must be
    // ready for errors from its subscribers.
    EXPECT_THROW(probe->Text("stored"), std::runtime_error);
    // The store is not rolled back: setting the same text again would find no difference and send
    // no notification.
    EXPECT_EQ(probe->Text(), std::optional<std::string>("stored"));
}
