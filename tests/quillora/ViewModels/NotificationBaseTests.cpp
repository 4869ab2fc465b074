/*
 * Checks how a class built on NotificationBase sets properties and raises their names, and how the
 * wrapper form comes by its model. ViewModel opens the inherited setters to the tests, which
 * compare return values, recorded names and the order of steps. In one form SetProperty writes the
 * field itself; in the other it calls back into the caller to store the value and raises the name
 * afterwards. Either way an equal value ends the call before anything is stored or raised.
 */
#include <quillora/ViewModels/NotificationBase.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml::data;
using Quillora::ViewModels::NotificationBase;
using Quillora::ViewModels::NotificationBaseOf;

namespace notificationbasetests {

// Held through shared_ptr, so two documents are equal to SetProperty only when they are the same
// object, whatever their Text.
class Document : public Object {
public:
    PLATFORM_OBJECT_TYPE("Test.NotificationBase.Document", Object)
    std::optional<std::string> Text;
};

class ViewModel final : public NotificationBase {
public:
    std::shared_ptr<Document> Data() const { return _data; }
    bool Data(std::shared_ptr<Document> const& value) { return SetProperty(_data, value, "Data"); }
    std::optional<std::string> Title() const { return _title; }
    bool Title(std::optional<std::string> const& value) { return SetProperty(_title, value, "Title"); }
    // The second form: the caller's own store.
    void Stored(std::optional<std::string> const& value, std::vector<std::string>& steps)
    {
        // SetProperty uses _stored only to compare here. The callback has to assign it, or the
        // next call with the same value would count as a change again.
        SetProperty(_stored, value, [&] {
            steps.push_back("store");
            _stored = value;
        }, "Stored");
    }
    void RaiseUnnamed() { RaisePropertyChanged(std::nullopt); }

private:
    std::shared_ptr<Document> _data;
    std::optional<std::string> _title;
    std::optional<std::string> _stored;
};

class Wrapper final : public NotificationBaseOf<Document> {
public:
    // Passing null is allowed: the base then creates the Document itself, so This is not null
    // afterwards.
    explicit Wrapper(std::shared_ptr<Document> thing = nullptr)
        : NotificationBaseOf(std::move(thing))
    {
    }
    std::shared_ptr<Document> const& Model() const { return This; }
};

} // namespace notificationbasetests

using namespace notificationbasetests;

TEST(NotificationBaseTests, SetPropertyReportsAndNotifiesARealChangeOnly)
{
    auto const vm = std::make_shared<ViewModel>();
    std::vector<std::string> names;
    IInspectable sender;
    vm->PropertyChanged([&](IInspectable const& from, std::shared_ptr<PropertyChangedEventArgs> const& e) {
        sender = from;
        names.push_back(e->PropertyName().value_or("<absent>"));
    });
    auto const document = std::make_shared<Document>();

    EXPECT_FALSE(vm->Title(std::nullopt)) << "absent to absent";
    EXPECT_TRUE(vm->Title("Untitled"));
    // Joined at run time, so the text is equal without being the same literal; the comparison goes
    // by content. The next call differs only in case and does count.
    EXPECT_FALSE(vm->Title(std::string("Untit") + "led"));
    EXPECT_TRUE(vm->Title("untitled"));
    EXPECT_TRUE(vm->Data(document));
    EXPECT_FALSE(vm->Data(document));
    EXPECT_TRUE(vm->Data(std::make_shared<Document>())) << "a new model with the same content is another object";
    vm->RaiseUnnamed();

    // Of the seven setter calls four change something, two for each property; the unnamed raise
    // adds the fifth entry without any comparison.
    EXPECT_EQ(names, (std::vector<std::string> { "Title", "Title", "Data", "Data", "<absent>" }));
    EXPECT_EQ(sender, vm);
    EXPECT_EQ(vm->Title(), std::optional<std::string>("untitled"));
}

TEST(NotificationBaseTests, TheSecondFormStoresThroughTheCallerBeforeNotifying)
{
    auto const vm = std::make_shared<ViewModel>();
    std::vector<std::string> steps;
    vm->PropertyChanged([&](IInspectable const&, std::shared_ptr<PropertyChangedEventArgs> const& e) {
        steps.push_back("notify " + e->PropertyName().value_or("<absent>"));
    });
    // The store starts absent, so this call is no change. Only the first "a" leaves the two steps,
    // and the second finds "a" already stored.
    vm->Stored(std::nullopt, steps);
    vm->Stored("a", steps);
    vm->Stored("a", steps);
    EXPECT_EQ(steps, (std::vector<std::string> { "store", "notify Stored" }));
}

TEST(NotificationBaseTests, TheWrapperAlwaysHoldsAModel)
{
    auto const given = std::make_shared<Document>();
    auto const wrapped = std::make_shared<Wrapper>(given);
    auto const made = std::make_shared<Wrapper>();
    EXPECT_EQ(wrapped->Model(), given);
    ASSERT_TRUE(made->Model()) << "a new model when none is given";
    // The wrapper converts to its model's pointer, and the result shares the same object rather
    // than a copy.
    std::shared_ptr<Document> const converted = *made;
    EXPECT_EQ(converted, made->Model());
    EXPECT_EQ(made->GetType().FullName(), "Quillora.ViewModels.NotificationBase`1[Test.NotificationBase.Document]");
}
