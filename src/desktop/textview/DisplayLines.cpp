/*
 * Translates between text lines, display lines and byte positions when long lines are split into
 * segments. The tables list just the long lines, with running totals of the extra display lines
 * they add, and lookups are binary searches over them. Rebuild must follow a SetText and Update an
 * edit before any query, because queries combine these tables with the document's current line
 * positions.
 */
#include "DisplayLines.h"

#include <algorithm>

namespace desktop::textview {

// The minimum of 8 exceeds the three bytes a cut can move back in UTF-8, so segment starts keep
// increasing.
DisplayLines::DisplayLines(PieceTable const& document, std::size_t segmentSize)
    : _document(document)
    , _segmentSize(std::max<std::size_t>(segmentSize, 8))
{
}

void DisplayLines::Rebuild()
{
    _long.clear();
    for (auto const line : _document.LinesLongerThan(_segmentSize))
        _long.push_back({ line, 0 });
    for (auto& entry : _long) {
        auto const length = _document.LineEnd(entry.line) - _document.LineStart(entry.line);
        // Rounds up: 3000 bytes at 1024 per segment give 4023 / 1024 = 3 segments.
        entry.segments = (length + _segmentSize - 1) / _segmentSize;
    }
    Reindex();
}

void DisplayLines::Update(std::size_t first, std::size_t oldLast, std::size_t newLast)
{
    auto const delta = static_cast<std::ptrdiff_t>(newLast) - static_cast<std::ptrdiff_t>(oldLast);
    std::vector<LongLine> updated;
    updated.reserve(_long.size() + 1);
    auto it = _long.begin();
    for (; it != _long.end() && it->line < first; ++it)
        updated.push_back(*it);
    for (auto line = first; line <= newLast; ++line) {
        auto const length = _document.LineEnd(line) - _document.LineStart(line);
        if (length > _segmentSize)
            updated.push_back({ line, (length + _segmentSize - 1) / _segmentSize });
    }
    for (; it != _long.end(); ++it)
        if (it->line > oldLast)
            updated.push_back({ static_cast<std::size_t>(static_cast<std::ptrdiff_t>(it->line) + delta), it->segments });
    _long = std::move(updated);
    Reindex();
}

// Each long line adds its segments minus one, as its first segment takes the place of the line
// itself.
void DisplayLines::Reindex()
{
    _extraBefore.resize(_long.size());
    std::size_t extra = 0;
    for (std::size_t i = 0; i < _long.size(); ++i) {
        _extraBefore[i] = extra;
        extra += _long[i].segments - 1;
    }
    _extraTotal = extra;
}

std::size_t DisplayLines::Count() const
{
    return _document.LineCount() + _extraTotal;
}

std::size_t DisplayLines::FirstOf(std::size_t line) const
{
    auto const at = std::lower_bound(_long.begin(), _long.end(), line, [](LongLine const& entry, std::size_t value) {
        return entry.line < value;
    });
    auto const index = static_cast<std::size_t>(at - _long.begin());
    return line + (index < _long.size() ? _extraBefore[index] : _extraTotal);
}

// Finds the last long line whose first display line is not past the given one; the largest size_t
// means there is none.
std::size_t DisplayLines::LongAtOrBefore(std::size_t display) const
{
    std::size_t low = 0;
    std::size_t high = _long.size();
    while (low < high) {
        auto const middle = (low + high) / 2;
        if (_long[middle].line + _extraBefore[middle] <= display)
            low = middle + 1;
        else
            high = middle;
    }
    return low == 0 ? static_cast<std::size_t>(-1) : low - 1;
}

std::size_t DisplayLines::TextLineOf(std::size_t display) const
{
    auto const index = LongAtOrBefore(display);
    if (index == static_cast<std::size_t>(-1))
        return display;
    auto const& entry = _long[index];
    auto const first = entry.line + _extraBefore[index];
    if (display < first + entry.segments)
        return entry.line;
    return display - _extraBefore[index] - (entry.segments - 1);
}

std::size_t DisplayLines::Segments(std::size_t line) const
{
    auto const at = std::lower_bound(_long.begin(), _long.end(), line, [](LongLine const& entry, std::size_t value) {
        return entry.line < value;
    });
    return at != _long.end() && at->line == line ? at->segments : 1;
}

std::size_t DisplayLines::SegmentStart(std::size_t line, std::size_t segment) const
{
    auto const start = _document.LineStart(line);
    auto at = start + segment * _segmentSize;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to the
    // character's first byte.
    while (at > start && (static_cast<unsigned char>(_document.At(at)) & 0xC0) == 0x80)
        --at;
    return at;
}

std::size_t DisplayLines::Start(std::size_t display) const
{
    auto const line = TextLineOf(display);
    return SegmentStart(line, display - FirstOf(line));
}

std::size_t DisplayLines::End(std::size_t display) const
{
    auto const line = TextLineOf(display);
    auto const segment = display - FirstOf(line);
    // A segment that is not the last ends exactly where the next begins, so no byte is skipped or
    // shown twice.
    if (segment + 1 < Segments(line))
        return SegmentStart(line, segment + 1);
    return _document.LineEnd(line);
}

bool DisplayLines::EndsLine(std::size_t display) const
{
    auto const line = TextLineOf(display);
    return display - FirstOf(line) + 1 >= Segments(line);
}

std::size_t DisplayLines::Of(std::size_t position) const
{
    auto const line = _document.LineOf(position);
    auto const first = FirstOf(line);
    auto const segments = Segments(line);
    if (segments == 1)
        return first;
    auto const start = _document.LineStart(line);
    // The limit matters at the line's end: position 2048 of a 2048-byte line divides to 2, but the
    // last segment is 1.
    auto segment = std::min((position - start) / _segmentSize, segments - 1);
    // The division ignores cuts that moved back. If segment 1 starts at 1023, that position
    // divides to 0 and is corrected to 1 here.
    if (segment + 1 < segments && position >= SegmentStart(line, segment + 1))
        ++segment;
    return first + segment;
}

} // namespace desktop::textview
