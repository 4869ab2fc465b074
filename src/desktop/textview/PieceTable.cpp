/*
 * Stores an editable text as a list of pieces over two byte buffers and answers offset and line
 * queries by binary search. Edits go through Replace, which appends the new bytes to _added, lets
 * Splice swap pieces, and hands the step to Record; Undo and Redo run Splice again with the step's
 * saved pieces. That works because _added only grows until SetText, so old pieces keep pointing at
 * their bytes. Splice ends with Reindex, which refreshes the piece starts, break counts and size
 * that the queries read; no query may run between a change of pieces and that call.
 */
#include "PieceTable.h"

#include <algorithm>
#include <cstring>

namespace desktop::textview {

namespace {

// Appends the line ends of bytes [from, to) of the buffer: every "\n", and a
// "\r" that no "\n" follows in the buffer (a "\r" at the end counts until a
// "\n" is appended after it).
void ScanBreaks(std::string_view buffer, std::size_t from, std::vector<std::uint64_t>& breaks)
{
    // For "a\rb\r\nc" the "\r" at 1 is lone and the one at 3 is not, so the result is 1 and 4: a
    // pair is recorded at its "\n".
    char const* const data = buffer.data();
    std::size_t const size = buffer.size();
    // Documents with lone "\r" are rare: find "\n" with memchr, and merge
    // the lone "\r" only when there are some.
    std::vector<std::uint64_t> lone;
    for (auto const* p = static_cast<char const*>(std::memchr(data + from, '\r', size - from)); p;) {
        auto const at = static_cast<std::size_t>(p - data);
        if (at + 1 == size || data[at + 1] != '\n')
            lone.push_back(at);
        if (at + 1 >= size)
            break;
        p = static_cast<char const*>(std::memchr(data + at + 1, '\r', size - at - 1));
    }
    auto const first = breaks.size();
    for (auto const* p = static_cast<char const*>(std::memchr(data + from, '\n', size - from)); p;) {
        auto const at = static_cast<std::size_t>(p - data);
        breaks.push_back(at);
        if (at + 1 >= size)
            break;
        p = static_cast<char const*>(std::memchr(data + at + 1, '\n', size - at - 1));
    }
    if (lone.empty())
        return;
    std::vector<std::uint64_t> merged;
    merged.reserve(breaks.size() - first + lone.size());
    // Only the part added by this call is merged. The entries before it are all below from, so the
    // whole vector stays sorted, which the binary searches rely on.
    std::merge(breaks.begin() + static_cast<std::ptrdiff_t>(first), breaks.end(), lone.begin(), lone.end(),
        std::back_inserter(merged));
    breaks.resize(first);
    breaks.insert(breaks.end(), merged.begin(), merged.end());
}

// Counts the breaks in the half-open range [from, to). With breaks 3, 7 and 9, the range from 3 to
// 9 holds two, as 9 itself is outside.
std::size_t CountIn(std::vector<std::uint64_t> const& breaks, std::size_t from, std::size_t to)
{
    auto const lo = std::lower_bound(breaks.begin(), breaks.end(), from);
    auto const hi = std::lower_bound(lo, breaks.end(), to);
    return static_cast<std::size_t>(hi - lo);
}

} // namespace

PieceTable::PieceTable()
{
    SetText(nullptr);
}

void PieceTable::SetText(std::shared_ptr<std::string const> text)
{
    // A null text becomes an empty string here, so Buffer can dereference _original without a
    // test.
    _original = text ? std::move(text) : std::make_shared<std::string const>();
    _added.clear();
    _addedBreaks.clear();
    _originalBreaks.clear();
    // One allocation for most files: the line count estimated from the first megabyte.
    {
        std::size_t const sample = std::min<std::size_t>(_original->size(), 1 << 20);
        std::size_t lines = 0;
        for (auto const* p = static_cast<char const*>(std::memchr(_original->data(), '\n', sample)); p;) {
            ++lines;
            auto const at = static_cast<std::size_t>(p - _original->data()) + 1;
            p = at < sample ? static_cast<char const*>(std::memchr(_original->data() + at, '\n', sample - at)) : nullptr;
        }
        // An empty text would divide by zero here. The quotient is a whole number: 20,000 lines in
        // the first megabyte of a 10 MiB text reserve 20,000 * 10 * 21 / 20 + 16 = 210,016
        // entries, while a 1.5 MiB text counts as a single sample.
        if (sample > 0)
            _originalBreaks.reserve(lines * (_original->size() / sample) * 21 / 20 + 16);
    }
    ScanBreaks(*_original, 0, _originalBreaks);
    // A first megabyte unlike the rest can make the estimate far too high.
    if (_originalBreaks.capacity() > _originalBreaks.size() * 3 / 2 + 1024)
        _originalBreaks.shrink_to_fit();
    // An empty text has no pieces at all rather than one of length zero, because PieceBreaks reads
    // the last byte of each piece.
    _pieces.clear();
    if (!_original->empty())
        _pieces.push_back({ Source::Original, 0, _original->size() });
    // The old steps point into the buffers just replaced, so they cannot outlive them.
    _steps.clear();
    _undone = 0;
    _stepOpen = false;
    Reindex();
}

// A view of _added is valid until the next append, which may move the bytes, so take it anew after
// an edit.
std::string_view PieceTable::Buffer(Source source) const
{
    return source == Source::Original ? std::string_view(*_original) : std::string_view(_added);
}

std::vector<std::uint64_t> const& PieceTable::Breaks(Source source) const
{
    return source == Source::Original ? _originalBreaks : _addedBreaks;
}

std::string PieceTable::Text() const
{
    std::string text;
    text.reserve(_size);
    for (auto const& piece : _pieces)
        text.append(Buffer(piece.source).substr(piece.start, piece.length));
    return text;
}

// Compares piece by piece against the matching part of the argument, so no joined copy of the text
// is built. The size test first keeps every memcmp inside the argument.
bool PieceTable::TextEquals(std::string_view text) const
{
    if (text.size() != _size)
        return false;
    std::size_t at = 0;
    for (auto const& piece : _pieces) {
        if (std::memcmp(Buffer(piece.source).data() + piece.start, text.data() + at, piece.length) != 0)
            return false;
        at += piece.length;
    }
    return true;
}

// Finds the last piece that starts at or before the offset. With starts 0, 5 and 9, offset 5 gives
// piece 1. There must be at least one piece; an offset past the end gives the last one, so callers
// check the size first.
std::size_t PieceTable::PieceAt(std::size_t offset) const
{
    auto const it = std::upper_bound(_pieceStarts.begin(), _pieceStarts.end(), offset);
    return static_cast<std::size_t>(it - _pieceStarts.begin()) - 1;
}

std::string PieceTable::Range(std::size_t start, std::size_t length) const
{
    std::string bytes;
    if (start >= _size)
        return bytes;
    // Clamped by subtraction, since start + length could overflow for a huge length.
    length = std::min(length, _size - start);
    bytes.reserve(length);
    for (auto i = PieceAt(start); i < _pieces.size() && bytes.size() < length; ++i) {
        auto const& piece = _pieces[i];
        // The skip is nonzero for the first piece alone. With pieces of 5 and 4 bytes, Range(3, 4)
        // skips 3 and takes 2, then takes 2 from the start of the next piece.
        auto const skip = start > _pieceStarts[i] ? start - _pieceStarts[i] : 0;
        auto const take = std::min(piece.length - skip, length - bytes.size());
        bytes.append(Buffer(piece.source).substr(piece.start + skip, take));
    }
    return bytes;
}

char PieceTable::At(std::size_t offset) const
{
    if (offset >= _size)
        return 0;
    auto const i = PieceAt(offset);
    auto const& piece = _pieces[i];
    return Buffer(piece.source)[piece.start + offset - _pieceStarts[i]];
}

std::size_t PieceTable::PieceBreaks(std::size_t index) const
{
    auto const& piece = _pieces[index];
    auto const buffer = Buffer(piece.source);
    auto const end = piece.start + piece.length;
    auto count = CountIn(Breaks(piece.source), piece.start, end);
    // A "\r" that ends the piece: the buffer decided by its own next byte,
    // the text by the next piece's first byte.
    if (buffer[end - 1] == '\r') {
        // At the end of the buffer there is no next byte to read, and ScanBreaks counted such a
        // "\r" as a break.
        bool const inBuffer = end == buffer.size() || buffer[end] != '\n';
        bool inText = true;
        if (index + 1 < _pieces.size()) {
            auto const& next = _pieces[index + 1];
            inText = Buffer(next.source)[next.start] != '\n';
        }
        // A "\r" followed by a piece that starts with "\n" loses its own break, as the "\n"
        // carries it. In the other direction, text put between the "\r" and "\n" of one buffer
        // turns the "\r" into a break the buffer did not list.
        if (inBuffer && !inText)
            --count;
        else if (!inBuffer && inText)
            ++count;
    }
    return count;
}

// Rebuilds all positions in one walk over the pieces, with binary searches in the break lists
// instead of a scan of bytes. The pieces must be in their final order, because PieceBreaks looks
// at the following piece.
void PieceTable::Reindex()
{
    _pieceStarts.resize(_pieces.size());
    _breaksBefore.resize(_pieces.size());
    std::size_t at = 0;
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        _pieceStarts[i] = at;
        _breaksBefore[i] = breaks;
        at += _pieces[i].length;
        breaks += PieceBreaks(i);
    }
    _size = at;
    _breakTotal = breaks;
}

