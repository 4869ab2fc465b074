/*
 * Exercises JSON writing and reading through the asynchronous Json calls, from plain text and
 * enumerations to nested objects, dates and type references. The types declared first cover the
 * different ways a class can take part: public fields, accessor properties, constructor-only state
 * and hand-written conversion functions. Fixture helpers run an operation to its end and hand back
 * its result, or let its exception through, so most tests read as a plain call. The last tests
 * cover how errors arrive and which thread does the work.
 */
#include <quillora/Helpers/Json.h>

#include <platform/foundation/DateTime.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/ThreadPool.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

using namespace Quillora::Helpers;
namespace foundation = platform::foundation;
using namespace std::chrono;

namespace {

// Has no conversion functions of its own, so it is written as its number: WrapWholeWords becomes
// 3, not a name.
enum class TextWrapping { NoWrap = 1, Wrap = 2, WrapWholeWords = 3 };

struct Inner {
    std::optional<std::string> Name;
    QUILLORA_JSON_MEMBERS(Inner, Name)
};

// Declared out of alphabetical order, so the output shows declaration order.
struct Record {
    // The optional distinguishes null from empty text; an unset one is written as null and its key
    // stays in the output.
    std::optional<std::string> Zebra;
    TextWrapping Apple = TextWrapping::NoWrap;
    std::shared_ptr<Inner> Mango;
    bool Kiwi = false;
    QUILLORA_JSON_MEMBERS(Record, Zebra, Apple, Mango, Kiwi)
};

// An object-model class whose members are accessor properties.
class Document final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Tests.JsonDocument", foundation::Object)

    std::optional<std::string> Text() const { return _text; }
    // Getter and setter are overloads of one name, which lets the member list below use that
    // single name for both writing and reading.
    void Text(std::optional<std::string> value) { _text = std::move(value); }
    std::optional<std::string> DocumentTitle() const { return _documentTitle; }
    void DocumentTitle(std::optional<std::string> value) { _documentTitle = std::move(value); }

    // Lists the properties, not the fields, so the keys are "Text" and "DocumentTitle", without
    // the underscore of the private fields.
    QUILLORA_JSON_MEMBERS(Document, Text, DocumentTitle)

private:
    std::optional<std::string> _text;
    std::optional<std::string> _documentTitle;
};

// Needs no members: the tests use its type object alone, writing it as a name and finding it again
// by that name.
class JsonTestPage final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Tests.JsonTestPage", foundation::Object)
};

// Shaped like the suspension record: a state with any JSON value and a date,
// and a target type that only the constructor sets.
struct State {
    // May hold JSON of any shape. Left unset it is a null value and is written as null.
    JsonValue Data;
    foundation::DateTime SuspensionDate;
    QUILLORA_JSON_MEMBERS(State, Data, SuspensionDate)
};

// Has no default constructor and no setters, so it cannot be created empty and filled member by
// member. The macro covers writing only, and FromJson reads both members first and then passes
// them to the constructor.
class Snapshot final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Tests.JsonSnapshot", foundation::Object)

    Snapshot(std::shared_ptr<State> state, foundation::Type const* target)
        : _state(std::move(state))
        , _target(target)
    {
    }
    std::shared_ptr<State> SuspensionState() const { return _state; }
    foundation::Type const* Target() const { return _target; }

    QUILLORA_JSON_WRITE_MEMBERS(Snapshot, SuspensionState, Target)
    static std::shared_ptr<Snapshot> FromJson(JsonValue const& json)
    {
        return std::make_shared<Snapshot>(ReadJsonMember<std::shared_ptr<State>>(json, "SuspensionState"),
            ReadJsonMember<foundation::Type const*>(json, "Target"));
    }

private:
    std::shared_ptr<State> _state;
    // A plain pointer to a type object that the snapshot does not own. Null means no target and is
    // written as null.
    foundation::Type const* _target;
};

// Notes whether its conversions ran on a pool thread.
std::atomic<bool> writtenOnPool { false };
// Atomic because the conversions set these flags on a pool thread while the test reads them on its
// own thread.
std::atomic<bool> readOnPool { false };
struct ThreadProbe {
    // A friend defined inside the class is found through its argument type, which is how the JSON
    // library picks up custom conversions.
    friend void to_json(JsonValue& json, ThreadProbe const&)
    {
        writtenOnPool = foundation::ThreadPool::IsPoolThread();
        json = 1;
    }
    friend void from_json(JsonValue const&, ThreadProbe&) { readOnPool = foundation::ThreadPool::IsPoolThread(); }
};

