#pragma once

// A one-line entry field that stays quick at any length of text. It keeps the text, the cursor,
// the selection and the undo history itself and lays out only the stretch around what it shows:
// a QLineEdit lays out, shapes and draws its whole line, and measures it once more, on every key,
// which at a few megabytes of pasted text takes seconds a key and hundreds of megabytes.
//
// Its API follows QLineEdit's names and meanings, so that what a user or a test does with one
// does the same with the other. The line itself, and the rules of editing it, are a LineModel's;
// the field shows it and turns keys, clicks and an input method into its changes.

#include "vcl/qt/entry/LineModel.h"

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>

class QMenu;

namespace vcl::qt {

class EntryField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
    Q_PROPERTY(QString selectedText READ selectedText)
    Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
    Q_PROPERTY(bool redoAvailable READ isRedoAvailable)

public:
    explicit EntryField(QWidget* parent = nullptr);
    ~EntryField() override;

    QString text() const { return line_.text(); }
    /// Replaces the whole text as one assignment: no undo step, the history cleared, the cursor
    /// at the end and nothing selected.
    void setText(const QString& text);
    void clear();

    int cursorPosition() const { return line_.cursor(); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return line_.hasSelection(); }
    QString selectedText() const;
    /// The first selected position, or -1 with nothing selected.
    int selectionStart() const;
    int selectionEnd() const;
    int selectionLength() const;
    /// Selects `length` characters from `start`, the cursor ending at start + length; a negative
    /// length selects backwards.
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    void home(bool mark);
    void end(bool mark);

    /// Replaces the selection, or inserts at the cursor, as typing or a paste would: one undo
    /// step and one change.
    void insert(const QString& text);
    /// Replaces the characters from `start` to `end` with `with` as a user's edit would; the
    /// cursor ends after the new text.
    void replace(int start, int end, const QString& with);
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    /// Where the cursor is drawn, in the field's coordinates.
    QRect cursorRect() const;
    /// The cell of the character at `position`, in the field's coordinates; empty for a character
    /// too far from the shown stretch to have been laid out.
    QRect characterRect(int position) const;
    /// The cursor position nearest to `point`, in the field's coordinates.
    int positionAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// After every change of the text, whoever made it.
    void textChanged(const QString& text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Shown;
    // Where the text stood on the screen before a change.
    struct Anchoring {
        qreal keepX = 0;    // where the change's position was drawn, in the contents
        int oldLeft = 0;    // the laid-out stretch's left edge, in the contents
        bool whole = false; // whether the stretch was the whole text
    };
    using Typing = LineModel::Typing;

    /// The one way the text changes; the cursor and the selection end after `with` unless given.
    void edit(int start, int end, const QString& with, Typing typing, int anchorAfter = -1,
              int cursorAfter = -1);
    /// Before a change of the text at `position`: drops what the input method composes, and notes
    /// where the text stands on the screen.
    Anchoring beforeChange(int position);
    /// After it: what shows follows, and whoever listens hears of it.
    void afterChange(const Anchoring& anchoring, const LineModel::Change& change);
    void keepInView(const Anchoring& anchoring, const LineModel::Change& change);
    void tellChange(const LineModel::Change& change);
    void moveTo(int position, bool mark);
    /// Asks the input method to commit what it composes, and drops what it leaves; returns by
    /// how many characters the text grew.
    int commitPreedit();
    void select(int anchor, int cursor);
    bool keyMoves(QKeyEvent* event);
    bool keyEdits(QKeyEvent* event);
    void pasteFrom(int mode);
    /// Whether a click falls on what an input method composes, which makes it the method's.
    bool clickComposing(QMouseEvent* event);
    void toPrimarySelection() const;
    void keepPrimary(const QString& removed, const QByteArray& utf8) const;
    void selectWordAt(int position);

    QRect textRect() const; // where the text goes, inside the frame and its margins
    const QTextLayout& layout() const;
    int shownLeft() const; // where the laid-out stretch begins, in the field's coordinates
    int textTop() const;   // the top of the line of text
    int xOf(int position) const;
    // The field scrolls as a line edit does, when it is next drawn or asked where it shows
    // something: changes and moves in between scroll from where it was last shown.
    void scrollLater();
    void settleScroll() const;
    void scrollToCursor() const;
    void invalidateLayout();
    void restartBlink();
    QMenu* createContextMenu();

    LineModel line_;
    // How what an input method composes at the cursor is drawn, as it asks.
    bool preeditCursorShown_ = true;
    QList<QTextLayout::FormatRange> preeditFormats_; // from its start
    mutable std::unique_ptr<Shown> shown_;
    // The character whose left edge is drawn at scrollX_ in the contents; what is shown hangs
    // from it, so that an edit after it leaves the text before it where it was.
    mutable int scrollAnchor_ = 0;
    mutable qreal scrollX_ = 0;
    mutable bool scrollPending_ = false;
    bool cursorOn_ = true;
    bool selecting_ = false;
    QPoint tripleClickAt_;
    QBasicTimer blink_, tripleClick_;
};

} // namespace vcl::qt