std::size_t PieceTable::LineStart(std::size_t line) const
{
    if (line == 0)
        return 0;
    if (line > _breakTotal)
        return _size;
    auto const k = line - 1; // the k-th break (from 0) ends where the line starts
    // Pieces without breaks share their count with the piece after them, and upper_bound skips to
    // the last of these. With counts 0, 2, 2 and 5, break 2 is found in piece 2, not in the
    // empty-handed piece 1.
    auto const it = std::upper_bound(_breaksBefore.begin(), _breaksBefore.end(), k);
    auto const i = static_cast<std::size_t>(it - _breaksBefore.begin()) - 1;
    auto const& piece = _pieces[i];
    auto const& breaks = Breaks(piece.source);
    auto const within = k - _breaksBefore[i];
    auto const lo = static_cast<std::size_t>(std::lower_bound(breaks.begin(), breaks.end(), piece.start) - breaks.begin());
    // A buffer position becomes a text position by the piece's shift: a break at 14 in a piece
    // that starts at 10 in its buffer and at 100 in the text gives line start 105. When the list
    // has no such break inside the piece, the one sought is the "\r" that PieceBreaks added.
    if (lo + within < breaks.size() && breaks[lo + within] < piece.start + piece.length)
        return _pieceStarts[i] + static_cast<std::size_t>(breaks[lo + within]) - piece.start + 1;
    return _pieceStarts[i] + piece.length; // the "\r" that ends the piece
}

