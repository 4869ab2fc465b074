/*
 * Holds PieceTable against a plain string that receives the same edits. LineStarts finds the line
 * breaks by scanning that string, and ExpectSame compares text, lines and offset lookups with it
 * after an edit, an undo or a redo. Other tests fix which edits share one undo step, what range an
 * undo reports and how offsets past the end are treated.
 */
#include <desktop/textview/PieceTable.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using desktop::textview::EditKind;
using desktop::textview::PieceTable;

// Line starts the slow way: after every "\n", and after a "\r" no "\n" follows.
std::vector<std::size_t> LineStarts(std::string const& text)
{
    std::vector<std::size_t> starts { 0 };
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(i + 1);
    return starts;
}

void ExpectSame(PieceTable const& table, std::string const& model)
{
    ASSERT_EQ(table.Text(), model);
    ASSERT_TRUE(table.TextEquals(model));
    auto const starts = LineStarts(model);
    ASSERT_EQ(table.LineCount(), starts.size()) << model;
    for (std::size_t line = 0; line < starts.size(); ++line) {
        ASSERT_EQ(table.LineStart(line), starts[line]) << "line " << line << " of " << model;
        auto end = line + 1 < starts.size() ? starts[line + 1] : model.size();
        if (line + 1 < starts.size()) {
            --end;
            if (model[end] == '\n' && end > starts[line] && model[end - 1] == '\r')
                --end;
        }
        ASSERT_EQ(table.Line(line), model.substr(starts[line], end - starts[line])) << "line " << line;
    }
    for (std::size_t offset = 0; offset <= model.size(); ++offset) {
        // upper_bound finds the first start beyond the offset, and the line before it holds the
        // offset. With starts 0 and 3, offset 2 gives 1 - 1 = 0 and offset 3 gives 2 - 1 = 1.
        auto const expected = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
        ASSERT_EQ(table.LineOf(offset), expected) << "offset " << offset << " of " << model;
    }
}

std::shared_ptr<std::string const> Shared(std::string text)
{
    return std::make_shared<std::string const>(std::move(text));
}

TEST(PieceTableTest, SetTextSharesTheBufferAndIndexesEveryKindOfBreak)
{
    auto const buffer = Shared("one\ntwo\r\nthree\rfour\r\r\n\n");
    PieceTable table;
    table.SetText(buffer);
    EXPECT_EQ(buffer.use_count(), 2) << "the store holds the caller's buffer, no copy";
    ExpectSame(table, *buffer);
    // After "four" the first return is a break by itself and the second forms a pair with the line
    // feed, so the line between them is empty.
    EXPECT_EQ(table.Line(4), "");
    // A null buffer counts as empty text, which still has one line.
    table.SetText(nullptr);
    ExpectSame(table, "");
}