struct Unconvertible {
    friend void to_json(JsonValue&, Unconvertible const&)
    {
        // The number is arbitrary but distinctive: the test looks for this id to prove that the
        // very same error arrives.
        throw JsonValue::other_error::create(599, "cannot convert", nullptr);
    }
};

// Builds a date from local clock time plus offset. The first constructor argument is the local
// time minus the offset, so 2026-12-28 00:30 at +60 minutes is passed as 23:30 on 27 December,
// together with the 60. Ticks are units of 100 nanoseconds: 1234500 of them are 0.12345 seconds.
foundation::DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks, int offsetMinutes)
{
    auto const local = foundation::DateTime::TimePoint(sys_days(year(y) / month(mo) / day(d)).time_since_epoch())
        + hours(h) + minutes(mi) + seconds(s) + foundation::DateTime::Ticks(ticks);
    return foundation::DateTime(local - minutes(offsetMinutes), minutes(offsetMinutes));
}

// Takes the dispatcher by value so that the coroutine keeps its own reference while it is
// suspended; a reference parameter could dangle by the time it resumes.
foundation::IAsyncOperation<bool> ConvertBothWaysThenCheckThread(
    std::shared_ptr<foundation::HeadlessDispatcher> dispatcher)
{
    std::string text = co_await Json::StringifyAsync(ThreadProbe {});
    // Taken right after the first await, because the second one could bring the coroutine back to
    // the dispatcher and hide a wrong resume here.
    bool const resumedOnDispatcher = dispatcher->HasThreadAccess();
    ThreadProbe probe = co_await Json::ToObjectAsync<ThreadProbe>(text);
    (void)probe;
    co_return resumedOnDispatcher && dispatcher->HasThreadAccess();
}

class JsonTests : public testsupport::HeadlessTest {
protected:
    template<class T>
    std::string Stringify(T value)
    {
        // Run drives the operation until it finishes. The value is moved into the call, so move it
        // is the operation and not the caller that holds it during the conversion.
        return Run(Json::StringifyAsync(std::move(value)));
    }
    template<class T>
    T Parse(std::optional<std::string> text)
    {
        return Run(Json::ToObjectAsync<T>(std::move(text)));
    }
};

} // namespace

TEST_F(JsonTests, WritesTextEnumerationsAndAbsentValuesCompactly)
{
    EXPECT_EQ(Stringify(std::string("Dark")), "\"Dark\"");
    EXPECT_EQ(Stringify(std::optional<std::string>("Dark")), "\"Dark\"");
    EXPECT_EQ(Stringify("Dark"), "\"Dark\"");
    EXPECT_EQ(Stringify(std::string()), "\"\"");
    // Quotes, backslashes and control characters are escaped, while UTF-8 letters stay as they
    // are. The literal is split before the final "e" because that letter is a hex digit and would
    // otherwise be read as part of the \x9F escape.
    EXPECT_EQ(Stringify(std::string("say \"hi\"\\\n\t\x01 Gr\xC3\xBC\xC3\x9F" "e")),
        "\"say \\\"hi\\\"\\\\\\n\\t\\u0001 Gr\xC3\xBC\xC3\x9F" "e\"");
    EXPECT_EQ(Stringify(TextWrapping::WrapWholeWords), "3");
    // Zero names no enumerator here, yet it is written as a number like any other value.
    EXPECT_EQ(Stringify(static_cast<TextWrapping>(0)), "0");
    EXPECT_EQ(Stringify(std::optional<std::string>()), "null");
    EXPECT_EQ(Stringify(std::shared_ptr<Inner>()), "null");
    EXPECT_EQ(Stringify(nullptr), "null");
    EXPECT_EQ(Stringify(std::nullopt), "null");
    // A null C string becomes null; building a std::string from it instead would be undefined
    // behaviour.
    EXPECT_EQ(Stringify(static_cast<char const*>(nullptr)), "null");
}

TEST_F(JsonTests, WritesAClassAsAnObjectWithItsMembersInDeclarationOrder)
{
    Record record;
    record.Apple = TextWrapping::Wrap;
    record.Kiwi = true;
    EXPECT_EQ(Stringify(record), R"({"Zebra":null,"Apple":2,"Mango":null,"Kiwi":true})");

    record.Zebra = "z";
    record.Mango = std::make_shared<Inner>(Inner { "m" });
    // A shared pointer is transparent: the object itself is written, with no wrapper around it,
    // and the same holds for the nested Mango.
    EXPECT_EQ(Stringify(std::make_shared<Record>(record)), R"({"Zebra":"z","Apple":2,"Mango":{"Name":"m"},"Kiwi":true})");

    auto document = std::make_shared<Document>();
    document->Text("a\nb");
    EXPECT_EQ(Stringify(document), R"({"Text":"a\nb","DocumentTitle":null})");
}