std::size_t PieceTable::LineEnd(std::size_t line) const
{
    if (line + 1 >= LineCount())
        return _size;
    auto const start = LineStart(line);
    auto end = LineStart(line + 1) - 1;
    if (At(end) == '\n' && end > start && At(end - 1) == '\r')
        --end;
    return end;
}

std::size_t PieceTable::LineOf(std::size_t offset) const
{
    if (offset >= _size)
        return _breakTotal;
    auto const i = PieceAt(offset);
    auto const& piece = _pieces[i];
    // Counts breaks strictly before the offset, so a break's own byte still belongs to the line it
    // ends. The last byte of the piece is therefore never counted, and the "\r" correction of
    // PieceBreaks is not needed.
    return _breaksBefore[i] + CountIn(Breaks(piece.source), piece.start, piece.start + offset - _pieceStarts[i]);
}

std::string PieceTable::Line(std::size_t line) const
{
    auto const start = LineStart(line);
    return Range(start, LineEnd(line) - start);
}

std::vector<std::size_t> PieceTable::LinesLongerThan(std::size_t length) const
{
    std::vector<std::size_t> lines;
    if (_pieces.size() == 1 && _pieces.front().source == Source::Original && _pieces.front().start == 0) {
        // Break positions are text positions here; a line spans at most up
        // to its break's last byte, so shorter spans need no closer look.
        std::size_t start = 0;
        for (std::size_t i = 0; i < _originalBreaks.size(); ++i) {
            auto const next = static_cast<std::size_t>(_originalBreaks[i]) + 1;
            if (next - start > length && LineEnd(i) - start > length)
                lines.push_back(i);
            start = next;
        }
        if (_size - start > length)
            lines.push_back(_originalBreaks.size());
        return lines;
    }
    for (std::size_t line = 0; line < LineCount(); ++line)
        if (LineEnd(line) - LineStart(line) > length)
            lines.push_back(line);
    return lines;
}

