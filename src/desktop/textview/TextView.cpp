/*
 * Shows and edits a PieceTable document in a scroll area, laying out display lines on demand. The
 * caret and anchor are UTF-8 byte offsets, converted to UTF-16 indexes wherever a QTextLayout is
 * asked. Keys, mouse and input methods end in MoveCaret or ReplaceSelection; an edit changes the
 * document first, then _lines, then the cached layouts, scroll bars and caret, and that order
 * matters because the layouts are keyed by display line number. Vertical scrolling counts display
 * lines: _topLine is the first one shown, and the scroll bar mirrors it. Painting starts at that
 * line and afterwards drops layouts far from the screen.
 */
#include "TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <limits>

namespace desktop::textview {

namespace {

// The gap above and to the left of the text. Painting, LineTop and PositionAt all count from it,
// so they must use the same value or clicks would miss the text drawn.
constexpr qreal Margin = 4;
// The width a line that does not wrap may take: far beyond any screen, well
// inside what QTextLayout's fixed-point positions hold.
constexpr qreal UnlimitedWidth = 4'000'000;
// The primary selection is not filled with more than this.
constexpr std::size_t PrimarySelectionLimit = 16 * 1024 * 1024;

// Reads the length from the lead byte alone and does not check the bytes after it: 0xE2, which
// starts a three-byte character, gives 3.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0xC0)
        return 1; // ASCII, or a stray continuation byte (one replacement character)
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// UTF-16 index of a byte offset of the line's UTF-8 text, and back.
int Utf16Index(std::string const& bytes, std::size_t byte)
{
    // A four-byte sequence takes a surrogate pair, hence two units. For one, two and four-byte
    // characters in a row, byte 7 gives 1 + 1 + 2 = 4. A byte inside a sequence gives the index
    // after that character.
    int units = 0;
    for (std::size_t i = 0; i < byte && i < bytes.size();) {
        auto const length = SequenceLength(static_cast<unsigned char>(bytes[i]));
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

std::size_t ByteIndex(std::string const& bytes, int utf16)
{
    std::size_t i = 0;
    for (int units = 0; units < utf16 && i < bytes.size();) {
        auto const length = SequenceLength(static_cast<unsigned char>(bytes[i]));
        units += length == 4 ? 2 : 1;
        i += length;
    }
    // A sequence cut off at the end of the bytes makes the last step overshoot, so the result is
    // held to the size.
    return std::min(i, bytes.size());
}

// Keys such as Backspace, Return and Tab carry control characters as their text, so they fail this
// test and need their own cases in the key handling.
bool IsTypedText(QString const& text)
{
    if (text.isEmpty())
        return false;
    for (auto const c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

// The bytes stay next to the layout because each conversion between byte offsets and UTF-16
// indexes walks them. The height is the sum of the line's rows.
struct TextView::LineLayout {
    std::string bytes;
    QTextLayout layout;
    qreal height = 0;
};

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , _document(std::make_shared<PieceTable>())
    , _lines(*_document)
{
    // The initial state of the members matters here: _lines is built from _document, which
    // therefore has to be initialized before it.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(&_blink, &QTimer::timeout, this, [this] {
        _caretOn = !_caretOn;
        // Repaints just the caret's surroundings on each blink, two pixels wider on both sides
        // than its rectangle.
        viewport()->update(CaretRect().adjusted(-2, 0, 2, 0));
    });
    UpdateScrollBars();
}

// Defined here because LineLayout is complete only in this file, and destroying the unique_ptr
// entries needs the full type.
TextView::~TextView() = default;

void TextView::SetText(std::shared_ptr<std::string const> text)
{
    _document->SetText(std::move(text));
    // The display lines must follow the new document before anything below asks them for a
    // position or a count.
    _lines.Rebuild();
    _caret = _anchor = 0;
    _topLine = 0;
    _widest = 0;
    _preferredX.reset();
    _preedit.clear();
    ClearLayouts();
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    RestartBlink();
    viewport()->update();
    SelectionMaybeChanged();
}

void TextView::SetSelection(std::size_t start, std::size_t length)
{
    auto const size = _document->Size();
    start = std::min(start, size);
    // Subtracting first keeps a huge length, used to mean up to the end, from overflowing.
    auto end = start + std::min(length, size - start);
    // Never inside a UTF-8 sequence.
    auto snap = [this](std::size_t at) {
        // Steps back over continuation bytes to the lead byte: offset 1 in a two-byte character
        // becomes 0. At the end of the text At gives 0, so that offset stays as it is.
        while (at > 0 && (static_cast<unsigned char>(_document->At(at)) & 0xC0) == 0x80)
            --at;
        return at;
    };
    _anchor = snap(start);
    _caret = snap(end);
    _preferredX.reset();
    // Typing after a jump of the caret starts an undo step of its own.
    _document->CloseUndoStep();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    SelectionMaybeChanged();
}

void TextView::SetWrapMode(WrapMode mode)
{
    if (_wrap == mode)
        return;
    // The mode decides how each line breaks into rows, so no cached layout survives it. The widest
    // line is measured afresh, as it is tracked without wrapping alone.
    _wrap = mode;
    _widest = 0;
    ClearLayouts();
    setHorizontalScrollBarPolicy(mode == WrapMode::NoWrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
}

void TextView::SetReadOnly(bool readOnly)
{
    // Selecting, moving and copying still work in this state; ReplaceSelection, EraseRange,
    // UndoRedo and the input method handler test the flag themselves.
    _readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

void TextView::SetPlaceholderText(QString text)
{
    _placeholder = std::move(text);
    viewport()->update();
}

void TextView::SetDropHandlers(std::function<bool()> accepts, std::function<bool(std::string const&)> drop)
{
    _dropAccepts = std::move(accepts);
    _drop = std::move(drop);
    // Drops are accepted when both handlers are set; passing empty ones turns them off again.
    setAcceptDrops(_dropAccepts && _drop);
}

int TextView::RowCount(std::size_t line)
{
    // Lays the line out if it is not cached yet, so asking for many lines costs a layout for each.
    return Layout(line).layout.lineCount();
}

// ---- Layout ----

TextView::LineLayout& TextView::Layout(std::size_t line)
{
    // A cached entry does not notice a change of text, font, width, wrap mode or preedit, so
    // whoever changes one of these has to erase or shift the entries. The returned reference lasts
    // until its entry is erased.
    if (auto const found = _layouts.find(line); found != _layouts.end())
        return *found->second;
    auto entry = std::make_unique<LineLayout>();
    auto const start = _lines.Start(line);
    entry->bytes = _document->Range(start, _lines.End(line) - start);
    entry->layout.setText(QString::fromUtf8(entry->bytes.data(), static_cast<qsizetype>(entry->bytes.size())));
    entry->layout.setFont(font());
    QTextOption option;
    switch (_wrap) {
    case WrapMode::NoWrap:
        option.setWrapMode(QTextOption::NoWrap);
        break;
    case WrapMode::Wrap:
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        break;
    case WrapMode::WrapWholeWords:
        option.setWrapMode(QTextOption::WordWrap);
        break;
    }
    entry->layout.setTextOption(option);
    entry->layout.setCacheEnabled(true);
    // Text being composed is not in the document. It is shown by the layout of the caret's line
    // alone, so that entry has to be dropped whenever the preedit changes.
    if (!_preedit.isEmpty() && _lines.Of(_caret) == line)
        entry->layout.setPreeditArea(Utf16Index(entry->bytes, _caret - start), _preedit);
    // A viewport narrower than the two margins would give a width of zero or less.
    qreal const width
        = _wrap == WrapMode::NoWrap ? UnlimitedWidth : std::max<qreal>(1, viewport()->width() - 2 * Margin);
    // Every row is one line of the font high, its baseline where the font's
    // is: a row with an emoji or a CJK fallback glyph must not push the rows
    // below it down, or lines would sit at uneven distances.
    QFontMetricsF const metrics(font());
    qreal y = 0;
    entry->layout.beginLayout();
    for (auto row = entry->layout.createLine(); row.isValid(); row = entry->layout.createLine()) {
        row.setLineWidth(width);
        // With a font ascent of 12 and a row whose fallback glyph has an ascent of 15, the row is
        // placed 3 above y, which puts its baseline at y + 12 like any other row's.
        row.setPosition(QPointF(0, y + metrics.ascent() - row.ascent()));
        y += metrics.lineSpacing();
    }
    entry->layout.endLayout();
    // Even a line without rows is one row high, so walks that add up heights keep moving down.
    entry->height = std::max<qreal>(y, metrics.lineSpacing());
    // This only grows as lines get laid out, so the horizontal range covers the widest line seen
    // so far, not the widest of the document.
    if (_wrap == WrapMode::NoWrap)
        _widest = std::max(_widest, entry->layout.maximumWidth());
    return *_layouts.emplace(line, std::move(entry)).first->second;
}

void TextView::ClearLayouts()
{
    _layouts.clear();
}

void TextView::ShiftLayouts(std::size_t first, std::size_t last, std::ptrdiff_t delta)
{
    // Drops the entries from first to last and renumbers those after them, so an edit does not lay
    // out the whole screen again. With first and last 3 and delta 1, entry 2 stays, 3 goes and 5
    // becomes 6.
    std::map<std::size_t, std::unique_ptr<LineLayout>> kept;
    for (auto& [line, entry] : _layouts) {
        if (line < first)
            kept.emplace(line, std::move(entry));
        else if (line > last)
            kept.emplace(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + delta), std::move(entry));
    }
    _layouts = std::move(kept);
}

qreal TextView::LineHeightF(std::size_t line)
{
    return Layout(line).height;
}

std::optional<qreal> TextView::LineTop(std::size_t line)
{
    // Gives the line's top in viewport coordinates, or nothing when it lies above the top line or
    // starts below the bottom edge. Stopping at the edge keeps a far line from forcing a layout of
    // all lines before it.
    if (line < _topLine)
        return std::nullopt;
    qreal y = Margin;
    qreal const bottom = viewport()->height();
    for (auto at = _topLine; at < line; ++at) {
        y += LineHeightF(at);
        if (y > bottom)
            return std::nullopt;
    }
    return y;
}

qreal TextView::TextLeft() const
{
    // When lines wrap, the horizontal scroll value plays no part.
    return Margin - (_wrap == WrapMode::NoWrap ? horizontalScrollBar()->value() : 0);
}

std::size_t TextView::PositionAt(QPoint point)
{
    auto const count = _lines.Count();
    auto line = _topLine;
    qreal y = point.y() - Margin;
    // A point above the first row, the margin included, belongs to the line before the top line;
    // its last pixel is taken so that the last row is found. This is what lets a drag above the
    // view reach earlier lines.
    if (y < 0) {
        if (line == 0)
            return 0;
        --line;
        y = LineHeightF(line) - 1;
    }
    while (y >= LineHeightF(line)) {
        // Below the last line, the position is the end of the text.
        if (line + 1 >= count)
            return _document->Size();
        y -= LineHeightF(line);
        ++line;
    }
    auto& entry = Layout(line);
    // If no row reaches down to y, the loop ends with the last row selected, so the position still
    // falls inside the line.
    auto row = entry.layout.lineAt(0);
    for (int i = 0; i < entry.layout.lineCount(); ++i) {
        row = entry.layout.lineAt(i);
        if (y < row.y() + row.height())
            break;
    }
    // The layout counts x from its own left edge, so the margin and scroll offset are taken off
    // first.
    auto const at = row.xToCursor(point.x() - TextLeft());
    return _lines.Start(line) + ByteIndex(entry.bytes, at);
}

// ---- Caret movement ----

std::size_t TextView::NextCursor(std::size_t position, bool word)
{
    auto const line = _lines.Of(position);
    auto const start = _lines.Start(line);
    auto const end = start + Layout(line).bytes.size();
    // From the end of a line the next stop is the start of the following one, which crosses "\r\n"
    // in a single step, also when moving by words.
    if (position >= end)
        return line + 1 < _lines.Count() ? _lines.Start(line + 1) : end;
    auto& entry = Layout(line);
    // The layout picks the stop, so the caret does not land inside a character made of several
    // code points.
    auto const next = entry.layout.nextCursorPosition(Utf16Index(entry.bytes, position - start),
        word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
    return start + ByteIndex(entry.bytes, next);
}

std::size_t TextView::PreviousCursor(std::size_t position, bool word)
{
    auto const line = _lines.Of(position);
    auto const start = _lines.Start(line);
    if (position <= start) {
        if (line == 0)
            return 0;
        // A display line that ends a text line has a break after its content, and the caret stops
        // before that. A segment without a break ends at the very offset where the next begins, so
        // returning its end would not move the caret.
        if (_lines.EndsLine(line - 1))
            return _lines.End(line - 1);
        // The previous segment of a long line: a step back inside it.
        auto& previous = Layout(line - 1);
        auto const at = previous.layout.previousCursorPosition(static_cast<int>(previous.layout.text().size()),
            word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
        return _lines.Start(line - 1) + ByteIndex(previous.bytes, at);
    }
    auto& entry = Layout(line);
    if (position > start + entry.bytes.size())
        return start + entry.bytes.size(); // between "\r" and "\n"
    auto const previous = entry.layout.previousCursorPosition(Utf16Index(entry.bytes, position - start),
        word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
    return start + ByteIndex(entry.bytes, previous);
}

std::size_t TextView::RowMove(std::size_t position, int rows)
{
    auto line = _lines.Of(position);
    auto* entry = &Layout(line);
    auto const at = Utf16Index(entry->bytes, position - _lines.Start(line));
    // The column is worked out on the row that holds the position; when the layout names none, the
    // last row serves.
    auto current = entry->layout.lineForTextPosition(at);
    if (!current.isValid())
        current = entry->layout.lineAt(entry->layout.lineCount() - 1);
    // The x is remembered at the first vertical move and kept for the following ones, so passing a
    // short row does not lose the column. MoveCaret clears it for other moves.
    if (!_preferredX)
        _preferredX = current.cursorToX(at);
    int target = current.lineNumber() + rows;
    // A negative target counts rows back into earlier lines: going up from row 0 gives -1, and a
    // previous line of 2 rows turns that into 1, its last row.
    while (target < 0) {
        if (line == 0)
            return 0;
        --line;
        entry = &Layout(line);
        target += entry->layout.lineCount();
    }
    // Going down works the same way: from row 2 of 3 the target is 3, and taking off the 3 rows
    // gives row 0 of the next line. Past either end of the document the move stops at its first or
    // last offset.
    while (target >= entry->layout.lineCount()) {
        if (line + 1 >= _lines.Count())
            return _document->Size();
        target -= entry->layout.lineCount();
        ++line;
        entry = &Layout(line);
    }
    auto const row = entry->layout.lineAt(target);
    return _lines.Start(line) + ByteIndex(entry->bytes, row.xToCursor(*_preferredX));
}

std::size_t TextView::RowStart(std::size_t position)
{
    auto const line = _lines.Of(position);
    auto const start = _lines.Start(line);
    auto& entry = Layout(line);
    auto const row = entry.layout.lineForTextPosition(Utf16Index(entry.bytes, position - start));
    // Without a valid row the start of the display line is returned.
    return row.isValid() ? start + ByteIndex(entry.bytes, row.textStart()) : start;
}

std::size_t TextView::RowEnd(std::size_t position)
{
    auto const line = _lines.Of(position);
    auto const start = _lines.Start(line);
    auto& entry = Layout(line);
    auto const row = entry.layout.lineForTextPosition(Utf16Index(entry.bytes, position - start));
    if (!row.isValid())
        return start + entry.bytes.size();
    auto end = row.textStart() + row.textLength();
    // A wrapped row ends before the space it broke at, so the caret stays on it.
    if (row.lineNumber() + 1 < entry.layout.lineCount() && end > row.textStart() && entry.layout.text().at(end - 1).isSpace())
        --end;
    return start + ByteIndex(entry.bytes, end);
}

void TextView::MoveCaret(std::size_t position, Move move, bool keepColumn)
{
    if (!keepColumn)
        _preferredX.reset();
    _caret = std::min(position, _document->Size());
    // Move::Keep takes the anchor along, which clears the selection; Move::Extend leaves the
    // anchor, so the selection spans from it to the caret.
    if (move == Move::Keep)
        _anchor = _caret;
    // Any caret movement ends the typing step, so undo does not join text typed at different
    // visits.
    _document->CloseUndoStep();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    SelectionMaybeChanged();
}

void TextView::SelectWordAt(std::size_t position)
{
    auto const line = _lines.Of(position);
    auto const start = _lines.Start(line);
    auto& entry = Layout(line);
    auto const text = entry.layout.text();
    auto const at = Utf16Index(entry.bytes, position - start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(at);
    qsizetype from = at;
    // At the start of a word the position itself is the left edge. Elsewhere, and at the end of
    // the text, the search goes back. In "foo bar", index 5 gives 4 to 7, and so does index 4.
    if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) || at == text.size())
        from = finder.toPreviousBoundary();
    // The search backwards moved the finder, so it is set again before looking forwards.
    finder.setPosition(at);
    qsizetype to = finder.toNextBoundary();
    // The finder gives -1 when there is no further boundary, as in an empty line.
    if (from < 0)
        from = 0;
    if (to < 0)
        to = text.size();
    // The anchor is set before the call, because Move::Extend keeps whatever anchor it finds.
    _anchor = start + ByteIndex(entry.bytes, static_cast<int>(from));
    MoveCaret(start + ByteIndex(entry.bytes, static_cast<int>(to)), Move::Extend);
}

// ---- Editing ----

void TextView::ReplaceSelection(std::string_view text, EditKind kind)
{
    // Typing, paste, cut, deletion and committed input all pass through here, so this check covers
    // them.
    if (_readOnly)
        return;
    auto const start = SelectionStart();
    auto const length = SelectionLength();
    if (length == 0 && text.empty())
        return;
    // Text lines first (what the edit replaced), then the display lines they show as.
    auto const firstLine = _document->LineOf(start);
    auto const oldLastLine = _document->LineOf(start + length);
    auto const firstDisplay = _lines.FirstOf(firstLine);
    auto const oldLastDisplay = _lines.LastOf(oldLastLine);
    auto const end = _document->Replace(start, length, text, kind);
    auto const newLastLine = _document->LineOf(end);
    // Text line numbers go in; the display number of the new last line is right only after this
    // update, so it is asked for in the call below.
    _lines.Update(firstLine, oldLastLine, newLastLine);
    _caret = _anchor = end;
    _preferredX.reset();
    AfterEdit(firstDisplay, oldLastDisplay, _lines.LastOf(newLastLine));
}

void TextView::EraseRange(std::size_t start, std::size_t end)
{
    // An empty range ends here, for example Backspace at the start of the text, where the previous
    // position is the caret itself.
    if (_readOnly || start >= end)
        return;
    // The range is made the selection, so deletion takes the same path as any other replacement.
    _anchor = start;
    _caret = end;
    ReplaceSelection({}, EditKind::Other);
}

void TextView::AfterEdit(std::size_t firstLine, std::size_t oldLastLine, std::size_t newLastLine)
{
    auto const old = _layouts.find(firstLine);
    // Read before the entry is dropped by the shift. The -1 for a line that was not cached equals
    // no real height and so leads to the larger repaint.
    auto const oldHeight = old != _layouts.end() ? old->second->height : -1;
    ShiftLayouts(firstLine, oldLastLine,
        static_cast<std::ptrdiff_t>(newLastLine) - static_cast<std::ptrdiff_t>(oldLastLine));
    // This goes first because it also pulls _topLine back into range when lines were removed, and
    // the caret check starts from that line.
    UpdateScrollBars();
    EnsureCaretVisible();
    RestartBlink();
    // Lines above the edit look the same: repaint the edited line, or from it
    // down when the lines below moved.
    auto const top = LineTop(firstLine);
    if (top && oldLastLine == newLastLine && LineHeightF(firstLine) == oldHeight)
        viewport()->update(QRect(0, static_cast<int>(*top) - 1, viewport()->width(), LineHeight(firstLine) + 2));
    else if (top)
        viewport()->update(QRect(0, static_cast<int>(*top) - 1, viewport()->width(), viewport()->height()));
    else
        viewport()->update();
    SelectionMaybeChanged();
    // Emitted last, so that a receiver finds the document, lines, scroll bars and selection in
    // step.
    emit TextEdited();
}

void TextView::Copy() const
{
    // With nothing selected the clipboard keeps its content.
    if (SelectionLength() == 0)
        return;
    auto const bytes = SelectedText();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void TextView::Paste()
{
    auto const text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    auto const bytes = text.toUtf8();
    // A paste is an undo step of its own and replaces the selection, if there is one.
    ReplaceSelection(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), EditKind::Other);
}

void TextView::UndoRedo(bool redo)
{
    if (_readOnly)
        return;
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t replaced = 0;
    // Taken before the step runs, since the difference in line count tells how many lines the old
    // range had.
    auto const oldCount = static_cast<std::ptrdiff_t>(_document->LineCount());
    if (!(redo ? _document->Redo(start, length, &replaced) : _document->Undo(start, length, &replaced)))
        return;
    // The lines after the step only moved; one line before it may have
    // changed its break ("\r" then "\n").
    auto const first = _document->LineOf(start);
    auto const firstLine = first > 0 ? first - 1 : 0;
    auto const newLastLine = _document->LineOf(start + length);
    auto const delta = static_cast<std::ptrdiff_t>(_document->LineCount()) - oldCount;
    // Undoing a typed "\n" that leaves 10 of 11 lines gives delta -1, so a new last line of 4
    // stands for an old last line of 5.
    _lines.Update(firstLine, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(newLastLine) - delta), newLastLine);
    _anchor = _caret = start + length;
    _preferredX.reset();
    ClearLayouts();
    UpdateScrollBars();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    SelectionMaybeChanged();
    emit TextEdited();
}

// ---- Scrolling ----

void TextView::UpdateScrollBars()
{
    _scrollRangeEstimated = false;
    // Setting the ranges and values below can call scrollContentsBy, which would overwrite
    // _topLine with a bar value that is not final yet.
    _settingScroll = true;
    auto const count = _lines.Count();
    qreal const height = viewport()->height() - Margin;
    // The last top line that still fills the screen. Lines of the last page
    // not laid out yet count one row: the range is refined once they are.
    std::size_t maxTop = 0;
    qreal used = 0;
    qreal const row = fontMetrics().lineSpacing();
    // Walks up from the last line until the page is full, so the cost depends on the height of the
    // screen and not on the length of the document.
    for (auto line = count; line-- > 0;) {
        auto const found = _layouts.find(line);
        _scrollRangeEstimated |= found == _layouts.end();
        used += found != _layouts.end() ? found->second->height : row;
        if (used > height) {
            maxTop = std::min(line + 1, count - 1);
            break;
        }
    }
    auto* vertical = verticalScrollBar();
    vertical->setRange(0, static_cast<int>(std::min<std::size_t>(maxTop, std::numeric_limits<int>::max())));
    vertical->setSingleStep(1);
    vertical->setPageStep(std::max(1, static_cast<int>(height / fontMetrics().lineSpacing())));
    // After a deletion the old top line may lie past the new range.
    _topLine = std::min(_topLine, maxTop);
    vertical->setValue(static_cast<int>(_topLine));
    auto* horizontal = horizontalScrollBar();
    if (_wrap == WrapMode::NoWrap) {
        auto const width = static_cast<int>(std::ceil(_widest + 2 * Margin + 2));
        horizontal->setRange(0, std::max(0, width - viewport()->width()));
        horizontal->setPageStep(std::max(1, viewport()->width()));
        horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    } else {
        horizontal->setRange(0, 0);
    }
    _settingScroll = false;
}

void TextView::EnsureCaretVisible()
{
    auto const line = _lines.Of(_caret);
    qreal const height = viewport()->height() - Margin;
    auto& entry = Layout(line);
    auto const at = Utf16Index(entry.bytes, _caret - _lines.Start(line));
    auto row = entry.layout.lineForTextPosition(at);
    if (!row.isValid())
        row = entry.layout.lineAt(entry.layout.lineCount() - 1);
    auto const oldTop = _topLine;
    if (line < _topLine) {
        _topLine = line;
    } else {
        // Far below: no need to add up the lines in between.
        bool visible = (line - _topLine) * static_cast<std::size_t>(fontMetrics().height()) <= 2 * height;
        if (visible) {
            auto const top = LineTop(line);
            // Tests the bottom of the caret's row and not of its line, as a wrapped line may be
            // taller than the view.
            visible = top && *top + row.y() + row.height() <= height + Margin;
        }
        if (!visible) {
            // Puts the caret's row near the bottom edge by adding whole lines above it while they
            // fit: with a height of 100 and rows of 20, the top becomes four lines above the
            // caret's.
            qreal used = row.y() + row.height();
            auto top = line;
            while (top > 0 && used + LineHeightF(top - 1) <= height) {
                used += LineHeightF(top - 1);
                --top;
            }
            _topLine = top;
        }
    }
    if (_topLine > static_cast<std::size_t>(verticalScrollBar()->maximum()))
        UpdateScrollBars(); // the last page is laid out now: its real range
    if (_topLine != oldTop) {
        // The bar has to hold the new top line before the horizontal bar moves further down,
        // because scrollContentsBy reads _topLine back from it on any scroll.
        _settingScroll = true;
        verticalScrollBar()->setValue(static_cast<int>(_topLine));
        _settingScroll = false;
        viewport()->update();
    }
    if (_wrap == WrapMode::NoWrap) {
        auto* horizontal = horizontalScrollBar();
        auto const x = static_cast<int>(row.cursorToX(at));
        int const width = viewport()->width() - static_cast<int>(2 * Margin) - 2;
        int value = horizontal->value();
        // Scrolls a quarter of the width further than needed, so that typing along the edge does
        // not scroll at each character. With a width of 400, a value of 0 and the caret at 450,
        // the value becomes 150 and the caret shows at 300.
        if (x < value)
            value = std::max(0, x - width / 4);
        else if (x > value + width)
            value = x - width + width / 4;
        if (value != horizontal->value()) {
            // The layout of this line may have raised _widest since the range was set, and
            // setValue would cut the value off at the old maximum.
            if (value > horizontal->maximum())
                UpdateScrollBars();
            horizontal->setValue(value);
            viewport()->update();
        }
    }
}

void TextView::scrollContentsBy(int, int)
{
    // The code moved the bar itself and has set _topLine already. In other cases, such as the
    // wheel or a drag of the bar, the bar's value is the new top line.
    if (_settingScroll)
        return;
    _topLine = static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
    viewport()->update();
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Without wrapping the rows do not depend on the width, so their layouts are kept.
    if (_wrap != WrapMode::NoWrap)
        ClearLayouts();
    UpdateScrollBars();
}

// ---- Painting ----

QRect TextView::CaretRect()
{
    auto const line = _lines.Of(_caret);
    auto const top = LineTop(line);
    // The caret's line is not on the screen, so the rectangle is empty.
    if (!top)
        return {};
    auto& entry = Layout(line);
    auto at = Utf16Index(entry.bytes, _caret - _lines.Start(line));
    if (!_preedit.isEmpty())
        at += _preeditCursor;
    auto row = entry.layout.lineForTextPosition(at);
    if (!row.isValid())
        row = entry.layout.lineAt(entry.layout.lineCount() - 1);
    auto const x = TextLeft() + row.cursorToX(at);
    // Three pixels wide around the one-pixel caret, to leave room for rounding.
    return QRect(static_cast<int>(x) - 1, static_cast<int>(*top + row.y()), 3, static_cast<int>(std::ceil(row.height())));
}

void TextView::RestartBlink()
{
    // The caret shows at once after each move or edit instead of waiting out a dark phase.
    _caretOn = true;
    auto const flash = QApplication::cursorFlashTime();
    // The flash time covers one dark and one lit phase, so the timer runs at half of it: 1000 ms
    // toggles every 500. A time of zero or less leaves the caret lit without blinking.
    if (hasFocus() && flash > 0)
        _blink.start(flash / 2);
    else
        _blink.stop();
}

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    auto const& colors = palette();
    auto const dirty = event->rect();
    qreal const bottom = viewport()->height();
    // Layouts made while painting can raise _widest; the comparison at the end finds that out.
    auto const widest = _widest;
    if (_document->Empty() && _preedit.isEmpty() && !_placeholder.isEmpty()) {
        painter.setPen(colors.color(QPalette::PlaceholderText));
        painter.drawText(QRectF(TextLeft(), Margin, viewport()->width() - 2 * Margin, bottom),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _placeholder);
    }
    painter.setPen(colors.color(QPalette::Text));
    auto const selectionStart = SelectionStart();
    auto const selectionEnd = selectionStart + SelectionLength();
    auto const caretLine = _lines.Of(_caret);
    bool const showCaret = _caretOn && hasFocus() && !_readOnly;
    auto const count = _lines.Count();
    qreal const left = TextLeft();
    qreal y = Margin;
    auto line = _topLine;
    for (; line < count && y < bottom; ++line) {
        auto& entry = Layout(line);
        // A line outside the dirty area is not drawn, but its height is still needed to place the
        // ones below.
        if (y + entry.height < dirty.top() || y > dirty.bottom() + 1) {
            y += entry.height;
            continue;
        }
        QList<QTextLayout::FormatRange> selections;
        auto const lineStart = _lines.Start(line);
        auto const lineEnd = lineStart + entry.bytes.size();
        // A selection that begins exactly at the line's end still counts, because it may cover the
        // break, which is drawn further down.
        if (selectionEnd > lineStart && selectionStart <= lineEnd && selectionStart != selectionEnd) {
            auto const from = Utf16Index(entry.bytes, std::max(selectionStart, lineStart) - lineStart);
            auto const to = Utf16Index(entry.bytes, std::min(selectionEnd, lineEnd) - lineStart);
            // Empty lines have nothing to highlight as text and show their selection through the
            // break's block alone.
            if (to > from) {
                QTextLayout::FormatRange range;
                range.start = from;
                range.length = to - from;
                range.format.setBackground(colors.brush(QPalette::Highlight));
                range.format.setForeground(colors.brush(QPalette::HighlightedText));
                selections.append(range);
            }
            // A selected line break shows as a narrow block after the text.
            if (selectionEnd > lineEnd && line + 1 < count && _lines.EndsLine(line)) {
                auto const last = entry.layout.lineAt(entry.layout.lineCount() - 1);
                auto const x = left + last.cursorToX(static_cast<int>(entry.layout.text().size()));
                painter.fillRect(QRectF(x, y + last.y(), fontMetrics().horizontalAdvance(QLatin1Char(' ')), last.height()),
                    colors.brush(QPalette::Highlight));
            }
        }
        entry.layout.draw(&painter, QPointF(left, y), selections);
        if (line == caretLine && showCaret) {
            auto at = Utf16Index(entry.bytes, _caret - lineStart);
            if (!_preedit.isEmpty())
                at += _preeditCursor;
            entry.layout.drawCursor(&painter, QPointF(left, y), at, 1);
        }
        y += entry.height;
    }
    // Keep the layouts of the screen (and of the last page, which the scroll
    // range needs); forget the rest.
    auto const pageLines = static_cast<std::size_t>(bottom / std::max(1, fontMetrics().lineSpacing())) + 2;
    for (auto it = _layouts.begin(); it != _layouts.end();) {
        // Here line is the first one not painted. Two lines on both sides of the screen are kept;
        // adding 2 on the left instead of subtracting it from _topLine avoids wrapping below zero.
        auto const kept = (it->first + 2 >= _topLine && it->first <= line + 2) || it->first + pageLines >= count;
        it = kept ? std::next(it) : _layouts.erase(it);
    }
    // A wider line, or the last lines laid out for the first time: the
    // scroll ranges can be exact now.
    if (_widest > widest || (line >= count && _scrollRangeEstimated)) {
        // Put off until painting is over, because new ranges can change the scroll bars and the
        // viewport. With this as context, the call is dropped if the view is gone by then.
        QTimer::singleShot(0, this, [this] {
            auto const top = _topLine;
            UpdateScrollBars();
            if (_topLine != top)
                viewport()->update();
        });
    }
}

// ---- Events ----

bool TextView::HandlesShortcut(QKeyEvent const* event) const
{
    // Decides which keys the view claims before the window's shortcuts get them. The list has to
    // agree with keyPressEvent: a key missing here could trigger a shortcut elsewhere instead of
    // editing.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::SelectAll))
        return true;
    // Keys of the numeric keypad carry an extra modifier that would spoil the exact comparisons.
    auto const modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Y)
        return true;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Z)
        return true;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Combinations with Alt or Meta are left to the window.
        return (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) == 0;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // Ctrl with Return, Enter or Tab is not claimed, and keyPressEvent inserts nothing for it
        // either.
        return (modifiers & ~Qt::ShiftModifier) == 0;
    default:
        break;
    }
    // Typing: a Ctrl key is a shortcut unless it is AltGr (Ctrl+Alt).
    bool const control = modifiers & Qt::ControlModifier;
    bool const alt = modifiers & Qt::AltModifier;
    if ((control && !alt) || (modifiers & Qt::MetaModifier))
        return false;
    return IsTypedText(event->text());
}

bool TextView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (HandlesShortcut(key)) {
            // Accepting the override makes Qt send the key as a normal key press instead of
            // running the shortcut.
            key->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && !_readOnly) {
        // Tab types a tab instead of moving the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab is taken. With a modifier, or when the view is read-only, the base
        // class gets the event and may move the focus.
        if (key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    auto const modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool const shift = modifiers & Qt::ShiftModifier;
    bool const control = modifiers & Qt::ControlModifier;
    auto const move = shift ? Move::Extend : Move::Keep;
    auto const size = _document->Size();
    // Accepted up front, since most branches handle the key; those that do not call ignore, which
    // passes it on to the parent.
    event->accept();

    if (event->matches(QKeySequence::SelectAll)) {
        _anchor = 0;
        MoveCaret(size, Move::Extend);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (!_readOnly) {
            Copy();
            ReplaceSelection({}, EditKind::Other);
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (event->matches(QKeySequence::Redo) || (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Y)
        || (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Z)) {
        UndoRedo(true);
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        UndoRedo(false);
        return;
    }

    bool const hasSelection = _caret != _anchor;
    switch (event->key()) {
    case Qt::Key_Left:
        // A plain arrow key collapses the selection to the edge on that side instead of moving a
        // step from the caret.
        if (hasSelection && !shift && !control)
            MoveCaret(SelectionStart(), Move::Keep);
        else
            MoveCaret(PreviousCursor(_caret, control), move);
        return;
    case Qt::Key_Right:
        if (hasSelection && !shift && !control)
            MoveCaret(SelectionStart() + SelectionLength(), Move::Keep);
        else
            MoveCaret(NextCursor(_caret, control), move);
        return;
    case Qt::Key_Up:
        // The last argument keeps the column that RowMove has just stored; without it, each step
        // would take its column from the row before.
        MoveCaret(RowMove(_caret, -1), move, true);
        return;
    case Qt::Key_Down:
        MoveCaret(RowMove(_caret, 1), move, true);
        return;
    case Qt::Key_Home:
        MoveCaret(control ? 0 : RowStart(_caret), move);
        return;
    case Qt::Key_End:
        MoveCaret(control ? size : RowEnd(_caret), move);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // One row less than a page, so a row of the old page stays in sight.
        int const rows = std::max(1, verticalScrollBar()->pageStep() - 1);
        auto const target = RowMove(_caret, event->key() == Qt::Key_PageUp ? -rows : rows);
        // The page moves with the caret.
        auto const from = static_cast<std::ptrdiff_t>(_lines.Of(_caret));
        auto const to = static_cast<std::ptrdiff_t>(_lines.Of(target));
        // The top moves by as many display lines as the caret: with the top at 100 and the caret
        // going from 110 to 139, the top becomes 129. The caret thus keeps its place on the screen
        // unless the bar's range ends first.
        auto const top = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(_topLine) + to - from, 0,
            verticalScrollBar()->maximum());
        _topLine = static_cast<std::size_t>(top);
        _settingScroll = true;
        verticalScrollBar()->setValue(static_cast<int>(top));
        _settingScroll = false;
        // Called after the top was moved, so the visibility check starts from the new page and has
        // little or nothing to correct.
        MoveCaret(target, move, true);
        return;
    }
    default:
        break;
    }

    if (_readOnly) {
        // Keys that would have edited the text are swallowed without effect; others go to the
        // parent, so dialogs still get keys such as Escape.
        if (!IsTypedText(event->text()) && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete
            && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (hasSelection)
            ReplaceSelection({}, EditKind::Other);
        else
            EraseRange(PreviousCursor(_caret, control), _caret);
        return;
    case Qt::Key_Delete:
        if (hasSelection)
            ReplaceSelection({}, EditKind::Other);
        else
            EraseRange(_caret, NextCursor(_caret, control));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!control) {
            // Line breaks and tabs count as typing, so they join the words around them in one undo
            // step.
            ReplaceSelection("\n", EditKind::Typing);
            return;
        }
        break;
    case Qt::Key_Tab:
        if (!control) {
            ReplaceSelection("\t", EditKind::Typing);
            return;
        }
        break;
    default:
        break;
    }
    bool const alt = modifiers & Qt::AltModifier;
    // The same rule as in HandlesShortcut: Ctrl together with Alt is AltGr and may type a
    // character, while Ctrl alone may not.
    if (((control && !alt) || (modifiers & Qt::MetaModifier)) || !IsTypedText(event->text())) {
        event->ignore();
        return;
    }
    auto const bytes = event->text().toUtf8();
    ReplaceSelection(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), EditKind::Typing);
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    auto const position = PositionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // With Shift held, the click extends the selection from the existing anchor.
        MoveCaret(position, (event->modifiers() & Qt::ShiftModifier) ? Move::Extend : Move::Keep);
        _dragging = true;
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !_readOnly) {
        // Clears the selection and goes to the click, so the primary selection is inserted there
        // and replaces nothing.
        MoveCaret(position, Move::Keep);
        auto const bytes = QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8();
        ReplaceSelection(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), EditKind::Other);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    auto point = event->position().toPoint();
    // Dragging past the edge scrolls a line at a time.
    if (point.y() >= viewport()->height() && static_cast<int>(_topLine) < verticalScrollBar()->maximum()) {
        verticalScrollBar()->setValue(static_cast<int>(_topLine) + 1);
        // Setting the bar has already moved _topLine through scrollContentsBy. The point is pulled
        // back inside, so the position is looked up on the last visible row and not far below.
        point.setY(viewport()->height() - 1);
    } else if (point.y() < 0 && _topLine > 0) {
        verticalScrollBar()->setValue(static_cast<int>(_topLine) - 1);
    }
    MoveCaret(PositionAt(point), Move::Extend);
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _dragging = false;
    auto* clipboard = QGuiApplication::clipboard();
    // Filled once at the end of the drag, not at each move, because it converts the whole
    // selection.
    if (clipboard->supportsSelection() && SelectionLength() > 0 && SelectionLength() <= PrimarySelectionLimit) {
        auto const bytes = SelectedText();
        clipboard->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())), QClipboard::Selection);
    }
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Does not start a drag, so moving the mouse before the release leaves the selected word
    // alone.
    SelectWordAt(PositionAt(event->position().toPoint()));
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    // The entries of Qt's own text widgets, with Qt's translations of them.
    auto text = [](char const* source) { return QCoreApplication::translate("QWidgetTextControl", source); };
    QMenu menu(this);
    bool const editable = !_readOnly;
    bool const selected = SelectionLength() > 0;
    // The entries call the same methods as the keys, so both ways behave alike, undo steps
    // included.
    menu.addAction(text("&Undo"), QKeySequence::Undo, this, [this] { UndoRedo(false); })
        ->setEnabled(editable && _document->CanUndo());
    menu.addAction(text("&Redo"), QKeySequence::Redo, this, [this] { UndoRedo(true); })
        ->setEnabled(editable && _document->CanRedo());
    menu.addSeparator();
    // Copying must come first, since the replacement removes the selected text.
    menu.addAction(text("Cu&t"), QKeySequence::Cut, this, [this] {
            Copy();
            ReplaceSelection({}, EditKind::Other);
        })->setEnabled(editable && selected);
    menu.addAction(text("&Copy"), QKeySequence::Copy, this, [this] { Copy(); })->setEnabled(selected);
    menu.addAction(text("&Paste"), QKeySequence::Paste, this, [this] { Paste(); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(text("Delete"), this, [this] { ReplaceSelection({}, EditKind::Other); })->setEnabled(editable && selected);
    menu.addSeparator();
    menu.addAction(text("Select All"), QKeySequence::SelectAll, this, [this] {
            _anchor = 0;
            MoveCaret(_document->Size(), Move::Extend);
        })->setEnabled(!_document->Empty());
    menu.exec(event->globalPos());
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Needs the focus to be set already, as the timer is started only while the view has it.
    RestartBlink();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    _blink.stop();
    _caretOn = false;
    // Typing after the focus returns begins a new undo step.
    _document->CloseUndoStep();
    viewport()->update();
}

void TextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Row heights, widths and breaks all depend on the font, so every measure is dropped.
        // Colours are passed in while painting, which is why a new palette needs just a repaint.
        _widest = 0;
        ClearLayouts();
        UpdateScrollBars();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    if (_readOnly) {
        event->ignore();
        return;
    }
    auto const line = _lines.Of(_caret);
    // The cached layout still shows the old composition. Both it and _preedit go before Layout is
    // called below, so the indexes there refer to document text alone.
    _layouts.erase(line);
    _preedit.clear();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            // The replaced range counts UTF-16 units from the caret, within its line.
            auto const start = _lines.Start(line);
            auto const& bytes = Layout(line).bytes;
            int const length = static_cast<int>(Layout(line).layout.text().size());
            int const at = Utf16Index(bytes, _caret - start);
            // With the caret at 5, a start of -3 and a length of 3 select units 2 to 5. Both ends
            // are held inside the display line, so a request reaching beyond it is cut short.
            int const from = std::clamp(at + event->replacementStart(), 0, length);
            int const to = std::clamp(from + event->replacementLength(), 0, length);
            _anchor = start + ByteIndex(bytes, from);
            _caret = start + ByteIndex(bytes, to);
        }
        auto const bytes = event->commitString().toUtf8();
        // A replacement without new text is a deletion and not typing, so it becomes a separate
        // step.
        if (bytes.isEmpty())
            ReplaceSelection({}, EditKind::Other);
        else
            ReplaceSelection(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), EditKind::Typing);
    }
    // Set after the commit, so that the new composition belongs to the caret's new place.
    _preedit = event->preeditString();
    // The cursor stands at the end of the composition unless an attribute names another place.
    _preeditCursor = static_cast<int>(_preedit.size());
    for (auto const& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            _preeditCursor = attribute.start;
    // The edit above may have laid this line out again without the new preedit, and the caret may
    // be on another line now.
    _layouts.erase(_lines.Of(_caret));
    viewport()->update();
    event->accept();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Layout fills the cache and so is not const; the query does not change the text or the
    // selection.
    auto* self = const_cast<TextView*>(this);
    auto const line = _lines.Of(_caret);
    auto const start = _lines.Start(line);
    switch (query) {
    case Qt::ImEnabled:
        return !_readOnly;
    case Qt::ImCursorRectangle:
        return self->CaretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
        return Utf16Index(self->Layout(line).bytes, _caret - start);
    case Qt::ImAnchorPosition: {
        auto const& bytes = self->Layout(line).bytes;
        // Positions are UTF-16 indexes in the caret's display line, the same text that the
        // surrounding text query returns. An anchor outside it has no such index, so the caret's
        // is given, which reads as no selection.
        if (_anchor < start || _anchor > start + bytes.size())
            return Utf16Index(bytes, _caret - start);
        return Utf16Index(bytes, _anchor - start);
    }
    case Qt::ImSurroundingText: {
        auto const& bytes = self->Layout(line).bytes;
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    case Qt::ImCurrentSelection: {
        // Very large selections are reported as empty rather than converted on each query.
        if (SelectionLength() > PrimarySelectionLimit)
            return QString();
        auto const bytes = SelectedText();
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextView::dragEnterEvent(QDragEnterEvent* event)
{
    // The handler is asked again on each drag event, so its answer may change while the drag goes
    // on.
    if (_dropAccepts && _dropAccepts() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TextView::dragMoveEvent(QDragMoveEvent* event)
{
    if (_dropAccepts && _dropAccepts() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TextView::dropEvent(QDropEvent* event)
{
    if (!_dropAccepts || !_drop || !_dropAccepts() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The view does not insert the dropped text itself: the handler gets it as UTF-8 and its
    // result decides whether the drop counts as accepted.
    if (_drop(event->mimeData()->text().toStdString()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TextView::SelectionMaybeChanged()
{
    // Callers may call this after any step that could have moved the caret; the signal is sent
    // only if the pair differs from the one last reported.
    if (_caret == _reportedCaret && _anchor == _reportedAnchor)
        return;
    // Stored before the signal, so a receiver that changes the selection is compared with the
    // current values and does not cause a repeat.
    _reportedCaret = _caret;
    _reportedAnchor = _anchor;
    emit SelectionChanged();
}

} // namespace desktop::textview