TEST_F(JsonTests, ReadsAClassMemberByMember)
{
    // The keys come in another order than the declaration, and the unknown "Extra" is skipped.
    // Explicit null is fine for Zebra, which is optional.
    auto const record = Parse<std::shared_ptr<Record>>(R"({"Mango":{"Name":"m"},"Apple":3,"Extra":[1],"Zebra":null})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Zebra, std::nullopt);
    EXPECT_EQ(record->Apple, TextWrapping::WrapWholeWords);
    ASSERT_TRUE(record->Mango);
    EXPECT_EQ(record->Mango->Name, "m");
    EXPECT_FALSE(record->Kiwi); // missing: keeps its value

    auto const document = Parse<std::shared_ptr<Document>>(R"({"DocumentTitle":"notes","Text":"a\nb"})");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Text(), "a\nb");
    EXPECT_EQ(document->DocumentTitle(), "notes");

    EXPECT_EQ(Parse<std::shared_ptr<Record>>("null"), nullptr);
    // The top level must be an object or null. Inside it, null does not fit the enumeration Apple,
    // and a number does not fit the nested object Mango.
    for (char const* text : { "3", "[]", "\"Record\"", R"({"Apple":null})", R"({"Mango":5})" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Parse<std::shared_ptr<Record>>(text), nlohmann::json::exception);
    }
}

TEST_F(JsonTests, WritesADateAndTimeInIso8601WithItsOffset)
{
    struct Case {
        foundation::DateTime value;
        char const* text;
    };
    // Trailing zeros of the fraction are dropped, and a zero fraction vanishes along with its
    // point. The offset keeps its sign and both parts, so -210 minutes becomes -03:30, and zero is
    // written as +00:00 instead of Z.
    Case const cases[] = {
        { At(2026, 12, 28, 0, 30, 0, 1234500, 60), "\"2026-12-28T00:30:00.12345+01:00\"" },
        { At(2025, 12, 31, 22, 30, 0, 0, -210), "\"2025-12-31T22:30:00-03:30\"" },
        { At(2026, 7, 1, 14, 0, 0, 1, 0), "\"2026-07-01T14:00:00.0000001+00:00\"" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(Stringify(testCase.value), testCase.text);
        EXPECT_EQ(Parse<foundation::DateTime>(testCase.text), testCase.value);
    }
    // The parser's own argument error becomes the JSON library's.
    for (char const* text : { "\"yesterday\"", "\"2026-02-30T00:00:00+00:00\"", "20261228", "null" }) {
        // Covers text that is no date, a day that does not exist, and two JSON values that are not
        // strings. Null fails because the target is not optional.
        SCOPED_TRACE(text);
        EXPECT_THROW(Parse<foundation::DateTime>(text), nlohmann::json::exception);
    }
}

TEST_F(JsonTests, WritesATypeAsTextThatReadsBackAsTheSameType)
{
    auto const& page = JsonTestPage::StaticType();
    // The written name ends in ", Quillora". Reading accepts it with or without that ending, as
    // the next two checks show.
    EXPECT_EQ(Stringify(&page), "\"Quillora.Tests.JsonTestPage, Quillora\"");
    // Compares addresses: reading must find the one existing type object, not produce an equal
    // one.
    EXPECT_EQ(Parse<foundation::Type const*>("\"Quillora.Tests.JsonTestPage, Quillora\""), &page);
    EXPECT_EQ(Parse<foundation::Type const*>("\"Quillora.Tests.JsonTestPage\""), &page);
    EXPECT_EQ(Stringify(static_cast<foundation::Type const*>(nullptr)), "null");
    EXPECT_EQ(Parse<foundation::Type const*>("null"), nullptr);
    for (char const* text : { "\"Quillora.Tests.NoSuchPage, Quillora\"", "\"\"", "1" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Parse<foundation::Type const*>(text), nlohmann::json::exception);
    }
}

TEST_F(JsonTests, RecordWithStateDateAndTargetRoundTrips)
{
    auto const date = At(2026, 3, 1, 9, 5, 7, 5000000, -300);
    auto state = std::make_shared<State>();
    state->SuspensionDate = date;
    // An offset of -300 minutes is written as -05:00 and 5000000 ticks as .5. Both the unset Data
    // and the null target keep their keys.
    EXPECT_EQ(Stringify(std::make_shared<Snapshot>(state, nullptr)),
        R"({"SuspensionState":{"Data":null,"SuspensionDate":"2026-03-01T09:05:07.5-05:00"},"Target":null})");

    state->Data = JsonValue::parse(R"({"caret":[3,4]})");
    auto const text = Stringify(std::make_shared<Snapshot>(state, &JsonTestPage::StaticType()));
    auto const read = Parse<std::shared_ptr<Snapshot>>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Target(), &JsonTestPage::StaticType());
    ASSERT_TRUE(read->SuspensionState());
    EXPECT_EQ(read->SuspensionState()->SuspensionDate, date);
    // Compares the dumped text, which shows that the nested JSON came through with its structure
    // intact.
    EXPECT_EQ(read->SuspensionState()->Data.dump(), R"({"caret":[3,4]})");
}

