#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::textview {

// How an edit joins the undo history: typing at the end of the previous typing
// extends that step; everything else is a step of its own.
enum class EditKind { Typing, Other };

// The text of the view as pieces of two buffers: the original, shared and
// never copied, and an append-only buffer for what was typed or pasted. All
// positions are UTF-8 byte offsets. Lines end at "\n", "\r\n" or a lone "\r";
// each buffer keeps the sorted offsets of its line ends (the last byte of
// each break), so an edit only touches the pieces it changes and the line
// index over pieces is rebuilt from per-piece counts, never by a rescan.
// No Qt here: the store is plain C++ and tested on its own.
class PieceTable {
public:
    PieceTable();

    // Replaces the text by the buffer (null = empty) without copying it and
    // clears the undo history: one scan for line ends.
    void SetText(std::shared_ptr<std::string const> text);

    std::size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }
    std::string Text() const;
    bool TextEquals(std::string_view text) const;
    // The bytes [start, start + length), clamped to the text.
    std::string Range(std::size_t start, std::size_t length) const;
    // The byte at the offset; 0 past the end.
    char At(std::size_t offset) const;

    // Lines: at least one; a text that ends with a break has an empty last line.
    std::size_t LineCount() const { return _breakTotal + 1; }
    std::size_t LineStart(std::size_t line) const;
    // The end of the line's content, before its break.
    std::size_t LineEnd(std::size_t line) const;
    std::size_t LineOf(std::size_t offset) const;
    // The line's bytes without the break.
    std::string Line(std::size_t line) const;
    // The lines whose content is longer than `length` bytes, in order. One
    // pass over the line index while the text is one piece (after SetText).
    std::vector<std::size_t> LinesLongerThan(std::size_t length) const;

    // Edits; offsets and lengths are clamped to the text. They return the
    // offset just after the inserted text.
    std::size_t Insert(std::size_t offset, std::string_view text, EditKind kind = EditKind::Other);
    void Erase(std::size_t offset, std::size_t length);
    std::size_t Replace(std::size_t offset, std::size_t length, std::string_view text, EditKind kind = EditKind::Other);

    // Ends the current typing step, so the next typing is a step of its own
    // (the caret moved, the view lost the focus).
    void CloseUndoStep() { _stepOpen = false; }
    bool CanUndo() const { return _undone < _steps.size(); }
    bool CanRedo() const { return _undone > 0; }
    // Undoes or redoes one step; the range the step's text now covers (the
    // restored text for undo, the redone text for redo) goes to start and
    // length. False when there is nothing to undo or redo.
    // `replaced`, when given, gets the length of the text the step took out.
    bool Undo(std::size_t& start, std::size_t& length, std::size_t* replaced = nullptr);
    bool Redo(std::size_t& start, std::size_t& length, std::size_t* replaced = nullptr);

    // The number of pieces, for tests of coalescing.
    std::size_t PieceCount() const { return _pieces.size(); }

private:
    enum class Source : std::uint8_t { Original, Added };
    struct Piece {
        Source source;
        std::size_t start;
        std::size_t length;
    };
    struct Step {
        std::size_t offset;
        std::vector<Piece> removed;
        std::vector<Piece> inserted;
        std::size_t removedLength;
        std::size_t insertedLength;
        EditKind kind;
    };

    std::string_view Buffer(Source source) const;
    std::vector<std::uint64_t> const& Breaks(Source source) const;
    // Replaces [offset, offset + length) by the pieces; returns the pieces taken out.
    std::vector<Piece> Splice(std::size_t offset, std::size_t length, std::vector<Piece> const& pieces);
    // Splits the piece holding the offset so a piece starts there; returns its index.
    std::size_t SplitAt(std::size_t offset);
    void Reindex();
    std::size_t PieceBreaks(std::size_t index) const;
    std::size_t PieceAt(std::size_t offset) const;
    void Record(Step step);

    std::shared_ptr<std::string const> _original;
    std::string _added;
    std::vector<std::uint64_t> _originalBreaks;
    std::vector<std::uint64_t> _addedBreaks;
    std::vector<Piece> _pieces;
    // Per piece: the text offset where it starts and the breaks before it.
    std::vector<std::size_t> _pieceStarts;
    std::vector<std::size_t> _breaksBefore;
    std::size_t _size = 0;
    std::size_t _breakTotal = 0;

    std::vector<Step> _steps;
    std::size_t _undone = 0; // steps at the end of _steps that are undone
    bool _stepOpen = false;
};

} // namespace desktop::textview