std::size_t PieceTable::SplitAt(std::size_t offset)
{
    if (offset >= _size)
        return _pieces.size();
    auto const i = PieceAt(offset);
    auto const within = offset - _pieceStarts[i];
    if (within == 0)
        return i;
    // A copy, not a reference: the length is changed next, and the insert may move the vector's
    // storage.
    auto const piece = _pieces[i];
    _pieces[i].length = within;
    _pieces.insert(_pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1,
        Piece { piece.source, piece.start + within, piece.length - within });
    // Splice splits twice before it reindexes, and the second split searches these starts, so they
    // must already match the pieces.
    _pieceStarts.insert(_pieceStarts.begin() + static_cast<std::ptrdiff_t>(i) + 1, offset);
    _breaksBefore.insert(_breaksBefore.begin() + static_cast<std::ptrdiff_t>(i) + 1, 0); // Reindex fills it
    return i + 1;
}

std::vector<PieceTable::Piece> PieceTable::Splice(std::size_t offset, std::size_t length, std::vector<Piece> const& pieces)
{
    auto const first = SplitAt(offset);
    // This split lies at or after the first one, so the index in first stays valid. With length 0
    // it finds the boundary just made and returns the same index, and nothing is removed.
    auto const last = SplitAt(offset + length);
    std::vector<Piece> removed(_pieces.begin() + static_cast<std::ptrdiff_t>(first),
        _pieces.begin() + static_cast<std::ptrdiff_t>(last));
    _pieces.erase(_pieces.begin() + static_cast<std::ptrdiff_t>(first), _pieces.begin() + static_cast<std::ptrdiff_t>(last));
    _pieces.insert(_pieces.begin() + static_cast<std::ptrdiff_t>(first), pieces.begin(), pieces.end());
    // Join neighbours that continue each other in one buffer (typing), and
    // look only at the two seams of the splice.
    auto join = [this](std::size_t i) {
        if (i == 0 || i >= _pieces.size())
            return false;
        auto& before = _pieces[i - 1];
        auto const& after = _pieces[i];
        if (before.source != after.source || before.start + before.length != after.start)
            return false;
        before.length += after.length;
        _pieces.erase(_pieces.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    };
    auto const seam = first + pieces.size();
    // The later seam goes first, because joining erases a piece and would shift the index of a
    // seam behind it. Typing "a" and then "b" leaves one piece of length 2 this way.
    join(seam);
    join(first);
    _pieces.erase(std::remove_if(_pieces.begin(), _pieces.end(), [](Piece const& p) { return p.length == 0; }), _pieces.end());
    Reindex();
    return removed;
}

void PieceTable::Record(Step step)
{
    // A new edit drops the undone steps, so they can no longer be redone.
    _steps.resize(_steps.size() - _undone);
    _undone = 0;
    if (step.kind == EditKind::Typing && _stepOpen && !_steps.empty() && step.removedLength == 0) {
        auto& last = _steps.back();
        // Typing "a" at 5 and then "b" at 6 becomes one step at 5 with length 2. Only the new step
        // must have removed nothing; the first may have replaced a selection, and its undo then
        // brings that back too.
        if (last.kind == EditKind::Typing && last.offset + last.insertedLength == step.offset) {
            for (auto const& piece : step.inserted) {
                if (!last.inserted.empty() && last.inserted.back().source == piece.source
                    && last.inserted.back().start + last.inserted.back().length == piece.start)
                    last.inserted.back().length += piece.length;
                else
                    last.inserted.push_back(piece);
            }
            last.insertedLength += step.insertedLength;
            return;
        }
    }
    _stepOpen = step.kind == EditKind::Typing;
    _steps.push_back(std::move(step));
}

std::size_t PieceTable::Insert(std::size_t offset, std::string_view text, EditKind kind)
{
    return Replace(offset, 0, text, kind);
}

void PieceTable::Erase(std::size_t offset, std::size_t length)
{
    Replace(offset, length, {}, EditKind::Other);
}

std::size_t PieceTable::Replace(std::size_t offset, std::size_t length, std::string_view text, EditKind kind)
{
    offset = std::min(offset, _size);
    length = std::min(length, _size - offset);
    // An edit without effect records no step and so leaves the redo steps alone.
    if (length == 0 && text.empty())
        return offset;
    std::vector<Piece> inserted;
    if (!text.empty()) {
        auto const start = _added.size();
        // A "\n" after a "\r" at the end of the buffer makes one break of the two.
        if (!_added.empty() && _added.back() == '\r' && text.front() == '\n' && !_addedBreaks.empty()
            && _addedBreaks.back() == start - 1)
            _addedBreaks.pop_back();
        _added.append(text);
        // With "x\r" in the buffer and "\ny" appended, the break at 1 was taken out above and the
        // scan adds the one at 2. The scan starts at the new bytes, so its cost follows the
        // inserted text.
        ScanBreaks(_added, start, _addedBreaks);
        inserted.push_back({ Source::Added, start, text.size() });
    }
    auto removed = Splice(offset, length, inserted);
    // The clamped length is stored, because Undo and Redo splice by it and need the number of
    // bytes really taken out.
    Record({ offset, std::move(removed), std::move(inserted), length, text.size(), kind });
    return offset + text.size();
}

bool PieceTable::Undo(std::size_t& start, std::size_t& length, std::size_t* replaced)
{
    if (!CanUndo())
        return false;
    // Applied steps come first in _steps and undone ones last. With three steps and one undone,
    // Undo takes index 1 and Redo takes index 2.
    auto const& step = _steps[_steps.size() - _undone - 1];
    Splice(step.offset, step.insertedLength, step.removed);
    ++_undone;
    // Otherwise typing after an undo could be merged into the older step that is now last.
    _stepOpen = false;
    start = step.offset;
    length = step.removedLength;
    if (replaced)
        *replaced = step.insertedLength;
    return true;
}

bool PieceTable::Redo(std::size_t& start, std::size_t& length, std::size_t* replaced)
{
    if (!CanRedo())
        return false;
    auto const& step = _steps[_steps.size() - _undone];
    Splice(step.offset, step.removedLength, step.inserted);
    --_undone;
    _stepOpen = false;
    start = step.offset;
    length = step.insertedLength;
    if (replaced)
        *replaced = step.removedLength;
    return true;
}

} // namespace desktop::textview