TEST_F(JsonTests, ReadingTextTakesExactlyOneJsonValue)
{
    using Text = std::optional<std::string>;
    struct Case {
        char const* text;
        // Values below are wrapped in Text(...) because a bare literal would select the char
        // const* alternative and turn the case into an expected failure. The reason text serves
        // the reader; the test looks only at which alternative is held.
        std::variant<Text, char const*> expected; // a value, or why the read fails
    };
    // Empty or blank text reads as absent, the same as null, whereas a quoted empty string reads
    // as a present, empty text. White space around the value is allowed, but anything else after
    // it is an error.
    Case const cases[] = {
        { "\"Dark\"", Text("Dark") },
        { " \"Dark\" \r\n\t", Text("Dark") },
        { "\"a\\\"b\\u00fc\"", Text("a\"b\xC3\xBC") },
        { "\"\"", Text("") },
        { "null", Text() },
        { "", Text() },
        { " \r\n\t", Text() },
        { "Dark", "a bare name" },
        { "\"Dark\" \"Light\"", "a second value" },
        { "\"Dark\"x", "trailing characters" },
        { "3", "a number" },
        { "\"Dark", "an unterminated string" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        if (auto const* expected = std::get_if<Text>(&testCase.expected))
            EXPECT_EQ(Parse<Text>(testCase.text), *expected);
        else
            EXPECT_THROW(Parse<Text>(testCase.text), nlohmann::json::exception);
    }
}

TEST_F(JsonTests, ReadsAnEnumerationFromAnyIntegerThatFits)
{
    struct Case {
        char const* text;
        std::optional<int> expected; // absent: the read fails
    };
    // Any integer in the range of the underlying int is taken, even if no enumerator has it, such
    // as 99 or -1. 4294967296 is 2 to the power of 32: cut down to 32 bits it would be 0, so it
    // must fail instead of wrapping. Blank text counts as null, which an enumeration cannot hold.
    Case const cases[] = {
        { "3", 3 },
        { " 2 ", 2 },
        { "0", 0 },
        { "99", 99 },
        { "-1", -1 },
        { "", std::nullopt },
        { "  ", std::nullopt },
        { "null", std::nullopt },
        { "\"Wrap\"", std::nullopt },
        { "2.5", std::nullopt },
        { "true", std::nullopt },
        { "4294967296", std::nullopt },
        { "2 3", std::nullopt },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        if (testCase.expected)
            EXPECT_EQ(Parse<TextWrapping>(testCase.text), static_cast<TextWrapping>(*testCase.expected));
        else
            EXPECT_THROW(Parse<TextWrapping>(testCase.text), nlohmann::json::exception);
    }
}

TEST_F(JsonTests, AbsentTextFailsTheOperationNamingValue)
{
    // Declared outside the check so that starting the operation and getting its result are tested
    // apart: the call itself must not throw, and the error comes out when the operation is run.
    foundation::IAsyncOperation<std::optional<std::string>> operation;
    ASSERT_NO_THROW(operation = Json::ToObjectAsync<std::optional<std::string>>(std::nullopt));
    try {
        Run(operation);
        FAIL() << "no error";
    } catch (foundation::ArgumentNullException const& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
}

TEST_F(JsonTests, ConversionErrorReachesTheCallerUnwrapped)
{
    try {
        // The exception is thrown inside the conversion and has to cross the asynchronous
        // operation with its type and id unchanged.
        Stringify(Unconvertible {});
        FAIL() << "no error";
    } catch (JsonValue::other_error const& error) {
        EXPECT_EQ(error.id, 599);
    }
}

TEST_F(JsonTests, ConvertsOnThePoolAndResumesOnTheCallersDispatcher)
{
    // The flags are globals, so values left from an earlier run in the same process could make the
    // checks below pass without any conversion.
    writtenOnPool = false;
    readOnPool = false;
    EXPECT_TRUE(Run(ConvertBothWaysThenCheckThread(dispatcher)));
    EXPECT_TRUE(writtenOnPool);
    EXPECT_TRUE(readOnPool);
}
