#pragma once

#include "PieceTable.h"

#include <cstddef>
#include <vector>

namespace desktop::textview {

// The lines the view lays out: every text line, except that a line longer
// than the segment size shows as several display lines of at most that many
// bytes (cut at a character start). Laying out one huge line at once (a
// minified file) would take seconds; a segment takes milliseconds. Only the
// long lines are listed, so a text of ordinary lines costs one pass at
// SetText and nothing per edit beyond the lines it touched.
class DisplayLines {
public:
    static constexpr std::size_t DefaultSegmentSize = 1024;

    explicit DisplayLines(PieceTable const& document, std::size_t segmentSize = DefaultSegmentSize);

    // After the document's SetText.
    void Rebuild();
    // After an edit replaced the text lines [first, oldLast] by [first, newLast].
    void Update(std::size_t first, std::size_t oldLast, std::size_t newLast);

    std::size_t Count() const;
    // The first display line of the text line, and the text line of a display line.
    std::size_t FirstOf(std::size_t line) const;
    std::size_t LastOf(std::size_t line) const { return FirstOf(line + 1) - 1; }
    std::size_t TextLineOf(std::size_t display) const;
    // Where the display line starts and ends (before the line break for the
    // last segment of a line, where the next segment starts otherwise).
    std::size_t Start(std::size_t display) const;
    std::size_t End(std::size_t display) const;
    bool EndsLine(std::size_t display) const;
    // The display line that shows the position (a position where one segment
    // ends and the next starts belongs to the next).
    std::size_t Of(std::size_t position) const;

private:
    struct LongLine {
        std::size_t line;
        std::size_t segments;
    };

    std::size_t Segments(std::size_t line) const;
    // Where segment k (from 0) of the line starts.
    std::size_t SegmentStart(std::size_t line, std::size_t segment) const;
    // The long line at or before the display line, as an index into _long, or npos.
    std::size_t LongAtOrBefore(std::size_t display) const;
    void Reindex();

    PieceTable const& _document;
    std::size_t _segmentSize;
    std::vector<LongLine> _long;
    std::vector<std::size_t> _extraBefore; // per long line: the extra display lines of those before it
    std::size_t _extraTotal = 0;
};

} // namespace desktop::textview
