/*
 * Exercises RelayCommand and its typed form RelayCommandOf through construction, Execute,
 * CanExecute and the CanExecuteChanged event. The tests give the commands lambdas that count or
 * record their calls, pass boxed, absent or object parameters, and then compare what was recorded.
 * ElementTheme and Model supply an enumeration and a reference type, so that a parameter can
 * convert, be refused for its type, or be absent.
 */
#include <quillora/Helpers/RelayCommand.h>

#include <platform/foundation/EventArgs.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::foundation;
using Quillora::Helpers::RelayCommand;
using Quillora::Helpers::RelayCommandOf;

namespace relaycommandtests {

enum class ElementTheme { Default = 0, Light = 1, Dark = 2 };
// The name given here reappears between the brackets of the typed command's full type name, which
// the last test compares literally.
PLATFORM_ENUM_TYPE(ElementTheme, "Test.RelayCommand.ElementTheme")

class Model : public Object {
public:
    PLATFORM_OBJECT_TYPE("Test.RelayCommand.Model", Object)
};

} // namespace relaycommandtests

using namespace relaycommandtests;

TEST(RelayCommandTests, AnAbsentActionIsRefusedNamingExecute)
{
    // Wrapped in lambdas so that nothing is constructed until the loop calls an entry inside its
    // try block.
    std::function<void()> const constructions[] = {
        [] { RelayCommand command(nullptr); },
        [] { RelayCommand command(nullptr, [] { return true; }); },
        [] { RelayCommandOf<ElementTheme> command(nullptr); },
        [] { RelayCommandOf<ElementTheme> command(nullptr, [](ElementTheme) { return true; }); },
    };
    for (std::size_t i = 0; i < std::size(constructions); ++i) {
        SCOPED_TRACE(i);
        try {
            constructions[i]();
            ADD_FAILURE() << "constructed";
        } catch (ArgumentNullException const& error) {
            EXPECT_EQ(error.ParamName(), std::optional<std::string>("execute"));
        }
    }
}

TEST(RelayCommandTests, WithoutATestEveryParameterCanExecute)
{
    auto const plain = std::make_shared<RelayCommand>([] { });
    auto const typed = std::make_shared<RelayCommandOf<ElementTheme>>([](ElementTheme) { });
    // With a test function present, a text such as Box("Light") would have to convert to
    // ElementTheme first and CanExecute would throw. Without one, even the text, the absent value
    // and the Model must be accepted.
    for (auto const& parameter : { IInspectable(), Box("Light"), Box(ElementTheme::Dark), IInspectable(std::make_shared<Model>()) }) {
        EXPECT_TRUE(plain->CanExecute(parameter));
        EXPECT_TRUE(typed->CanExecute(parameter)) << "the parameter is not converted without a test";
    }
}

TEST(RelayCommandTests, ExecuteRunsTheActionWithoutConsultingTheTest)
{
    int runs = 0;
    int tests = 0;
    auto const command = std::make_shared<RelayCommand>([&] { ++runs; }, [&] {
        ++tests;
        return false;
    });
    EXPECT_FALSE(command->CanExecute(Box("ignored")));
    // The test function has just answered false, yet the action must still run. The count of tests
    // stays at 1, which shows that Execute did not ask again.
    command->Execute(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tests, 1);

    // An exception from the action must reach the caller of Execute with its type intact.
    auto const failing = std::make_shared<RelayCommand>([] { throw std::runtime_error("action failed"); });
    EXPECT_THROW(failing->Execute(nullptr), std::runtime_error);
}

