/*
 * Checks run-time type objects, boxing, equality and argument exceptions, using two small classes
 * and an enumeration declared here. Dog derives from Animal and Animal from Object, which gives
 * the type test a chain of three to follow in both directions. Dog and Colour then supply the
 * equality and unboxing tests with plain objects and with boxes that hold an enumeration.
 */
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/PropertyValue.h>

#include <gtest/gtest.h>

using namespace platform::foundation;

namespace objectmodel {

class Animal : public Object {
public:
    PLATFORM_OBJECT_TYPE("Test.Animal", Object)
};

class Dog final : public Animal {
public:
    PLATFORM_OBJECT_TYPE("Test.Dog", Animal)
};

// Red is 1 so that a boxed Red can be set against a boxed int32 of 1: the numbers agree and only
// the types differ.
enum class Colour { Red = 1, Green = 2 };
PLATFORM_ENUM_TYPE(Colour, "Test.Colour")

} // namespace objectmodel

using namespace objectmodel;

TEST(ObjectModelTests, TypeKnowsItsNameBaseAndDerivation)
{
    auto const dog = std::make_shared<Dog>();
    IInspectable const asObject = dog;
    // Types are compared by address throughout, so each must be a single object; a second
    // description of Dog would fail here.
    EXPECT_EQ(&asObject->GetType(), &Dog::StaticType()) << "GetType must give the exact runtime type";
    EXPECT_EQ(Dog::StaticType().FullName(), "Test.Dog");
    EXPECT_EQ(Dog::StaticType().Name(), "Dog");
    EXPECT_EQ(Dog::StaticType().BaseType(), &Animal::StaticType());
    EXPECT_TRUE(Dog::StaticType().IsOrDerivesFrom(Animal::StaticType()));
    EXPECT_TRUE(Dog::StaticType().IsOrDerivesFrom(Object::StaticType()));
    // A type counts as derived from itself, but the relation does not run downwards from Animal to
    // Dog.
    EXPECT_TRUE(Dog::StaticType().IsOrDerivesFrom(Dog::StaticType()));
    EXPECT_FALSE(Animal::StaticType().IsOrDerivesFrom(Dog::StaticType()));
    EXPECT_EQ(Type::FindByFullName("Test.Dog"), &Dog::StaticType());
    EXPECT_EQ(Type::FindByFullName("Test.NoSuchType"), nullptr);
    EXPECT_TRUE(TypeOf<Colour>().IsEnum());
}

TEST(ObjectModelTests, ObjectsCompareByIdentityAndBoxesByValue)
{
    auto const a = std::make_shared<Dog>();
    auto const b = std::make_shared<Dog>();
    EXPECT_TRUE(Object::Equals(a, a));
    EXPECT_FALSE(Object::Equals(a, b));
    EXPECT_TRUE(Object::Equals(nullptr, nullptr));
    EXPECT_FALSE(Object::Equals(a, nullptr));
    EXPECT_FALSE(Object::Equals(nullptr, a));

    struct Case {
        char const* name;
        IInspectable left;
        IInspectable right;
        bool equal;
    };
    // Equal boxes need both the same type and the same value. An optional without a value boxes to
    // something equal to null, while one holding an empty text does not.
    Case const cases[] = {
        { "same text", Box("Dark"), Box(std::string("Dark")), true },
        { "text differing in case", Box("Dark"), Box("dark"), false },
        { "same enumeration value", Box(Colour::Red), Box(Colour::Red), true },
        { "other enumeration value", Box(Colour::Red), Box(Colour::Green), false },
        { "same number, other type", Box(std::int32_t { 1 }), Box(std::int64_t { 1 }), false },
        { "enumeration against its number", Box(Colour::Red), Box(std::int32_t { 1 }), false },
        { "absent text", Box(std::optional<std::string>()), nullptr, true },
        { "empty text is not absent", Box(std::optional<std::string>("")), nullptr, false },
        { "same type", Box(Dog::StaticType()), Box(Dog::StaticType()), true },
        { "other type", Box(Dog::StaticType()), Box(Animal::StaticType()), false },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(Object::Equals(testCase.left, testCase.right), testCase.equal);
    }
}

TEST(ObjectModelTests, UnboxingChecksTheType)
{
    EXPECT_EQ(Unbox<Colour>(Box(Colour::Green)), Colour::Green);
    EXPECT_EQ(Box(Colour::Green)->GetType().FullName(), "Test.Colour");
    // A box of the wrong type is an invalid cast, while a missing box is a null reference.
    EXPECT_THROW(Unbox<Colour>(Box("Green")), InvalidCastException);
    EXPECT_THROW(Unbox<Colour>(nullptr), NullReferenceException);
    EXPECT_THROW(Unbox<std::string>(std::make_shared<Dog>()), InvalidCastException);
    EXPECT_EQ(UnboxText(nullptr), std::nullopt);
    EXPECT_EQ(UnboxText(Box("")), std::optional<std::string>(""));
    // TryUnbox does not parse: the text "true" is no bool, so it yields no value and throws
    // nothing.
    EXPECT_EQ(TryUnbox<bool>(Box("true")), std::nullopt);
}

TEST(ObjectModelTests, ArgumentErrorsNameTheirParameter)
{
    ArgumentNullException const error("execute");
    EXPECT_EQ(error.ParamName(), std::optional<std::string>("execute"));
    EXPECT_NE(std::string(error.what()).find("execute"), std::string::npos);
    ArgumentException const* asArgument = &error;
    // The message stays free of the parameter name, although what() includes it.
    EXPECT_EQ(asArgument->Message(), "Value cannot be null.");
}