TEST(PieceTableTest, EditsThatJoinOrSplitCarriageReturnLineFeed)
{
    struct Case {
        char const* name;
        std::string text;
        std::size_t offset;
        std::size_t erase;
        std::string insert;
    };
    // Offsets are bytes, and in "a\r\nb" offset 2 lies inside the pair. Putting "x" there gives
    // "a\rx\nb", whose return and line feed are now two breaks, so two lines become three. Erasing
    // "xy" from "a\rxy\nb" goes the other way, from three lines to two. The line index must
    // therefore look at the bytes next to an edit, not just at the inserted or erased text.
    Case const cases[] = {
        { "split a pair", "a\r\nb", 2, 0, "x" },
        { "break between the pair", "a\r\nb", 2, 0, "\n" },
        { "erase the line feed", "a\r\nb", 2, 1, "" },
        { "erase the return", "a\r\nb", 1, 1, "" },
        { "line feed after a lone return", "a\rb", 2, 0, "\n" },
        { "return before a line feed", "a\nb", 1, 0, "\r" },
        { "erase between return and line feed", "a\rxy\nb", 2, 2, "" },
        { "return at the end", "ab", 2, 0, "\r" },
        { "insert at the start of a pair", "\r\n", 0, 0, "\r" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        PieceTable table;
        table.SetText(Shared(c.text));
        auto model = c.text;
        model.replace(c.offset, c.erase, c.insert);
        table.Replace(c.offset, c.erase, c.insert);
        ExpectSame(table, model);
    }
}

TEST(PieceTableTest, RandomEditsMatchAStringAndUndoRedoRestoresEveryStep)
{
    std::mt19937 random(7);
    // Characters go in whole, but the offsets below are random bytes, so an edit may also fall
    // inside a character or a pair.
    std::string const alphabet[] = { "a", "b", " ", "\n", "\r", "\r\n", "é", "я", "字", "😀" };
    for (int round = 0; round < 20; ++round) {
        std::string model = round % 2 ? "first\r\nsecond\rthird\n" : "";
        PieceTable table;
        table.SetText(Shared(model));
        std::vector<std::string> history { model };
        for (int edit = 0; edit < 40; ++edit) {
            std::size_t const offset = random() % (model.size() + 1);
            std::size_t const erase = random() % 3 == 0 ? random() % (model.size() - offset + 1) : 0;
            std::string insert;
            for (auto n = random() % 4; n > 0; --n)
                insert += alphabet[random() % std::size(alphabet)];
            // An edit that changes nothing is left out, so that each entry in the history stands
            // for one real change.
            if (erase == 0 && insert.empty())
                continue;
            model.replace(offset, erase, insert);
            table.Replace(offset, erase, insert);
            // Keeps neighbouring edits from merging, so that one undo takes back exactly one entry
            // of the history.
            table.CloseUndoStep();
            history.push_back(model);
            ExpectSame(table, model);
        }
        std::size_t start = 0;
        std::size_t length = 0;
        // The history holds the first text and one entry per edit, so undoing edit number step
        // must bring back entry step - 1. Once the first text is reached, a further undo must be
        // refused; the redo loop then walks the same entries forwards.
        for (auto step = history.size() - 1; step > 0; --step) {
            ASSERT_TRUE(table.Undo(start, length));
            ExpectSame(table, history[step - 1]);
        }
        EXPECT_FALSE(table.Undo(start, length));
        for (std::size_t step = 1; step < history.size(); ++step) {
            ASSERT_TRUE(table.Redo(start, length));
            ExpectSame(table, history[step]);
        }
        EXPECT_FALSE(table.Redo(start, length));
    }
}

TEST(PieceTableTest, TypingCoalescesIntoOneStepOtherEditsAreStepsOfTheirOwn)
{
    PieceTable table;
    table.SetText(Shared("hello"));
    std::size_t at = 5;
    // Insert returns the offset after the new text. Feeding it back in makes each insertion
    // continue the last one, which is what lets them merge.
    for (char const* c : { " ", "w", "o", "r", "l", "d" })
        at = table.Insert(at, c, EditKind::Typing);
    EXPECT_EQ(table.Text(), "hello world");
    // One piece for the original "hello" and one for all that was typed.
    EXPECT_EQ(table.PieceCount(), 2u) << "contiguous typing extends one piece";
    // With the typing before them, the paste and the erasure make three steps, which the undos
    // below take back in reverse order.
    table.Insert(at, "!!", EditKind::Other); // a paste
    table.Erase(0, 1);
    std::size_t start = 0;
    std::size_t length = 0;
    ASSERT_TRUE(table.Undo(start, length));
    EXPECT_EQ(table.Text(), "hello world!!");
    // The undo reports the range it changed: the "h" that came back is at 0 and one byte long.
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(length, 1u) << "the restored text";
    ASSERT_TRUE(table.Undo(start, length));
    EXPECT_EQ(table.Text(), "hello world");
    ASSERT_TRUE(table.Undo(start, length));
    EXPECT_EQ(table.Text(), "hello") << "the typing is one step";
    EXPECT_FALSE(table.CanUndo());

    // A caret move ends the typing step; a new edit drops what was undone.
    ASSERT_TRUE(table.Redo(start, length));
    EXPECT_EQ(table.Text(), "hello world");
    table.Insert(0, "a", EditKind::Typing);
    // The "b" goes in right behind the "a" and is typing too, so only this call keeps the two in
    // separate steps.
    table.CloseUndoStep();
    table.Insert(1, "b", EditKind::Typing);
    EXPECT_FALSE(table.CanRedo());
    ASSERT_TRUE(table.Undo(start, length));
    EXPECT_EQ(table.Text(), "ahello world");
    ASSERT_TRUE(table.Undo(start, length));
    EXPECT_EQ(table.Text(), "hello world");
}

TEST(PieceTableTest, TypingAfterAReplacedSelectionUndoesWithIt)
{
    PieceTable table;
    table.SetText(Shared("one two"));
    // The replacement counts as typing, so the letters that follow at its end join its step. One
    // undo then removes "ten" and restores "two", reported as 3 bytes at offset 4.
    auto at = table.Replace(4, 3, "t", EditKind::Typing);
    table.Insert(at, "en", EditKind::Typing);
    EXPECT_EQ(table.Text(), "one ten");
    std::size_t start = 0;
    std::size_t length = 0;
    ASSERT_TRUE(table.Undo(start, length));
    EXPECT_EQ(table.Text(), "one two");
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(length, 3u);
}

TEST(PieceTableTest, RangeAndAtClampToTheText)
{
    PieceTable table;
    table.SetText(Shared("abc"));
    table.Insert(1, "XY");
    // The text is now five bytes long, so the length is cut to what is there, a start past the end
    // gives an empty string, and At answers with a zero byte from offset 5 on.
    EXPECT_EQ(table.Range(0, 100), "aXYbc");
    EXPECT_EQ(table.Range(2, 2), "Yb");
    EXPECT_EQ(table.Range(9, 2), "");
    EXPECT_EQ(table.At(4), 'c');
    EXPECT_EQ(table.At(5), '\0');
    // Offset 99 is taken as 5, the end of the text, and the result is the offset after the new
    // byte, 5 + 1 = 6.
    EXPECT_EQ(table.Insert(99, "z"), 6u) << "an offset past the end appends";
    // The old text is now only a prefix of the new one, which must not count as equal.
    EXPECT_FALSE(table.TextEquals("aXYbc"));
    EXPECT_TRUE(table.TextEquals("aXYbcz"));
}

} // namespace