TEST(RelayCommandTests, TheTypedFormPassesAParameterOfItsTypeOnly)
{
    // Two separate records show which lambda a call reached: Execute(Dark) adds to ran alone,
    // while the CanExecute calls add Light and Default to tested alone.
    std::vector<ElementTheme> ran;
    std::vector<ElementTheme> tested;
    auto const command = std::make_shared<RelayCommandOf<ElementTheme>>([&](ElementTheme theme) { ran.push_back(theme); },
        [&](ElementTheme theme) {
            tested.push_back(theme);
            return theme != ElementTheme::Default;
        });
    command->Execute(Box(ElementTheme::Dark));
    EXPECT_TRUE(command->CanExecute(Box(ElementTheme::Light)));
    EXPECT_FALSE(command->CanExecute(Box(ElementTheme::Default)));
    EXPECT_EQ(ran, std::vector<ElementTheme> { ElementTheme::Dark });
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(tested, (std::vector<ElementTheme> { ElementTheme::Light, ElementTheme::Default }));

    EXPECT_THROW(command->Execute(Box("Dark")), InvalidCastException);
    // Dark has the numeric value 2, but a boxed integer 2 is still refused because the boxed type
    // decides, not the number.
    EXPECT_THROW(command->Execute(Box(std::int32_t { 2 })), InvalidCastException) << "an integer is not the enumeration";
    EXPECT_THROW(command->Execute(nullptr), NullReferenceException) << "a value type cannot be absent";
    EXPECT_THROW(command->CanExecute(Box("Dark")), InvalidCastException);
    EXPECT_EQ(ran.size(), 1u) << "the action never ran for a parameter that does not convert";
    EXPECT_EQ(tested.size(), 2u);
}

TEST(RelayCommandTests, TypesThatCanBeAbsentTakeAnAbsentParameter)
{
    std::vector<std::optional<std::string>> texts;
    RelayCommandOf<std::optional<std::string>> text([&](std::optional<std::string> value) { texts.push_back(value); });
    text.Execute(nullptr);
    text.Execute(Box("notes"));
    EXPECT_THROW(text.Execute(Box(true)), InvalidCastException);
    EXPECT_EQ(texts, (std::vector<std::optional<std::string>> { std::nullopt, "notes" }));

    std::vector<std::shared_ptr<Model>> models;
    RelayCommandOf<std::shared_ptr<Model>> model([&](std::shared_ptr<Model> value) { models.push_back(value); });
    auto const given = std::make_shared<Model>();
    // For a pointer type an absent parameter arrives as a null pointer, and the action still runs.
    model.Execute(nullptr);
    model.Execute(given);
    EXPECT_THROW(model.Execute(Box("notes")), InvalidCastException);
    EXPECT_EQ(models, (std::vector<std::shared_ptr<Model>> { nullptr, given }));
}

TEST(RelayCommandTests, CanExecuteChangedCarriesTheCommandAndTheSharedEmptyArgs)
{
    auto const plain = std::make_shared<RelayCommand>([] { });
    auto const typed = std::make_shared<RelayCommandOf<ElementTheme>>([](ElementTheme) { });
    plain->OnCanExecuteChanged(); // nobody listens: nothing happens

    std::vector<IInspectable> senders;
    std::vector<IInspectable> arguments;
    auto const record = [&](IInspectable const& sender, IInspectable const& e) {
        senders.push_back(sender);
        arguments.push_back(e);
    };
    // CanExecuteChanged is overloaded: given a handler it subscribes and returns a token, given
    // that token it unsubscribes.
    auto const token = plain->CanExecuteChanged(record);
    typed->CanExecuteChanged(record);
    plain->OnCanExecuteChanged();
    typed->OnCanExecuteChanged();
    plain->CanExecuteChanged(token);
    // Raised after the handler was removed, so the records must still hold two entries, one from
    // each command.
    plain->OnCanExecuteChanged();

    EXPECT_EQ(senders, (std::vector<IInspectable> { plain, typed }));
    EXPECT_EQ(arguments, (std::vector<IInspectable> { EventArgs::Empty(), EventArgs::Empty() }));
    EXPECT_EQ(typed->GetType().FullName(), "Quillora.Helpers.RelayCommand`1[Test.RelayCommand.ElementTheme]");
}
