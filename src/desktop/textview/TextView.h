#pragma once

#include "DisplayLines.h"
#include "PieceTable.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QTextLayout;

namespace desktop::textview {

enum class WrapMode { NoWrap, Wrap, WrapWholeWords };

// A plain-text editor for large documents. The text lives in a PieceTable;
// only the lines on screen are laid out (one QTextLayout per logical line,
// kept while the line stays in view; a very long line is laid out in
// segments, see DisplayLines). The vertical scroll bar counts those lines:
// its value is the line shown at the top. Positions in the API are
// UTF-8 byte offsets; the caret moves by grapheme, as QTextLayout's cursor
// positions allow. User-interface thread only.
class TextView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    // Shows the buffer (null = empty) without copying it: the undo history
    // is cleared and the caret goes to the start.
    void SetText(std::shared_ptr<std::string const> text);
    std::string Text() const { return _document->Text(); }
    bool TextEquals(std::string_view text) const { return _document->TextEquals(text); }
    // The store itself, shared: a reader of the text may outlive the widget.
    std::shared_ptr<PieceTable const> Document() const { return _document; }

    std::size_t SelectionStart() const { return std::min(_anchor, _caret); }
    std::size_t SelectionLength() const { return std::max(_anchor, _caret) - SelectionStart(); }
    std::size_t CaretPosition() const { return _caret; }
    std::string SelectedText() const { return _document->Range(SelectionStart(), SelectionLength()); }
    // Selects bytes [start, start + length), clamped to the text; the caret
    // goes to the end of the range.
    void SetSelection(std::size_t start, std::size_t length);

    WrapMode Wrapping() const { return _wrap; }
    void SetWrapMode(WrapMode mode);
    bool IsReadOnly() const { return _readOnly; }
    void SetReadOnly(bool readOnly);
    QString PlaceholderText() const { return _placeholder; }
    void SetPlaceholderText(QString text);

    // Drops: `accepts` says whether a text may be dropped now, `drop` takes
    // it and says whether it was taken. Without them the view takes no drop.
    void SetDropHandlers(std::function<bool()> accepts, std::function<bool(std::string const&)> drop);

    // Display lines: text lines, a very long one cut into segments.
    std::size_t TopLine() const { return _topLine; }
    std::size_t DisplayLineCount() const { return _lines.Count(); }
    // The screen rows the display line takes at the current width.
    int RowCount(std::size_t line);
    QRect CaretRect();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // After each edit by the user (typing, paste, cut, undo ...); the text is
    // read through Text() by whoever needs it.
    void TextEdited();
    void SelectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct LineLayout;
    enum class Move { Keep, Extend };

    LineLayout& Layout(std::size_t line);
    void ClearLayouts();
    // After an edit that replaced old lines [first, last] by [first, first + (last - first) + delta].
    void ShiftLayouts(std::size_t first, std::size_t last, std::ptrdiff_t delta);
    int LineHeight(std::size_t line) { return static_cast<int>(std::ceil(LineHeightF(line))); }
    qreal LineHeightF(std::size_t line);
    // The y of the line's top in the viewport, when it is on screen.
    std::optional<qreal> LineTop(std::size_t line);
    qreal TextLeft() const;
    std::size_t PositionAt(QPoint point);

    std::size_t NextCursor(std::size_t position, bool word);
    std::size_t PreviousCursor(std::size_t position, bool word);
    // The position one screen row up or down at the remembered x.
    std::size_t RowMove(std::size_t position, int rows);
    std::size_t RowStart(std::size_t position);
    std::size_t RowEnd(std::size_t position);
    void MoveCaret(std::size_t position, Move move, bool keepColumn = false);
    void SelectWordAt(std::size_t position);

    bool HandlesShortcut(QKeyEvent const* event) const;
    void ReplaceSelection(std::string_view text, EditKind kind);
    void EraseRange(std::size_t start, std::size_t end);
    void AfterEdit(std::size_t firstLine, std::size_t oldLastLine, std::size_t newLastLine);
    void Copy() const;
    void Paste();
    void UndoRedo(bool redo);

    void UpdateScrollBars();
    void EnsureCaretVisible();
    void RestartBlink();
    void SelectionMaybeChanged();

    std::shared_ptr<PieceTable> _document;
    DisplayLines _lines;
    std::map<std::size_t, std::unique_ptr<LineLayout>> _layouts;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    std::size_t _reportedCaret = 0;
    std::size_t _reportedAnchor = 0;
    std::optional<qreal> _preferredX;
    std::size_t _topLine = 0;
    qreal _widest = 0;
    WrapMode _wrap = WrapMode::NoWrap;
    bool _readOnly = false;
    QString _placeholder;
    QString _preedit;
    int _preeditCursor = 0;
    bool _caretOn = false;
    bool _dragging = false;
    bool _settingScroll = false;
    bool _scrollRangeEstimated = false; // lines of the last page counted one row each
    QTimer _blink;
    std::function<bool()> _dropAccepts;
    std::function<bool(std::string const&)> _drop;
};

} // namespace desktop::textview
