/*
 * Checks how DisplayLines cuts the text lines of a PieceTable into short segments, by comparing it
 * with a model worked out afresh from the whole text. Model builds the expected segments, and
 * ExpectSame compares every one of them and then every byte position. The table is always changed
 * first; the display lines are then told through Rebuild or Update, and only after that do the two
 * have to agree.
 */
#include <desktop/textview/DisplayLines.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using desktop::textview::DisplayLines;
using desktop::textview::PieceTable;

// Small, so that short test strings already need several segments and multi-byte characters fall
// across the cuts.
constexpr std::size_t Segment = 8;

struct Expected {
    std::size_t line;
    std::size_t start;
    std::size_t end;
    bool endsLine;
};

// The display lines the slow way: each text line cut every Segment bytes,
// moved back to the start of a UTF-8 character.
std::vector<Expected> Model(PieceTable const& table)
{
    auto const text = table.Text();
    std::vector<Expected> lines;
    for (std::size_t line = 0; line < table.LineCount(); ++line) {
        auto const start = table.LineStart(line);
        auto const end = table.LineEnd(line);
        // Rounds up: 20 bytes give (20 + 7) / 8 = 3 segments. An empty line would give 0 by that
        // formula, yet it still takes one display line.
        auto const segments = end - start <= Segment ? 1 : (end - start + Segment - 1) / Segment;
        std::vector<std::size_t> starts;
        for (std::size_t k = 0; k < segments; ++k) {
            // Bytes of the form 10xxxxxx continue a character, so the cut steps back to its first
            // byte. With a four-byte character at bytes 6 to 9, the cut at 8 moves to 6. The next
            // cut is still measured from the line start, at 16, so a segment can be a little
            // longer than Segment.
            auto at = start + k * Segment;
            while (at > start && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
                --at;
            starts.push_back(at);
        }
        for (std::size_t k = 0; k < segments; ++k)
            lines.push_back({ line, starts[k], k + 1 < segments ? starts[k + 1] : end, k + 1 == segments });
    }
    return lines;
}

void ExpectSame(DisplayLines const& lines, PieceTable const& table)
{
    auto const model = Model(table);
    ASSERT_EQ(lines.Count(), model.size()) << table.Text();
    for (std::size_t d = 0; d < model.size(); ++d) {
        ASSERT_EQ(lines.TextLineOf(d), model[d].line) << "display line " << d;
        ASSERT_EQ(lines.Start(d), model[d].start) << "display line " << d;
        ASSERT_EQ(lines.End(d), model[d].end) << "display line " << d;
        ASSERT_EQ(lines.EndsLine(d), model[d].endsLine) << "display line " << d;
        if (d == 0 || model[d - 1].line != model[d].line)
            ASSERT_EQ(lines.FirstOf(model[d].line), d);
    }
    // Includes the position after the last byte, where a caret can stand. The expected answer is
    // the last segment of the text line that starts at or before the position, so a position on a
    // cut belongs to the segment it begins.
    for (std::size_t position = 0; position <= table.Size(); ++position) {
        std::size_t expected = 0;
        auto const line = table.LineOf(position);
        for (std::size_t d = 0; d < model.size(); ++d)
            if (model[d].line == line && model[d].start <= position)
                expected = d;
        ASSERT_EQ(lines.Of(position), expected) << "position " << position;
    }
}

TEST(DisplayLinesTest, LongLinesAreCutIntoSegmentsAtCharacterStarts)
{
    PieceTable table;
    DisplayLines lines(table, Segment);
    table.SetText(std::make_shared<std::string const>(
        "short\r\n0123456789abcdefghij\n\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe6\x97\xa5\xe6\x9c\xac\rexactly8\n"));
    lines.Rebuild();
    // In order: the short line; 20 digits and letters; 19 bytes of Cyrillic and Japanese ended by
    // a lone return; eight bytes that just fit one segment; and the empty line after the final
    // break.
    EXPECT_EQ(lines.Count(), 1u + 3u + 3u + 1u + 1u);
    ExpectSame(lines, table);
}

TEST(DisplayLinesTest, EditsKeepTheSegmentsOfTheLinesTheyTouch)
{
    // The fixed seed makes each run repeat the same edits, so a failure can be reproduced.
    std::mt19937 random(3);
    std::string const pieces[] = { "a", "bcdefghijk", "\n", "\r\n", "\r", "\xd1\x8f", "\xf0\x9f\x98\x80", "0123456789012345" };
    PieceTable table;
    DisplayLines lines(table, Segment);
    table.SetText(std::make_shared<std::string const>("first line that is long\nsecond\r\nthird and long as well"));
    lines.Rebuild();
    ExpectSame(lines, table);
    for (int edit = 0; edit < 200; ++edit) {
        std::size_t const offset = random() % (table.Size() + 1);
        // About three edits in four erase nothing; the others erase at most up to the end of the
        // text.
        std::size_t const erase = random() % 4 == 0 ? random() % (table.Size() - offset + 1) : 0;
        std::string insert;
        for (auto n = random() % 3; n > 0; --n)
            insert += pieces[random() % std::size(pieces)];
        // Both line numbers describe the text before the edit, so they must be read before
        // Replace. The last line afterwards comes from the end offset that Replace returns.
        auto const first = table.LineOf(offset);
        auto const oldLast = table.LineOf(offset + erase);
        auto const end = table.Replace(offset, erase, insert);
        lines.Update(first, oldLast, table.LineOf(end));
        ExpectSame(lines, table);
    }
}

} // namespace
