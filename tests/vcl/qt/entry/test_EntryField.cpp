// The entry field against QLineEdit. A user who has typed, clicked and pasted into QLineEdits for
// years must not notice which of the two is in the window: every case here plays the same keys,
// clicks, drops and clipboard actions on one of each, set up alike, and compares what each step
// leaves (text, cursor, selection, undo state, clipboard, where the cursor is drawn) and what it
// sets off on the way (the changes, which keys the field took and which it left to its window,
// what an input method is told).
//
// Where the field means to differ (megabytes of text, which a QLineEdit takes seconds a key over;
// a few of QLineEdit's slips), the case is written for it alone.
#include "FieldPair.h"

#include <QTextLayout>

#include <cmath>

using namespace entrytest;

namespace {

// Builds the whole table afresh on each call. actsAsALineEdit_data() hands out only a case's
// index, and actsAsALineEdit() calls this again to get the case by that index, so the list must
// come out in the same order and length each time. Nothing here may depend on the state of the
// fields or the clipboard. A case's name becomes its row's name in the test report, and
// desktopOnly() picks cases out by it.
std::vector<Case> comparedCases() {
    using M = Qt::KeyboardModifier;
    const auto shift = M::ShiftModifier;
    // Spelled out where a row has to give the key a text as well, which is the argument after the
    // modifiers: key(Qt::Key_Space, none, " ") is the space bar pressed alone and carrying a
    // blank.
    const auto none = Qt::KeyboardModifiers();
    // A row reads: name, text to start with, position, selection length, clipboard, steps. The
    // position counts UTF-16 units, so 3 in "a" + emoji + "b" stands after the emoji, which takes
    // two. A negative length selects backwards: "abcdef" with 4 and -3 selects "bcd" with the
    // cursor at 1, and typing "z" leaves "azef". The rows with -1 for the position begin where
    // setting the text leaves the cursor, at the end. State is compared after each step, so a row
    // with many steps checks each one on the way, not only the last.
    return {
        // Typing.
        {"typing into an empty field", "", -1, 0, {}, {type("hello world"), type("!")}},
        {"typing in the middle", "abcdef", 3, 0, {}, {type("XY"), type("z")}},
        {"typing over a selection", "abcdef", 1, 3, {}, {type("z"), type("q")}},
        {"typing over a backward selection", "abcdef", 4, -3, {}, {type("z")}},
        {"typing Latin-1 and Cyrillic",
         "",
         -1,
         0,
         {},
         {type(u"héllo ñ ß Ü"_qs), type(u" Привет"_qs)}},
        {"typing a character outside the BMP", "ab", 1, 0, {}, {type(emoji), type(party)}},
        {"typing a combining mark after its letter",
         "ab",
         1,
         0,
         {},
         {type("e"), type(u"\u0301"_qs), key(Qt::Key_Left), key(Qt::Key_Right)}},
        {"typing a space and a digit", "a", -1, 0, {}, {key(Qt::Key_Space, none, " "), type("7")}},
        {"an input method's text",
         "ab",
         1,
         0,
         {},
         {inputMethod(u"ä"_qs), inputMethod(u"日本語"_qs)}},
        {"an input method composing, then committing",
         "ab",
         1,
         0,
         {},
         {inputMethod({}, u"に"_qs), inputMethod({}, u"にほ"_qs), inputMethod(u"日本"_qs)}},
        {"an input method's text over a selection", "abcdef", 1, 2, {}, {inputMethod(u"ü"_qs)}},

        // Removing.
        {"backspace", "abc", -1, 0, {}, {key(Qt::Key_Backspace), key(Qt::Key_Backspace)}},
        {"backspace at the start and delete at the end do nothing",
         "abc",
         0,
         0,
         {},
         {key(Qt::Key_Backspace), key(Qt::Key_End), key(Qt::Key_Delete)}},
        {"backspace removes a surrogate pair whole",
         "a" + emoji + "b",
         3,
         0,
         {},
         {key(Qt::Key_Backspace), key(Qt::Key_Backspace)}},
        {"backspace after a combining mark",
         "a" + eAcute + "b",
         3,
         0,
         {},
         {key(Qt::Key_Backspace)}},
        {"backspace after a flag", "a" + flag + "b", 5, 0, {}, {key(Qt::Key_Backspace)}},
        {"delete removes a surrogate pair whole",
         "a" + emoji + "b",
         1,
         0,
         {},
         {key(Qt::Key_Delete)}},
        {"delete removes a letter with its mark",
         "a" + eAcute + "b",
         1,
         0,
         {},
         {key(Qt::Key_Delete)}},
        {"delete removes a flag whole", "a" + flag + "b", 1, 0, {}, {key(Qt::Key_Delete)}},
        {"backspace and delete remove the selection",
         "abcdefgh",
         1,
         3,
         {},
         {key(Qt::Key_Backspace), key(Qt::Key_Right), key(Qt::Key_Right, shift),
          key(Qt::Key_Delete)}},

        // Moving and selecting.
        {"arrows step over characters and graphemes",
         "ab" + emoji + eAcute + flag + "c",
         0,
         0,
         {},
         {key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Right),
          key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Left),
          key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left)}},
        {"arrows end a selection",
         "abcdefgh",
         2,
         3,
         {},
         {key(Qt::Key_Left), key(Qt::Key_Right, shift), key(Qt::Key_Right, shift),
          key(Qt::Key_Right)}},
        {"arrows end a backward selection", "abcdefgh", 6, -3, {}, {key(Qt::Key_Right)}},
        {"shift and arrows select across the anchor",
         "abcdef",
         2,
         0,
         {},
         {key(Qt::Key_Right, shift), key(Qt::Key_Right, shift), key(Qt::Key_Left, shift),
          key(Qt::Key_Left, shift), key(Qt::Key_Left, shift), key(Qt::Key_Left, shift),
          key(Qt::Key_Left, shift)}},
        {"shift and arrows select graphemes",
         "a" + emoji + eAcute + "b",
         0,
         0,
         {},
         {key(Qt::Key_Right, shift), key(Qt::Key_Right, shift), key(Qt::Key_Right, shift),
          key(Qt::Key_Left, shift)}},
        {"arrows in right-to-left text",
         u"ab שלום עולם cd"_qs,
         0,
         0,
         {},
         {key(Qt::Key_End), key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left),
          key(Qt::Key_Left), ctrl(Qt::Key_Left), ctrl(Qt::Key_Left), key(Qt::Key_Right, shift),
          key(Qt::Key_Right, shift), ctrl(Qt::Key_Right, shift), key(Qt::Key_Home),
          key(Qt::Key_End, shift)}},
        {"held backspace", "abcdef", -1, 0, {}, {repeated(Qt::Key_Backspace, 4), ctrl(Qt::Key_Z)}},
        {"up and down", "abcdef", 3, 0, {}, {key(Qt::Key_Up), key(Qt::Key_Down)}},
        {"home and end", "abc def", 3, 0, {}, {key(Qt::Key_Home), key(Qt::Key_End)}},
        {"shift with home and end",
         "abc def",
         3,
         0,
         {},
         {key(Qt::Key_Home, shift), key(Qt::Key_End, shift), key(Qt::Key_Home)}},
        {"ctrl with home and end",
         "abc def",
         3,
         0,
         {},
         {ctrl(Qt::Key_Home), ctrl(Qt::Key_End), ctrl(Qt::Key_Home, shift)}},
        {"home and end end a selection",
         "abcdefgh",
         2,
         3,
         {},
         {key(Qt::Key_End), key(Qt::Key_Home)}},
        {"select all", "abc def", 2, 0, {}, {ctrl(Qt::Key_A), type("x")}},

        // Words.
        {"ctrl and arrows move by words",
         "alpha beta, gamma-delta  x.y",
         0,
         0,
         {},
         {ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right),
          ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right),
          ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left),
          ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left),
          ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left),  ctrl(Qt::Key_Left)}},
        {"ctrl and arrows from inside a word",
         "alpha beta gamma",
         8,
         0,
         {},
         {ctrl(Qt::Key_Left), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right)}},
        {"ctrl and arrows over other scripts",
         u"привет мир 日本語のテキスト "_qs + emoji + " end",
         0,
         0,
         {},
         {ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Right),
          ctrl(Qt::Key_Right), ctrl(Qt::Key_Left), ctrl(Qt::Key_Left)}},
        {"ctrl and arrows end a selection",
         "alpha beta gamma",
         7,
         2,
         {},
         {ctrl(Qt::Key_Right), key(Qt::Key_Left, shift), key(Qt::Key_Left, shift),
          ctrl(Qt::Key_Left)}},
        {"ctrl, shift and arrows select by words",
         "alpha beta, gamma",
         0,
         0,
         {},
         {ctrl(Qt::Key_Right, shift), ctrl(Qt::Key_Right, shift), ctrl(Qt::Key_Right, shift),
          ctrl(Qt::Key_Left, shift), ctrl(Qt::Key_Left, shift), ctrl(Qt::Key_Left, shift)}},
        {"ctrl and backspace remove words",
         "alpha beta, gamma",
         -1,
         0,
         {},
         {ctrl(Qt::Key_Backspace), ctrl(Qt::Key_Backspace), ctrl(Qt::Key_Backspace),
          ctrl(Qt::Key_Backspace), ctrl(Qt::Key_Backspace)}},
        {"ctrl and backspace from inside a word",
         "alpha beta",
         8,
         0,
         {},
         {ctrl(Qt::Key_Backspace)}},
        {"ctrl and delete remove words",
         "alpha beta, gamma",
         0,
         0,
         {},
         {ctrl(Qt::Key_Delete), ctrl(Qt::Key_Delete), ctrl(Qt::Key_Delete), ctrl(Qt::Key_Delete),
          ctrl(Qt::Key_Delete)}},
        {"ctrl and delete from inside a word", "alpha beta", 2, 0, {}, {ctrl(Qt::Key_Delete)}},
        {"word removal undone",
         "alpha beta",
         -1,
         0,
         {},
         {ctrl(Qt::Key_Backspace), ctrl(Qt::Key_Z)}},

        // The clipboard.
        {"copy", "abcdef", 1, 3, "old", {ctrl(Qt::Key_C), type("z")}},
        {"copy by ctrl and insert", "abcdef", 5, -2, "old", {ctrl(Qt::Key_Insert)}},
        {"copy with nothing selected", "abcdef", 2, 0, "old", {ctrl(Qt::Key_C)}},
        {"cut", "abcdef", 1, 3, "old", {ctrl(Qt::Key_X), ctrl(Qt::Key_Z)}},
        {"cut by shift and delete", "abcdef", 1, 3, "old", {key(Qt::Key_Delete, shift)}},
        {"cut with nothing selected", "abcdef", 2, 0, "old", {ctrl(Qt::Key_X)}},
        {"shift and delete with nothing selected",
         "abcdef",
         2,
         0,
         "old",
         {key(Qt::Key_Delete, shift)}},
        {"paste", "abcdef", 2, 0, "XYZ", {ctrl(Qt::Key_V), ctrl(Qt::Key_V)}},
        {"paste by shift and insert", "abcdef", 2, 0, "XYZ", {key(Qt::Key_Insert, shift)}},
        {"paste over a selection", "abcdef", 1, 3, "XYZ", {ctrl(Qt::Key_V), ctrl(Qt::Key_Z)}},
        {"paste of an empty clipboard", "abcdef", 2, 0, "", {ctrl(Qt::Key_V)}},
        {"paste of an empty clipboard over a selection", "abcdef", 1, 3, "", {ctrl(Qt::Key_V)}},
        {"paste of lines", "ab", 1, 0, "0xFF8000AA\n", {ctrl(Qt::Key_V)}},
        {"paste of lines and tabs", "ab", 1, 0, "one\ttwo\r\nthree\n", {ctrl(Qt::Key_V)}},
        {"paste of a surrogate pair and a mark", "ab", 1, 0, emoji + eAcute, {ctrl(Qt::Key_V)}},
        {"cut and paste elsewhere",
         "alpha beta",
         0,
         6,
         {},
         {ctrl(Qt::Key_X), key(Qt::Key_End), key(Qt::Key_Space, none, " "), ctrl(Qt::Key_V)}},
        {"the clipboard through the API",
         "abcdef",
         1,
         2,
         "old",
         {call("copy()", [](Field& f) { f.copy(); }), call("cut()", [](Field& f) { f.cut(); }),
          call("paste()", [](Field& f) { f.paste(); }),
          call("paste()", [](Field& f) { f.paste(); })}},

        // Undo and redo.
        {"a typed run is undone in one step",
         "",
         -1,
         0,
         {},
         {type("abc"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z, shift), ctrl(Qt::Key_Z), ctrl(Qt::Key_Y)}},
        {"a move of the cursor ends a run",
         "",
         -1,
         0,
         {},
         {type("ab"), key(Qt::Key_Left), type("c"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z),
          ctrl(Qt::Key_Z), ctrl(Qt::Key_Y), ctrl(Qt::Key_Y)}},
        {"a run of backspaces",
         "abcdef",
         -1,
         0,
         {},
         {key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(Qt::Key_Backspace), ctrl(Qt::Key_Z),
          ctrl(Qt::Key_Y)}},
        {"a run of deletes",
         "abcdef",
         1,
         0,
         {},
         {key(Qt::Key_Delete), key(Qt::Key_Delete), key(Qt::Key_Delete), ctrl(Qt::Key_Z)}},
        {"typing then backspace then typing",
         "",
         -1,
         0,
         {},
         {type("abc"), key(Qt::Key_Backspace), type("d"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z),
          ctrl(Qt::Key_Z), ctrl(Qt::Key_Z)}},
        {"typing over a selection is undone",
         "abcdef",
         1,
         3,
         {},
         {type("xy"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z), ctrl(Qt::Key_Y)}},
        {"a paste between typing",
         "",
         -1,
         0,
         "PASTE",
         {type("ab"), ctrl(Qt::Key_V), type("cd"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z),
          ctrl(Qt::Key_Z)}},
        {"a new edit drops what could be redone",
         "",
         -1,
         0,
         {},
         {type("ab"), ctrl(Qt::Key_Z), type("c"), ctrl(Qt::Key_Y), ctrl(Qt::Key_Z)}},
        {"undo with nothing done",
         "start",
         2,
         0,
         {},
         {ctrl(Qt::Key_Z), ctrl(Qt::Key_Y), ctrl(Qt::Key_Z, shift)}},
        {"undo restores a selection's text at its place",
         "abcdef",
         2,
         2,
         {},
         {key(Qt::Key_Delete), key(Qt::Key_End), ctrl(Qt::Key_Z)}},
        {"undo through the API",
         "abc",
         -1,
         0,
         {},
         {type("de"), call("undo()", [](Field& f) { f.undo(); }),
          call("redo()", [](Field& f) { f.redo(); }), call("clear()", [](Field& f) { f.clear(); }),
          call("undo()", [](Field& f) { f.undo(); })}},
        {"an input method's text is undone",
         "ab",
         -1,
         0,
         {},
         {inputMethod(u"日本"_qs), inputMethod(u"語"_qs), ctrl(Qt::Key_Z)}},

        // Keys a line edit leaves to its window.
        {"keys left to the window",
         "abc",
         1,
         0,
         {},
         {key(Qt::Key_Return, none, "\r"), key(Qt::Key_Enter, Qt::KeypadModifier, "\r"),
          key(Qt::Key_Escape, none, "\x1b"), key(Qt::Key_Tab, none, "\t"),
          key(Qt::Key_Backtab, shift), key(Qt::Key_F1), key(Qt::Key_F2), key(Qt::Key_F5),
          key(Qt::Key_F10), key(Qt::Key_PageUp), key(Qt::Key_PageDown), key(Qt::Key_Insert),
          key(Qt::Key_Menu), key(Qt::Key_Shift), key(Qt::Key_Control)}},
        {"keys left to the window with a selection",
         "abcdef",
         1,
         3,
         {},
         {key(Qt::Key_Return, none, "\r"), key(Qt::Key_Escape, none, "\x1b"),
          key(Qt::Key_Tab, none, "\t")}},
        {"ctrl and a letter that is no shortcut types nothing",
         "abc",
         1,
         0,
         {},
         {ctrl(Qt::Key_Q), ctrl(Qt::Key_E), ctrl(Qt::Key_B), ctrl(Qt::Key_J), ctrl(Qt::Key_G),
          key(Qt::Key_Q, Qt::ControlModifier, "q"), ctrl(Qt::Key_Q, shift),
          key(Qt::Key_Q, Qt::ControlModifier | shift, "Q"), ctrl(Qt::Key_1), ctrl(Qt::Key_Space)}},
        {"ctrl and a letter over a selection",
         "abcdef",
         1,
         3,
         {},
         {ctrl(Qt::Key_Q), ctrl(Qt::Key_E)}},
        {"alt and a letter",
         "abc",
         1,
         0,
         {},
         {key(Qt::Key_F, Qt::AltModifier, "f"), key(Qt::Key_X, Qt::AltModifier | shift, "X")}},
        {"alt and backspace",
         "abc" + emoji + "d",
         -1,
         0,
         {},
         {key(Qt::Key_Backspace, Qt::AltModifier), key(Qt::Key_Backspace, Qt::AltModifier),
          key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier),
          key(Qt::Key_Backspace, Qt::MetaModifier), ctrl(Qt::Key_Z)}},
        {"alt gr and a key types its character",
         "abc",
         1,
         0,
         {},
         {key(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@"),
          key(Qt::Key_E, Qt::GroupSwitchModifier, u"€"_qs)}},
        {"control characters are not typed",
         "abc",
         1,
         0,
         {},
         {key(Qt::Key_unknown, none, "\x01"), key(Qt::Key_unknown, none, "\x7f"),
          key(Qt::Key_unknown, none, "\n")}},
        {"keypad keys",
         "12",
         -1,
         0,
         {},
         {key(Qt::Key_5, Qt::KeypadModifier, "5"), key(Qt::Key_Left, Qt::KeypadModifier),
          key(Qt::Key_Delete, Qt::KeypadModifier)}},

        // The mouse.
        {"a click puts the cursor there",
         "hello world",
         0,
         0,
         {},
         {click(3), click(8), click(0), click(11), click(5)}},
        {"a click past the end", "hello", 1, 0, {}, {clickAtRightEdge()}},
        {"a click between graphemes", "a" + emoji + eAcute + "b", 0, 0, {}, {click(3), click(5)}},
        {"a click ends a selection", "hello world", 0, 5, {}, {click(8)}},
        {"a click in the selection ends it", "hello world", 0, 5, {}, {click(2)}},
        {"shift and a click extend the selection",
         "hello world",
         2,
         0,
         {},
         {click(7, shift), click(9, shift), click(1, shift), click(4)}},
        {"a double click selects a word",
         "alpha beta, gamma",
         0,
         0,
         {},
         {doubleClick(7), doubleClick(1), doubleClick(16), type("z")}},
        {"a double click on blanks and punctuation",
         "alpha   beta, gamma",
         0,
         0,
         {},
         {doubleClick(6), doubleClick(12)}},
        {"a double click on other scripts",
         u"привет мир, 日本語のテキスト "_qs + emoji + eAcute + "x",
         0,
         0,
         {},
         {doubleClick(2), doubleClick(8), doubleClick(14), doubleClick(21), doubleClick(23)}},
        {"a triple click selects everything", "alpha beta, gamma", 0, 0, {}, {tripleClick(7)}},
        {"a middle click just after a triple click",
         "alpha beta, gamma",
         0,
         0,
         "clip",
         {tripleClick(7), middleClick(7), type("z")}},
        {"a drag on from a triple click",
         "alpha beta, gamma",
         0,
         0,
         {},
         {doubleClick(7), drag(7, 3)}},
        {"a double click and two more quick clicks",
         "alpha beta, gamma",
         0,
         0,
         {},
         {clicksAfterADoubleClick(7, 2), clicksAfterADoubleClick(2, 3)}},
        {"a triple click dragged back to nothing",
         "alpha beta, gamma",
         0,
         0,
         {},
         {tripleClickDrag(7, 3, 0), tripleClickDrag(7, 12, 17), tripleClickDrag(2, 9, 0)}},
        {"a drag selects", "hello world", 0, 0, {}, {drag(2, 8), type("_")}},
        {"a drag backwards selects", "hello world", 0, 0, {}, {drag(9, 3), ctrl(Qt::Key_C)}},
        {"a middle click puts in what was selected",
         "hello world",
         -1,
         0,
         "clip",
         {drag(0, 5), middleClick(11), ctrl(Qt::Key_Z), doubleClick(7), middleClick(0),
          middleClick(3)}},
        {"text dropped on the field",
         "hello world",
         2,
         3,
         {},
         {drop(6, "big "), ctrl(Qt::Key_Z), drop(11, "!"), drop(0, emoji)}},
        {"a click then typing and undo",
         "hello world",
         -1,
         0,
         {},
         {click(5), type("XY"), click(1), type("Z"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z)}},

        // Longer than the field is wide: shown from where each scrolls to.
        {"a long text scrolled by keys",
         words(300),
         0,
         0,
         {},
         {key(Qt::Key_End), key(Qt::Key_Home), key(Qt::Key_End), ctrl(Qt::Key_Left),
          ctrl(Qt::Key_Left), type("xyz"), key(Qt::Key_Backspace), key(Qt::Key_Home),
          ctrl(Qt::Key_Right), key(Qt::Key_End, shift), key(Qt::Key_Delete), ctrl(Qt::Key_Z)}},
        {"clicks on a long text scrolled to its end",
         words(300),
         -1,
         0,
         {},
         {click(295), click(290, shift), doubleClick(297), drag(299, 285), key(Qt::Key_Home),
          click(3)}},
        {"undo at the end of a long text",
         words(200),
         -1,
         0,
         {},
         {key(Qt::Key_Left, shift), key(Qt::Key_Left, shift), key(Qt::Key_Delete), ctrl(Qt::Key_Z),
          key(Qt::Key_End)}},
        // An edit that leaves the text's end left of where the field showed it: the field shows
        // the text up to the cursor, the cursor at its right edge, never a blank.
        {"shift, end and delete from the middle of a long text",
         words(200),
         -1,
         0,
         {},
         {call("setCursorPosition(100)", [](Field& f) { f.setCursorPosition(100); }),
          key(Qt::Key_End, shift), key(Qt::Key_Delete), type("x"), key(Qt::Key_Home)}},
        {"ctrl and k from the middle of a long text",
         words(200),
         -1,
         0,
         {},
         {call("setCursorPosition(100)", [](Field& f) { f.setCursorPosition(100); }),
          ctrl(Qt::Key_K)}},
        {"a shorter paste over all of a scrolled text",
         words(300),
         -1,
         0,
         words(100),
         {ctrl(Qt::Key_A), ctrl(Qt::Key_V), ctrl(Qt::Key_Z)}},
        {"a short paste over all of a scrolled text",
         words(300),
         -1,
         0,
         "hello",
         {ctrl(Qt::Key_A), ctrl(Qt::Key_V)}},
        {"setting a shorter text on a scrolled field",
         words(300),
         -1,
         0,
         {},
         {call("setText(words(100))", [](Field& f) { f.setText(words(100)); }),
          call("setText(words(300))", [](Field& f) { f.setText(words(300)); }),
          call("setText(words(50))", [](Field& f) { f.setText(words(50)); })}},
        {"a long text typed past the right edge",
         "",
         -1,
         0,
         {},
         {type(words(60)), key(Qt::Key_Backspace), key(Qt::Key_Home), key(Qt::Key_Right, shift),
          key(Qt::Key_End, shift)}},

        // Scrolled as a QLineEdit scrolls, when drawn: from where it was last drawn, whatever
        // moved in between.
        {"the text and a selection set before a paint",
         words(97),
         13,
         56,
         {},
         {type("a"), type(u"日本"_qs), key(Qt::Key_Home)}},
        {"the text and the cursor set before a paint, then shift, end and delete",
         words(200),
         100,
         0,
         {},
         {key(Qt::Key_End, shift), key(Qt::Key_Delete)}},
        {"typing over a selection that leaves the text's end left of the field",
         words(201),
         28,
         116,
         {},
         {type(u"日本語"_qs), key(Qt::Key_Right)}},
        // An edit in a run of the other direction moves text before it on the screen; the left
        // edge of the text stays.
        {"a joined emoji put into a right-to-left run of a scrolled text",
         u" \t  hello\u2067שלום\u2069\t"_qs,
         -1,
         0,
         {},
         {call("setCursorPosition(12)", [](Field& f) { f.setCursorPosition(12); }),
          inputMethod(u"👩‍💻"_qs), key(Qt::Key_Backspace), key(Qt::Key_Backspace)}},
        {"arabic typed into a scrolled text",
         words(60),
         30,
         0,
         {},
         {type(u"مرحبا"_qs), type(u" بالعالم"_qs), key(Qt::Key_Left), type("x")}},
        // The X11 keyboard scheme's own keys.
        {"ctrl and u cut the whole line",
         "hello world",
         3,
         0,
         "old",
         {ctrl(Qt::Key_U), ctrl(Qt::Key_Z), ctrl(Qt::Key_U), ctrl(Qt::Key_U)}},
        {"ctrl and k with a selection cut from the cursor to the end",
         "alpha beta gamma",
         6,
         4,
         "old",
         {ctrl(Qt::Key_K), ctrl(Qt::Key_Z), key(Qt::Key_Home), key(Qt::Key_Right, shift),
          key(Qt::Key_Right, shift), ctrl(Qt::Key_K), key(Qt::Key_Left, shift), ctrl(Qt::Key_K)}},
        {"ctrl, shift and insert paste the primary selection",
         "abc",
         -1,
         0,
         "clip",
         {key(Qt::Key_Insert, Qt::ControlModifier | shift), ctrl(Qt::Key_Z)}},
        {"ctrl, shift and backspace remove to the word's start",
         "hello world",
         -1,
         0,
         {},
         {key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left), ctrl(Qt::Key_Backspace, shift),
          ctrl(Qt::Key_Backspace, shift), ctrl(Qt::Key_Z)}},
        {"ctrl, shift and a keep the selection",
         "hello",
         -1,
         0,
         {},
         {ctrl(Qt::Key_A), ctrl(Qt::Key_A, shift), type(">")}},

        // Clicks at a column, not at a position: where the text stands to the pixel.
        {"clicks at columns",
         "hello world",
         -1,
         0,
         {},
         {clickAtX(20), key(Qt::Key_End), clickAtX(47), clickAtX(60)}},
        {"a middle click at a column",
         "hello world",
         -1,
         0,
         {},
         {clickAtX(20, Qt::MiddleButton), key(Qt::Key_End), clickAtX(33, Qt::MiddleButton)}},

        // Big texts and big edits.
        {"the direction from a right-to-left word after 2,200 neutral characters",
         "",
         -1,
         0,
         QString("1 ").repeated(1100) + u"שלום"_qs,
         {ctrl(Qt::Key_V), key(Qt::Key_Home), key(Qt::Key_Right), type("X")}},
        {"a paste of 70,000 characters undone",
         "abc",
         -1,
         0,
         words(70'000),
         {type("d"), ctrl(Qt::Key_V), type("e"), ctrl(Qt::Key_Z), ctrl(Qt::Key_Z),
          ctrl(Qt::Key_Z)}},
        {"70,000 selected characters deleted",
         words(70'000),
         0,
         0,
         {},
         {key(Qt::Key_End, shift), key(Qt::Key_Delete), ctrl(Qt::Key_Z), key(Qt::Key_Right),
          key(Qt::Key_Backspace), ctrl(Qt::Key_Z)}},

        {"70,000 Cyrillic characters deleted and undone",
         u"съешь же ещё этих мягких булок, да выпей чаю "_qs.repeated(1600).left(70'000),
         0,
         0,
         {},
         {key(Qt::Key_End, Qt::ShiftModifier), key(Qt::Key_Delete), ctrl(Qt::Key_Z),
          ctrl(Qt::Key_Z, Qt::ShiftModifier)}},
        // Isolates: what is inside one keeps its own direction, and the keys step through it
        // as a QLineEdit's do.
        {"keys over an isolate",
         u"\u2067שלום\u2069 abc"_qs,
         -1,
         0,
         {},
         {key(Qt::Key_Home), key(Qt::Key_Right), key(Qt::Key_Right),
          key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Right, Qt::ShiftModifier),
          key(Qt::Key_End, Qt::ShiftModifier), key(Qt::Key_Home), key(Qt::Key_Right)}},
        // An input method composing.
        {"an input method composing over a selection",
         "abcdef",
         1,
         3,
         {},
         {composing(u"に"_qs, 1, true), composing(u"にほ"_qs, 2, true), inputMethod(u"日本"_qs),
          ctrl(Qt::Key_Z), ctrl(Qt::Key_Z)}},
        {"an input method's cursor in what it composes",
         "ab",
         1,
         0,
         {},
         {composing(u"にほん"_qs, 1, true), composing(u"にほん"_qs, 0, true),
          composing(u"にほん"_qs, 2, false), inputMethod(u"日本"_qs)}},
        {"a click while composing",
         "hello world",
         8,
         0,
         {},
         {composing(u"にほ"_qs, 2, true), clickAtX(22), type("z")}},
        {"a click on what is being composed",
         "hello world",
         2,
         0,
         {},
         {composing(u"にほ"_qs, 2, true), clickAtX(22), inputMethod(u"日本"_qs)}},
        {"a key moving the cursor while composing",
         "hello world",
         2,
         0,
         {},
         {composing(u"にほ"_qs, 2, true), key(Qt::Key_Right), type("z"),
          composing(u"に"_qs, 1, true), key(Qt::Key_End, shift)}},
        {"shift and right while composing",
         "hello world",
         2,
         0,
         {},
         {composing(u"にほ"_qs, 2, true), key(Qt::Key_Right, shift), key(Qt::Key_Right, shift)}},
        {"delete while composing",
         "hello world",
         2,
         0,
         {},
         {composing(u"にほ"_qs, 1, true), key(Qt::Key_Delete), key(Qt::Key_Delete)}},
        {"home and end while composing",
         "hello world",
         5,
         0,
         {},
         {composing(u"にほ"_qs, 2, true), key(Qt::Key_Home), composing(u"に"_qs, 1, true),
          key(Qt::Key_End), composing(u"ほ"_qs, 1, true), key(Qt::Key_Home, shift)}},
        {"composing in an empty field",
         "",
         -1,
         0,
         {},
         {composing(u"にほ"_qs, 2, true), key(Qt::Key_Delete), composing(u"に"_qs, 1, true),
          key(Qt::Key_Backspace), composing(u"ほ"_qs, 1, true), key(Qt::Key_Home),
          composing(u"ほ"_qs, 1, true), composing(QString(), 0, true), inputMethod(u"日"_qs),
          composing(u"に"_qs, 0, true), ctrl(Qt::Key_A), key(Qt::Key_Right, shift)}},
        // What is composed counts for the direction the line is laid out in where nothing
        // before it has one; the text stays on its own side of the field.
        {"composing right to left in an empty field",
         "",
         -1,
         0,
         {},
         {composing(u"مرحبا"_qs, 0, true), composing(u"مرحبا"_qs, 3, true),
          inputMethod(u"مرحبا"_qs)}},
        {"composing right to left after an emoji",
         "",
         -1,
         0,
         {},
         {inputMethod(u"👩‍💻"_qs), composing(u"مرحبا"_qs, 0, true)}},
        {"composing left to right before right-to-left text",
         u"م"_qs,
         0,
         0,
         {},
         {composing(u"にほ"_qs, 0, false), composing(u"にほ"_qs, 2, true)}},
        {"an input method replacing text before the cursor",
         "hello world",
         5,
         0,
         {},
         {replacing(-2, 2, u"LÖ"_qs), replacing(0, 1, "_"), ctrl(Qt::Key_Z)}},
        {"an input method putting text in before the cursor",
         "hello world",
         5,
         0,
         {},
         {replacing(-2, 0, "_"), replacing(-9, 0, u"Ж"_qs), replacing(2, 0, "+")}},
        {"an input method replacing text around a selection",
         "hello world",
         3,
         4,
         {},
         {replacing(-1, 2, u"XY"_qs),
          call("setSelection(1, 3)", [](Field& f) { f.setSelection(1, 3); }),
          replacing(0, 1, "_")}},
        {"an input method selecting",
         "hello world",
         5,
         0,
         {},
         {imSelecting(1, 3), imSelecting(8, -2), imSelecting(4, 0), type("z")}},

        // The API the window uses.
        {"selecting through the API",
         "abcdefgh",
         -1,
         0,
         {},
         {call("setSelection(5, -3)", [](Field& f) { f.setSelection(5, -3); }), type("z"),
          call("selectAll()", [](Field& f) { f.selectAll(); }),
          call("deselect()", [](Field& f) { f.deselect(); }),
          call("home(true)", [](Field& f) { f.home(true); }),
          call("end(false)", [](Field& f) { f.end(false); }),
          call("setCursorPosition(2)", [](Field& f) { f.setCursorPosition(2); }),
          call("setCursorPosition(99)", [](Field& f) { f.setCursorPosition(99); }),
          call("setSelection(2, 99)", [](Field& f) { f.setSelection(2, 99); })}},
        {"insert through the API",
         "abcdef",
         1,
         2,
         {},
         {call("insert(XY)", [](Field& f) { f.insert("XY"); }),
          call("insert(Z)", [](Field& f) { f.insert("Z"); }), ctrl(Qt::Key_Z)}},
        {"setting the text",
         "abcdef",
         1,
         2,
         {},
         {type("x"), call("setText(new)", [](Field& f) { f.setText("new"); }),
          call("setText(new)", [](Field& f) { f.setText("new"); }), ctrl(Qt::Key_Z)}},
    };
}

// The edits of bigEditsAreUndone(), by their numbers there.
const std::vector<Step>& bigSteps() {
    // Built once and handed out by reference. The rows of bigEditsAreUndone_data() name a step by
    // its place in this list, and bigEditsAreUndone() itself tests for 8, 9 and 10 as the cuts. A
    // step put in anywhere but at the end shifts those numbers, and the rows would then play other
    // edits than their names say.
    static const std::vector<Step> steps = {
        ctrl(Qt::Key_V),                              // 0
        key(Qt::Key_Insert, Qt::ShiftModifier),       // 1
        call("paste()", [](Field& f) { f.paste(); }), // 2
        call("insert()",
             [](Field& f) { // 3
                 // Reads the clipboard when the step is played, not when the list is built. The
                 // list is made once for all rows, while each row puts its own text on the
                 // clipboard first, so a text captured here would be wrong for the rows after the
                 // first.
                 f.insert(QApplication::clipboard()->text());
             }),
        call("input method",
             [](Field& f) { // 4
                 // Makes the input method step on the spot, for the same reason: its text is known
                 // only once the row has filled the clipboard. Calling act() at once plays it on
                 // the field this step was given.
                 inputMethod(QApplication::clipboard()->text()).act(f);
             }),
        key(Qt::Key_Delete),                          // 5
        key(Qt::Key_Backspace),                       // 6
        type("z"),                                    // 7
        ctrl(Qt::Key_X),                              // 8
        key(Qt::Key_Delete, Qt::ShiftModifier),       // 9
        call("cut()", [](Field& f) { f.cut(); }),     // 10
        ctrl(Qt::Key_Backspace),                      // 11
        ctrl(Qt::Key_Delete),                         // 12
        call("clear()", [](Field& f) { f.clear(); }), // 13
    };
    return steps;
}

// What megabytesOfText() does near the start of the text, and near its end.
const std::vector<std::vector<Step>>& stretchSteps() {
    using M = Qt::KeyboardModifier;
    // Entry 0 is played at the start of the text and entry 1 at its end. The steps must stay
    // within the 3000 characters that megabytesOfText() gives the QLineEdit. So the first list
    // never presses End and the second never presses Home, and neither selects all: such a key
    // would reach the far end of the short text in one field and of the megabytes in the other,
    // and the two could not be matched by a fixed offset.
    static const std::vector<std::vector<Step>> steps = {
        {key(Qt::Key_Home),
         ctrl(Qt::Key_Right),
         ctrl(Qt::Key_Right),
         ctrl(Qt::Key_Right, M::ShiftModifier),
         ctrl(Qt::Key_C),
         key(Qt::Key_Delete),
         type(u"é"_qs + emoji),
         key(Qt::Key_Backspace),
         ctrl(Qt::Key_Backspace),
         ctrl(Qt::Key_Delete),
         key(Qt::Key_Right, M::ShiftModifier),
         key(Qt::Key_Right, M::ShiftModifier),
         ctrl(Qt::Key_X),
         key(Qt::Key_Right),
         ctrl(Qt::Key_V),
         ctrl(Qt::Key_Z),
         ctrl(Qt::Key_Z),
         key(Qt::Key_Home),
         type("abc"),
         ctrl(Qt::Key_Z)},
        {key(Qt::Key_End),
         ctrl(Qt::Key_Left),
         ctrl(Qt::Key_Left),
         key(Qt::Key_End, M::ShiftModifier),
         ctrl(Qt::Key_C),
         type("x"),
         key(Qt::Key_Backspace),
         key(Qt::Key_Backspace),
         ctrl(Qt::Key_Backspace),
         key(Qt::Key_Left, M::ShiftModifier),
         key(Qt::Key_Left, M::ShiftModifier),
         key(Qt::Key_Delete),
         ctrl(Qt::Key_Z),
         key(Qt::Key_End),
         key(Qt::Key_Left),
         key(Qt::Key_Left),
         key(Qt::Key_Right, M::ShiftModifier),
         ctrl(Qt::Key_V),
         key(Qt::Key_End),
         type("yz")},
    };
    return steps;
}

// Cases where a QLineEdit follows the platform's keyboard scheme, compared only where it is a
// Linux desktop's.
const std::vector<const char*>& desktopOnly() {
    // The names must equal those in comparedCases() to the letter, because they are matched as
    // strings. If a case is renamed there and not here, nothing complains: the case is simply no
    // longer skipped offscreen, and fails there on the platform's own rule for arrows.
    static const std::vector<const char*> names = {"arrows end a selection",
                                                   "arrows end a backward selection"};
    return names;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a test once for each row
// of the function of the same name ending in _data. Most tests share one QLineEdit and one entry
// field that live from initTestCase() to cleanupTestCase(), so whatever a test leaves in them
// (text, cursor, undo history) is there for the next, and so is the clipboard. A test must
// therefore set up all it relies on. QObject has to stay the first base class, as moc requires.
class TestEntryField : public QObject, public FieldPair {
    Q_OBJECT

private slots:
    // Called once, before the first test. The fields made here are the ones the tests below use
    // through lineEdit and entryField, except where a test makes its own.
    void initTestCase() { startFields(); }
    // A click meant for a position the field shows nowhere is the test's fault or the field's.
    void init() { QTest::failOnWarning(QRegularExpression("no point of the field")); }
    // Called once, after the last test. Until then both fields stay alive, so a test must not
    // delete them or give them to a window that would.
    void cleanupTestCase() {
        entryField.reset();
        lineEdit.reset();
    }

    // One row for each case, carrying only its index. A column's type has to be known to Qt's
    // meta-type system, and an int is, so Case need not be registered for it.
    void actsAsALineEdit_data() {
        QTest::addColumn<int>("index");
        const std::vector<Case> cases = comparedCases();
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    // Plays a case on the QLineEdit and then on the field, and compares the two lists of states
    // three times: first what the field holds, then which keys were taken, then what an input
    // method was told. Each QVERIFY2 leaves the function when it fails, so a difference in the
    // text is reported as that, and not as the difference in keys or input method answers that it
    // may have caused.
    void actsAsALineEdit() {
        QFETCH(int, index);
        const Case c = comparedCases().at(index);
        // QSKIP leaves the function, so only this row is dropped and the others still run. Take
        // "abcdefgh" with 6 and -3, where the cursor is at 3 and the selection's right edge at 6.
        // Right gives 4 if it steps from the cursor and 6 if it ends the selection at its edge.
        // arrowsEndASelectionAtItsEdge() checks the field for the second on whatever platform the
        // test runs.
        for (const char* name : desktopOnly())
            if (QLatin1String(c.name) == QLatin1String(name) &&
                QGuiApplication::platformName() == QLatin1String("offscreen"))
                QSKIP("Offscreen, Qt takes the keys as on Windows, where an arrow over a "
                      "selection steps from its cursor; on an X server (the test's X11 run) and "
                      "on the Linux desktops the field is for, it ends the selection at its edge");
        // The QLineEdit plays first and is done before the field starts. Both use the one
        // clipboard, so the clipboard each case begins with has to be set for each play, or the
        // field would start from what the QLineEdit copied.
        const std::vector<State> expected = play(*lineEdit, c);
        const std::vector<State> got = play(*entryField, c);
        // One state for the set-up and one after each step: a case of two steps gives three. A
        // play that stopped early is caught here.
        QCOMPARE(got.size(), c.steps.size() + 1);
        // The search below runs up to got.size() and indexes expected with the same number, so the
        // two must be equally long before it starts.
        QCOMPARE(expected.size(), got.size());
        // The first step after which the two differ: what follows may follow from it.
        const auto firstDifference = [&](auto same) {
            // State 0 is the set-up, so state i is what step i - 1 of the case left. With i at 2
            // the message names c.steps[1]. The last three texts go into the message in one call
            // of arg(), which fills their places in a single pass: a percent sign and digit inside
            // a described text is left as it is, where chained calls would take it for a place to
            // fill.
            for (std::size_t i = 0; i < got.size(); ++i)
                if (!same(got[i], expected[i]))
                    return QStringLiteral("after step %1, %2:\n  QLineEdit  %3\n  EntryField %4")
                        .arg(i)
                        .arg(i ? c.steps[i - 1].what : QStringLiteral("set up"),
                             describe(expected[i]), describe(got[i]));
            // An empty string means that the states agree throughout, and it is what the three
            // checks below test for.
            return QString();
        };
        // The first argument the search passes is the field's state and the second the
        // QLineEdit's. All three comparisons rely on that order only for symmetry, but the message
        // labels the states by it.
        const QString state =
            firstDifference([](const State& a, const State& b) { return a == b; });
        QVERIFY2(state.isEmpty(), qPrintable(state));
        // Kept apart from the comparison of states, so that a field that did the right thing yet
        // accepted a key it should have left to its window gets a message of its own.
        const QString keys =
            firstDifference([](const State& a, const State& b) { return a.sameKeys(b); });
        QVERIFY2(keys.isEmpty(), qPrintable(keys));
        // Where the two are in different states they tell an input method different things too;
        // and of a text of over a thousand characters, the field tells only the 512 on either
        // side of the cursor.
        const QString inputMethod = firstDifference([](const State& a, const State& b) {
            // Returning true here means "nothing to report", so a state of a long text passes
            // without being compared. The size is in UTF-16 units: a case on words(300) is
            // compared, while the states holding 70,000 characters are not.
            return !(a == b) || a.text.size() > 1024 || a.sameInputMethod(b);
        });
        QVERIFY2(inputMethod.isEmpty(), qPrintable(inputMethod));
    }

    // The right button's menu: the same entries, enabled alike, doing the same.
    void contextMenuAsALineEdits_data() {
        // The first three columns mean what they do in a Case, with -1 leaving the cursor where
        // the text and the typing put it. The last one is an entry's text as read by a user,
        // without its mnemonic mark and its shortcut.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed"); // first, at the end, to have something to undo
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nothing selected: paste") << "abcdef" << 2 << 0 << "XY"
                                                 << ""
                                                 << "Paste";
        // With nothing on the clipboard the list of entries also shows whether Paste is marked as
        // disabled in both menus alike. Choosing Select All then leaves the whole of "abcdef"
        // selected.
        QTest::newRow("an empty clipboard: select all") << "abcdef" << 2 << 0 << ""
                                                        << ""
                                                        << "Select All";
        // Positions 1 to 4 are selected, so Cut should leave "aef" in the field and "bcd" on the
        // clipboard in place of "XY".
        QTest::newRow("a selection: cut") << "abcdef" << 1 << 3 << "XY"
                                          << ""
                                          << "Cut";
        QTest::newRow("a selection: copy") << "abcdef" << 1 << 3 << "XY"
                                           << ""
                                           << "Copy";
        // Selected from 4 back to 1, with the cursor at the left end. Delete leaves "aef" and,
        // unlike Cut, must not touch the "XY" on the clipboard.
        QTest::newRow("a selection: delete") << "abcdef" << 4 << -3 << "XY"
                                             << ""
                                             << "Delete";
        // Everything is selected already, which is where Select All has nothing left to do. Paste
        // replaces the lot, leaving "XY".
        QTest::newRow("all selected: paste") << "abcdef" << 0 << 6 << "XY"
                                             << ""
                                             << "Paste";
        // "de" is typed after "abc", so Undo has a run to take back and leaves "abc". In the other
        // rows nothing is typed and the menu is seen with nothing to undo.
        QTest::newRow("something typed: undo") << "abc" << -1 << 0 << ""
                                               << "de"
                                               << "Undo";
        // No entry is chosen: an empty name matches none that has a text. The row compares only
        // the entries and that opening and closing the menu changes nothing.
        QTest::newRow("an empty field") << "" << -1 << 0 << ""
                                        << ""
                                        << "";
    }
    // Opens the menu on each field in turn, writes down its entries, triggers the chosen one and
    // compares the entries first and the outcome after. Entries that differ would explain a
    // different outcome, so they are the better message to fail with.
    void contextMenuAsALineEdits() {
        QFETCH(QString, start);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        // Fills the list of entries by reference and returns the state after the choice. The
        // return type is written out because the early exits return {}, from which no type can be
        // deduced. On those exits the entries stay empty, which is how the caller learns of them.
        const auto menuOf = [&](Field& f, QStringList& entries) -> State {
            if (!focus(f))
                return {};
            QApplication::clipboard()->setText(clipboard);
            f.setText(start);
            // Setting the text leaves the cursor at its end and the undo history empty, so these
            // keys add to the end and are all there is to undo. They have to come before the
            // cursor is placed: typing afterwards would go in at the wrong place, or over the
            // selection.
            QTest::keyClicks(f.widget(), typed);
            // The length is tested as well as the position, since setSelection() with a length of
            // 0 is not what a row with just a cursor asks for. With -1 neither branch is taken and
            // the cursor stays after the typed text.
            if (from >= 0 && length)
                f.setSelection(from, length);
            else if (from >= 0)
                f.setCursorPosition(from);
            // Drops the changes that setting up caused, so that the state compared at the end
            // holds only those the menu's entry set off.
            f.changes.clear();
            const QPoint at = f.widget()->rect().center();
            // The event carries the place twice, in the widget's coordinates and on the screen.
            // The second is where the menu is to open.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.widget()->mapToGlobal(at));
            // sendEvent() returns only when the field has handled the event. The next line
            // therefore counts on a menu that is popped up and left open: one run with exec()
            // would hold the test here until it was closed.
            QApplication::sendEvent(f.widget(), &event);
            // The cast gives null both when no popup is open and when the open one is not a menu.
            // Either ends in the empty list that the check after both runs catches.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return {};
            QAction* choice = nullptr;
            // The entry is written down as it is, with its ampersand and the shortcut after the
            // tab, so a different mnemonic or shortcut shows as a difference too. Separators are
            // kept for their place in the order.
            for (QAction* a : menu->actions()) {
                entries << (a->isSeparator() ? QStringLiteral("----")
                                             : a->text() + (a->isEnabled() ? "" : " (disabled)"));
                // Brings an entry down to what a row names: "Cu&t\tCtrl+X" loses the ampersand,
                // keeps what stands before the tab, and gives "Cut". text() returns a copy, so
                // remove() leaves the action itself alone.
                if (!a->isSeparator() && a->text().remove('&').section('\t', 0, 0) == chosen)
                    choice = a;
            }
            // Triggered while the menu is still open. A menu can be set to delete itself on
            // closing, its actions with it, so the choice must not be used after close().
            if (choice)
                choice->trigger();
            // trigger() acts on the action alone and leaves the popup on the screen. Left open, it
            // would still take the keys and clicks meant for the next field.
            menu->close();
            return State::of(f);
        };
        QStringList expectedEntries, entries;
        const State expected = menuOf(*lineEdit, expectedEntries);
        const State got = menuOf(*entryField, entries);
        // Two menus that both failed to open would give two equal empty lists and two equal empty
        // states. This makes sure the QLineEdit's menu was really seen, and the comparison after
        // it does the same for the field's.
        QVERIFY(!expectedEntries.isEmpty());
        QCOMPARE(entries, expectedEntries);
        QVERIFY2(got == expected,
                 qPrintable("QLineEdit  " + describe(expected) + "\nEntryField " + describe(got)));
    }

    // To a screen reader the field is an editable text as a QLineEdit is: its role, its value,
    // and the text, cursor and selection its text interface gives.
    void accessibleAsALineEdit() {
        // Puts what a screen reader can ask for into a list of lines, so that one QCOMPARE covers
        // it and names the first line that differs. A field that gets no focus or has no
        // accessible interface gives an empty list.
        const auto seen = [this](Field& f) {
            QStringList what;
            if (!focus(f))
                return what;
            f.setText(u"alpha beta "_qs + emoji);
            // Selects "beta", 6 to 10. The emoji behind it makes the text 13 UTF-16 units long but
            // 12 characters as a reader sees them, so a count made the other way would show.
            f.setSelection(6, 4);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.widget());
            if (!a)
                return what;
            const QAccessible::State state = a->state();
            what << QStringLiteral("role %1").arg(a->role())
                 << QStringLiteral("value %1").arg(a->text(QAccessible::Value))
                 << QStringLiteral("editable %1 focusable %2 focused %3")
                        .arg(state.editable)
                        .arg(state.focusable)
                        .arg(state.focused);
            if (QAccessibleTextInterface* t = a->textInterface()) {
                // The -1s stay if the interface reports no selection, and then appear in the line
                // below as they are, instead of an uninitialised number.
                int start = -1, end = -1;
                t->selection(0, &start, &end);
                what << QStringLiteral("characters %1 cursor %2 selections %3 selected %4-%5 %6")
                            .arg(t->characterCount())
                            .arg(t->cursorPosition())
                            .arg(t->selectionCount())
                            .arg(start)
                            .arg(end)
                            .arg(t->text(0, t->characterCount()));
            }
            what << QStringLiteral("editable text %1").arg(a->editableTextInterface() != nullptr);
            return what;
        };
        const QStringList expected = seen(*lineEdit);
        // Role, value, states, text interface and editable text make five. Four would mean that
        // the QLineEdit gave no text interface, and none that it could not be asked at all. In
        // either case agreement with the field would prove little.
        QCOMPARE(expected.size(), 5);
        QCOMPARE(seen(*entryField), expected);
    }

    // Sent to a field with no window around it, a key it has no use for comes back not accepted,
    // so that a dialog's default button, Escape or a menu's F10 still work with the focus in it.
    void leavesKeysItHasNoUseFor_data() {
        // A row's values must have exactly the types of the columns, or Qt Test stops with an
        // error. That is why each key is cast to int and each single modifier is wrapped in
        // Qt::KeyboardModifiers in the rows below.
        QTest::addColumn<int>("code");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken"); // by a QLineEdit, and so by the field
        const auto none = Qt::KeyboardModifiers();
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                               << "\r" << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << false;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << "" << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << false;
        QTest::newRow("F10") << int(Qt::Key_F10) << none << "" << false;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << ""
                                << false;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << "" << false;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << "" << false;
        // With Ctrl held, a letter's key carries the control character that has the letter's place
        // in the alphabet: Q is the 17th, hex 11, and A the first, hex 01. So the event does have
        // a text, and a field that typed whatever text a key brings would put it in. The last line
        // of the test would find it there.
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "\x11" << false;
        // Return is left to the window with Ctrl as well as without it, so that a dialog can use
        // the combination for itself.
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\r" << false;
        // The modifier key pressed by itself: the event names Shift both as the key and as the
        // modifier held.
        QTest::newRow("Shift") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << "" << false;
        // And what it does take, that the rows above mean something.
        QTest::newRow("a letter") << int(Qt::Key_A) << none << "a" << true;
        // Left is taken although the fields in this test are empty and the cursor has nowhere to
        // go. Taking a key does not depend on its having an effect.
        QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << true;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "\x01" << true;
    }
    // Sends each key to a new, empty QLineEdit and a new, empty entry field. Neither has a parent,
    // and that matters: an event that a widget leaves is passed on by QApplication to its parent,
    // and a parent accepting it would make a key look taken by the field.
    void leavesKeysItHasNoUseFor() {
        QFETCH(int, code);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QLineEdit reference;
        EntryField field;
        // The casts give both pointers one type, without which the list in braces has none that
        // the loop could deduce.
        for (QWidget* w : {static_cast<QWidget*>(&reference), static_cast<QWidget*>(&field)}) {
            // A new event for each widget, since the accepted flag is left in the event by whoever
            // handled it. One event for both would carry the QLineEdit's answer into the field's
            // turn.
            QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
            QApplication::sendEvent(w, &press);
            // Checked for the QLineEdit too, so the column of expected answers is itself held
            // against the real widget and cannot drift from it.
            QCOMPARE(press.isAccepted(), taken);
        }
        // Both are empty after most rows and hold "a" after the row with the letter, so a key that
        // was left and typed all the same is noticed.
        QCOMPARE(field.text(), reference.text());
    }

    // With a control after it in its window, Tab takes the focus there, and Shift+Tab back,
    // where the whole text is selected as a QLineEdit selects it, taking the focus by the keys.
    void tabMovesTheFocusOn() {
        // What one run of the Tab and Shift+Tab round leaves. Copied out of the widgets as plain
        // values, because the widgets are gone by the time the two runs are compared.
        struct Seen {
            bool tabbedOut, tabbedBack;
            QString selected;
            int cursor;
            bool operator==(const Seen&) const = default;
        };
        // Written for any pointer type, so that the same lines run on a real QLineEdit and a real
        // EntryField without the Field wrapper. Once given its window as parent, the field belongs
        // to it: the window is a local and deletes both children when the lambda returns. The
        // caller passes a new object, must not delete it, and must not use it afterwards.
        const auto seen = [](auto* field) -> Seen {
            QWidget window;
            field->setParent(&window);
            field->setFocusPolicy(Qt::StrongFocus);
            field->setText("some text");
            // Somewhere inside the text and with nothing selected, so that the whole text selected
            // at the end can only have come from taking the focus by the keys.
            field->setCursorPosition(2);
            // Made after the field was given to the window. Tab goes through widgets in the order
            // they joined it unless told otherwise, so this one comes after the field.
            auto* next = new QLineEdit(&window);
            next->move(0, 40);
            window.show();
            window.activateWindow();
            // Without an active window no widget in it has the focus, and both answers would be
            // false. The empty result makes that a failure at the check on the QLineEdit.
            if (!QTest::qWaitForWindowActive(&window))
                return {};
            // The reason is part of the test: a QLineEdit selects its whole text when the focus
            // arrives by Tab or Shift+Tab, but not when it arrives by the mouse. Given here as a
            // mouse focus, it leaves the selection to the way back.
            field->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(field, Qt::Key_Tab);
            const bool out = next->hasFocus();
            // Sent to the other control, which holds the focus by now. Shift+Tab reaches programs
            // as Backtab with Shift held, not as Tab.
            QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
            return {out, field->hasFocus(), field->selectedText(), field->cursorPosition()};
        };
        const Seen lineEdit = seen(new QLineEdit);
        // Makes sure the round really took place on the QLineEdit. If the focus had moved in
        // neither run, the comparisons below would agree on nothing having happened.
        QVERIFY(lineEdit.tabbedOut && lineEdit.tabbedBack);
        const Seen entry = seen(new EntryField);
        QCOMPARE(entry.tabbedOut, lineEdit.tabbedOut);
        QCOMPARE(entry.tabbedBack, lineEdit.tabbedBack);
        QCOMPARE(entry.selected, lineEdit.selected);
        QCOMPARE(entry.cursor, lineEdit.cursor);
    }

    // Laid out as a QLineEdit: the same size asked for, and each position of a short text shown
    // at the same place, where a click on it lands.
    void showsTextWhereALineEditDoes() {
        // Same hints mean that a layout gives the field the same room, so that it can stand where
        // a QLineEdit stood without anything around it shifting.
        QCOMPARE(entryField->widget()->sizeHint(), lineEdit->widget()->sizeHint());
        QCOMPARE(entryField->widget()->minimumSizeHint(), lineEdit->widget()->minimumSizeHint());
        // Mixes plain letters with an emoji outside the BMP, a letter with a combining mark, a
        // flag made of two such characters, Cyrillic and Japanese, so that several fonts and
        // several units to a grapheme come into one line. All of it runs left to right, which the
        // comparison of a character's left edge with the cursor below relies on.
        const QString text = "Hello, world " + emoji + eAcute + flag + u" ЖЩ 日本"_qs;
        lineEdit->setText(text);
        entryField->setText(text);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        // Goes up to and including text.size(), the position after the last character, where a
        // cursor can stand though no character begins there.
        for (int p = 0; p <= text.size(); ++p) {
            graphemes.setPosition(p);
            if (!graphemes.isAtBoundary())
                continue; // a QLineEdit puts its cursor there too, between two halves
            lineEdit->setCursorPosition(p);
            entryField->setCursorPosition(p);
            // At a boundary between graphemes the field must take the position as given. Had it
            // moved the cursor to another one, the places compared below would belong to different
            // positions.
            QCOMPARE(entryField->cursorPosition(), p);
            const QByteArray at = QByteArray::number(p);
            // Compares where a click for this position would go in each field. One pixel is
            // allowed for rounding.
            QVERIFY2(std::abs(pointOf(*entryField, p).x() - pointOf(*lineEdit, p).x()) <= 1, at);
            // The middle of the rectangle is used because the rectangle is wider than the cursor
            // itself. Its edges would be some pixels off from the place where the cursor is drawn.
            const int drawnAt = entryField->cursorRect().center().x();
            QVERIFY2(std::abs(drawnAt - lineEdit->cursorRect().center().x()) <= 2, at);
            // No character starts at the end of the text, so there is no cell to ask for. For the
            // others the cell must not be empty, must begin where the cursor is drawn, and must
            // lie within the field, since this text is short enough to be shown whole.
            if (p < text.size()) {
                const QRect cell = entryField->w->characterRect(p);
                QVERIFY2(!cell.isEmpty(), at);
                QVERIFY2(std::abs(cell.left() - drawnAt) <= 2, at);
                QVERIFY2(entryField->widget()->rect().contains(cell), at);
            }
        }
    }

    // The text stands on whole pixels, as a QLineEdit's: with the cursor anywhere in it, not
    // drawn, the same pixels as a QLineEdit's with its cursor at the start. And what an input
    // method composes at the start looks as the method asks, no more.
    void drawsTextWhereALineEditDoes_data() {
        // The text, and what an input method composes at its start. An empty preedit means that no
        // input method event is sent at all.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preedit");
        QTest::newRow("words") << "hello world, 0xFF8000AA"
                               << "";
        QTest::newRow("other scripts") << u"Ж日本 "_qs + emoji + eAcute + flag << "";
        QTest::newRow("right to left") << u"שלום עולם 12"_qs << "";
        // Four characters, of which the formats cover the first and then the second and third. The
        // fourth gets none and must look like ordinary text.
        QTest::newRow("composing") << "hello world" << u"にほんご"_qs;
        // Two letters only, so the second format, which runs from 1 for a length of 2, reaches one
        // past what is composed. The field has to cope with such a range as a QLineEdit does.
        QTest::newRow("composing right to left") << u"שלום עולם"_qs << u"אב"_qs;
    }
    // Compares whole pictures, pixel for pixel. The widgets are made here and never shown, so they
    // have no focus and draw no cursor, and the cursor's position can be changed without its own
    // line making the pictures differ.
    void drawsTextWhereALineEditDoes() {
        QFETCH(QString, text);
        QFETCH(QString, preedit);
        QLineEdit reference;
        EntryField field;
        QTextCharFormat underlined, marked;
        underlined.setUnderlineStyle(QTextCharFormat::DashUnderline);
        marked.setBackground(Qt::darkCyan);
        marked.setForeground(Qt::white);
        // Each entry is a kind, a start and a length within the composed text. For the cursor the
        // length is no length: anything but 0 asks for it to be visible.
        const QList<QInputMethodEvent::Attribute> attributes = {
            {QInputMethodEvent::TextFormat, 0, 1, underlined},
            {QInputMethodEvent::TextFormat, 1, 2, marked},
            {QInputMethodEvent::Cursor, 1, 1}};
        // Sends the composing event before each picture, then draws the widget into a pixmap,
        // which grab() does for a hidden widget too. It is turned into an image because images can
        // be compared by their pixels.
        const auto drawn = [&](QWidget* w) {
            if (!preedit.isEmpty()) {
                QInputMethodEvent event(preedit, attributes);
                QApplication::sendEvent(w, &event);
            }
            return w->grab().toImage();
        };
        // The new widgets take over the shared field's font and size. Both must be equal for the
        // two, or the pictures would differ whatever the text.
        for (QWidget* w : {static_cast<QWidget*>(&reference), static_cast<QWidget*>(&field)}) {
            w->setFont(entryField->widget()->font());
            w->resize(entryField->widget()->size());
        }
        reference.setText(text);
        // At the start, so that the reference shows its text from the left edge without scrolling.
        reference.setCursorPosition(0);
        const QImage expected = drawn(&reference);
        field.setText(text);
        // Without composing, the field is drawn once for each position, and moving the cursor must
        // not shift a single pixel. With composing only position 0 is drawn, because what is
        // composed stands at the cursor and pushes the text after it aside: at any other position
        // the picture would rightly differ from the reference.
        for (int p = 0; p <= (preedit.isEmpty() ? text.size() : 0); ++p) {
            field.setCursorPosition(p);
            QVERIFY2(drawn(&field) == expected, QByteArray::number(p));
        }
    }

    // Scrolled to its end, where the text's width, and so where it starts, falls between two
    // pixels: the same pixels as a QLineEdit's, the glyphs placed on whole pixels alike.
    void drawsScrolledTextWhereALineEditDoes() {
        QLineEdit reference;
        EntryField field;
        for (QWidget* w : {static_cast<QWidget*>(&reference), static_cast<QWidget*>(&field)}) {
            w->setFont(entryField->widget()->font());
            w->resize(entryField->widget()->size());
        }
        // Counts the texts that were actually compared. The loop stops after six, or when the
        // lengths run out.
        int tried = 0;
        for (int n = 40; n < 160 && tried < 6; ++n) {
            const QString text = words(n) + u"Жé"_qs;
            // Lays the text out by itself to learn its true width, with its fraction of a pixel. A
            // line that is given no width takes in the whole text, so the first line measures all
            // of it.
            QTextLayout measured(text, entryField->widget()->font());
            measured.beginLayout();
            measured.createLine();
            measured.endLayout();
            const qreal width = measured.lineAt(0).naturalTextWidth();
            // The part after the point: a width of 812.4 gives 0.4 and is used, while 812.1 gives
            // 0.1 and is passed over.
            const qreal fraction = width - std::floor(width);
            // Near a whole pixel, rounding up, down or to the nearest could all end on the same
            // column and a wrong choice would not show. Texts narrower than the field are passed
            // over as well, since they are not scrolled.
            if (fraction < 0.3 || fraction > 0.7 || width < field.width())
                continue;
            ++tried;
            reference.setText(text);
            field.setText(text);
            // First with the cursor at the very end, which scrolls the text, then three units
            // before it. The second picture starts from the scroll left by the first, so it checks
            // that a short step back leaves the text where it was.
            for (const int back : {0, 3}) {
                reference.setCursorPosition(int(text.size()) - back);
                field.setCursorPosition(int(text.size()) - back);
                const QImage expected = reference.grab().toImage();
                QVERIFY2(field.grab().toImage() == expected,
                         qPrintable(QStringLiteral("%1 characters, %2 wide, the cursor %3 from "
                                                   "the end")
                                        .arg(text.size())
                                        .arg(width)
                                        .arg(back)));
            }
        }
        // Whether a width has a usable fraction depends on the font. With a font whose widths are
        // all whole, the loop would compare nothing, and this makes that a failure instead of a
        // quiet pass.
        QVERIFY(tried > 0);
    }

    // Scrolled anywhere in a long text, the field shows the cursor, draws it where its text has
    // the cursor's position, and a click on a character shown lands on it.
    void keepsTheCursorInSight_data() {
        // The same steps on 300, 100,000 and 4,194,304 characters. The middle and the ends have to
        // behave alike at each size.
        QTest::addColumn<int>("length");
        QTest::newRow("a few widths") << 300;
        QTest::newRow("100 thousand") << 100'000;
        QTest::newRow("4 million") << 4 * 1024 * 1024;
    }
    // Walks the cursor through a long text by keys, clicks and calls, and after each move asks the
    // field whether it is in sight. No QLineEdit is used here: the field's own answers
    // (cursorRect(), characterRect(), positionAt()) are checked against each other.
    void keepsTheCursorInSight() {
        QFETCH(int, length);
        EntryField* f = entryField->w;
        QVERIFY(focus(*entryField));
        f->setText("short");
        f->home(false);
        // Where the cursor is drawn at position 0 of a text that is not scrolled. Each time the
        // cursor returns to 0 below it must be drawn at this same column, which shows that the
        // field has scrolled all the way back.
        const int leftmost = f->cursorRect().center().x();
        const QString text = words(length);
        f->setText(text);
        const QRect inside = f->rect();
        // A failing QVERIFY2 in here records the failure but returns only from this lambda, so the
        // test goes on to its next step. Several messages from one run may therefore stem from the
        // first. The message carries the step and the position to tell them apart.
        const auto shown = [&](const char* after) {
            const QByteArray what =
                QByteArray(after) + ", at " + QByteArray::number(f->cursorPosition());
            // The cursor's rectangle is a few pixels wider than the cursor, as a QLineEdit's
            // is, and reaches past the edge at either end: its middle is where it is drawn.
            QVERIFY2(inside.contains(f->cursorRect().center()), what);
            const QRect cell = f->characterRect(f->cursorPosition());
            // The cell is that of the character after the cursor, so there is none at the end of
            // the text. Its left edge marks the cursor's place because the text runs left to
            // right. It need only intersect the field, since at the right edge it may be cut off.
            if (f->cursorPosition() < f->text().size()) {
                QVERIFY2(!cell.isEmpty(), what);
                QVERIFY2(inside.intersects(cell), what);
                QVERIFY2(std::abs(cell.left() - f->cursorRect().center().x()) <= 2, what);
            }
        };
        shown("set");
        // Setting a text puts the cursor at its end. This also confirms that words(length) has
        // exactly the length asked for, which the positions worked out below rest on.
        QCOMPARE(f->cursorPosition(), length);
        QTest::keyClick(f, Qt::Key_Left);
        shown("Left from the end");
        QTest::keyClick(f, Qt::Key_Home);
        shown("Home");
        QCOMPARE(f->cursorRect().center().x(), leftmost);
        QTest::keyClick(f, Qt::Key_End);
        shown("End");
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClick(f, Qt::Key_Backspace);
        shown("Backspace at the end");
        QTest::keyClicks(f, "xyz");
        shown("typing at the end");
        // Two characters were removed and three typed, so the text is now one longer than it was:
        // 301 where it was 300.
        QCOMPARE(f->text(), text.left(length - 2) + "xyz");

        // A click on the fifth character from the end, in its left half.
        const int p = length - 5 + 1;
        // The text has length + 1 characters, so the fifth from its end starts at length + 1 - 5:
        // for 300 that is 296, with 296 to 300 being the last five.
        const QRect cell = f->characterRect(p);
        QVERIFY(!cell.isEmpty());
        // A quarter of the way into the cell, which is nearer to its left edge, so the click must
        // land before the character. It is sent to the window with the point mapped into it, the
        // way a real click arrives.
        QTest::mouseClick(
            windowOf(*entryField), Qt::LeftButton, {},
            inWindow(*entryField, {cell.left() + cell.width() / 4, cell.center().y()}));
        QCOMPARE(f->cursorPosition(), p);
        // The middle plus a quarter is three quarters of the way in, nearer to the right edge, and
        // so gives the position after the character.
        QCOMPARE(f->positionAt(cell.center() + QPoint(cell.width() / 4, 0)), p + 1);

        f->setCursorPosition(length / 2);
        shown("moved to the middle");
        QTest::keyClick(f, Qt::Key_Right, Qt::ControlModifier);
        shown("Ctrl+Right in the middle");
        // Where Ctrl+Right came to rest, some way past the middle. It is kept, with the text as it
        // was before the next key, to work out what the deletion further down must leave.
        const int word = f->cursorPosition();
        QVERIFY(word > length / 2);
        const QString before = f->text();
        QTest::keyClick(f, Qt::Key_Q);
        shown("typing in the middle");
        // The typed letter stands at word and the cursor after it, so this selects word + 1
        // characters: all that was before the word, and the letter.
        QTest::keyClick(f, Qt::Key_Home, Qt::ShiftModifier);
        shown("Shift+Home");
        QCOMPARE(f->cursorPosition(), 0);
        QCOMPARE(f->cursorRect().center().x(), leftmost);
        QTest::keyClick(f, Qt::Key_Delete);
        // Deleting them takes the letter out again with the first half, which leaves exactly what
        // stood from word on in the text before the letter was typed.
        QCOMPARE(f->text(), before.mid(word));
        QCOMPARE(f->cursorRect().center().x(), leftmost);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(f->text(), QString());
        // An empty text must put the cursor at the same left column as a long one shown from its
        // start.
        QCOMPARE(f->cursorRect().center().x(), leftmost);
    }

    // An edit of 64 Ki characters or more, put in or taken out, is undone and redone as any
    // other, and what was done before it stays in the history behind it.
    void bigEditsAreUndone_data() {
        // Start text, cursor or selection, clipboard, the step to play, and the text and cursor it
        // must leave. The expected results are written out in full, not taken from a QLineEdit.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("step"); // in bigSteps()
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        const QString big = words(64 * 1024);
        const int n = int(big.size());
        // One word as long as the big text, without a blank in it, so that a single Ctrl+Backspace
        // or Ctrl+Delete removes 65,536 characters.
        const QString word(n, QChar('w'));
        // One character short of the limit, 65,535. The rows that use it are played through the
        // same checks, so the two ways of keeping an edit must look the same from outside.
        const QString less = big.left(n - 1);
        const int m = n - 1;
        // Put in at 2 of "abcd", the text lands between "ab" and "cd" and the cursor after it, at
        // 2 + 65,536.
        QTest::newRow("paste") << "abcd" << 2 << 0 << big << 0 << "ab" + big + "cd" << 2 + n;
        QTest::newRow("paste over a selection")
            << "abcdef" << 1 << 3 << big << 0 << "a" + big + "ef" << 1 + n;
        QTest::newRow("paste by Shift+Insert") << "" << 0 << 0 << big << 1 << big << n;
        QTest::newRow("paste()") << "ab" << 1 << 0 << big << 2 << "a" + big + "b" << 1 + n;
        QTest::newRow("insert()") << "ab" << 2 << 0 << big << 3 << "ab" + big << 2 + n;
        QTest::newRow("an input method's text") << "ab" << 0 << 0 << big << 4 << big + "ab" << n;
        QTest::newRow("a short paste over a big selection")
            << "<" + big + ">" << 1 << n << "hi" << 0 << "<hi>" << 3;
        QTest::newRow("Delete of a selection") << "<" + big + ">" << 1 << n << "" << 5 << "<>" << 1;
        QTest::newRow("Backspace over a selection") << big << 0 << n << "" << 6 << "" << 0;
        // Selected from its end backwards, so the cursor stands at 0 when the letter is typed. The
        // letter replaces the big text, and the exclamation mark stays to show that nothing past
        // the selection went with it.
        QTest::newRow("typing over a selection") << big + "!" << n << -n << "" << 7 << "z!" << 1;
        QTest::newRow("Ctrl+X") << "<" + big + ">" << 1 << n << "" << 8 << "<>" << 1;
        QTest::newRow("Shift+Delete") << "<" + big + ">" << 1 << n << "" << 9 << "<>" << 1;
        QTest::newRow("cut()") << "<" + big + ">" << 1 << n << "" << 10 << "<>" << 1;
        // The cursor is after the long word. One Ctrl+Backspace must take the word whole, however
        // long, and stop at the blank, leaving "a " and the cursor at 2.
        QTest::newRow("Ctrl+Backspace after a long word")
            << "a " + word << n + 2 << 0 << "" << 11 << "a " << 2;
        QTest::newRow("Ctrl+Delete before a long word")
            << word + " b" << 0 << 0 << "" << 12 << "b" << 0;
        QTest::newRow("clear()") << big << 0 << 0 << "" << 13 << "" << 0;
        // One character less, kept in the history as it is.
        QTest::newRow("a paste of one less")
            << "ab" << 1 << 0 << less << 0 << "a" + less + "b" << 1 + m;
        QTest::newRow("a removal of one less")
            << "<" + less + ">" << 1 << m << "" << 5 << "<>" << 1;
    }
    // Makes a small edit, plays the big one, and then goes back through both and forward again.
    // The text, the cursor, the changes told and the undo state are checked on the way.
    void bigEditsAreUndone() {
        QFETCH(QString, start);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, clipboard);
        QFETCH(int, step);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        Field& f = *entryField;
        QVERIFY(focus(f));
        QApplication::clipboard()->setText(clipboard);
        f.setText(start);
        // Something to undo from before, which the big edit must not leave behind either.
        f.setCursorPosition(0);
        // Two edits of different kinds, a "#" put in and taken out again, so the text is back to
        // the start but the history holds two steps. Undoing the Backspace later brings the "#"
        // back, which is how the test sees that the older history survived the big edit.
        f.insert("#");
        QTest::keyClick(f.widget(), Qt::Key_Backspace);
        // The big texts are compared with QVERIFY, which reports no contents. Where their length
        // matters it is compared first with QCOMPARE, so that a failure names two numbers.
        QVERIFY(f.text() == start);
        QVERIFY(f.isUndoAvailable());
        if (length)
            f.setSelection(from, length);
        else
            f.setCursorPosition(from);
        // The small edits told of changes too. From here on the list holds only what the big edit
        // causes.
        f.changes.clear();

        bigSteps().at(step).act(f);
        QCOMPARE(f.text().size(), expected.size());
        QVERIFY(f.text() == expected);
        QCOMPARE(f.cursorPosition(), cursor);
        QVERIFY(!f.selectedText().size());
        // One change, also when a selection is replaced: taking out the old text and putting in
        // the new must not be told as two, with a halfway text in between.
        QCOMPARE(f.changes.size(), 1);
        QVERIFY(f.changes.at(0) == expected);
        QCOMPARE(f.isRedoAvailable(), false);
        // The three steps that cut. The rows using them select forwards from 1, so mid(from,
        // length) is the text that was selected, and it must have reached the clipboard whole.
        if (step == 8 || step == 9 || step == 10)
            QVERIFY(QApplication::clipboard()->text() == start.mid(from, length));
        QVERIFY(f.isUndoAvailable());
        QTest::keyClick(f.widget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.text() == start);
        // A row such as the one with n and -n selects backwards, so the start is the smaller of
        // the two ends: 0, not n. Rows without a selection have nothing to restore and are not
        // asked.
        if (length) { // with the selection it had
            QCOMPARE(f.selectionStart(), std::min(from, from + length));
            QCOMPARE(f.selectedText().size(), std::abs(length));
        }
        // The second undo reaches behind the big edit and takes back the Backspace, so the "#"
        // reappears in front of the text.
        QTest::keyClick(f.widget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.text() == "#" + start);
        // The first redo removes the "#" again and the second repeats the big edit, after which
        // nothing may be left to redo.
        redo(f);
        redo(f);
        QVERIFY(f.text() == expected);
        QCOMPARE(f.cursorPosition(), cursor);
        QVERIFY(!f.isRedoAvailable());
    }

    // With megabytes of text, the keys near either end do there what a QLineEdit does with
    // only that end's stretch of the text: the same text around the cursor, the same moves, the
    // same undo.
    void megabytesOfText_data() {
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<int>("index"); // in stretchSteps()
        QTest::newRow("near the start") << false << 0;
        QTest::newRow("near the end") << true << 1;
    }
    // Plays the same keys on 3000 characters in a QLineEdit and on 8 Mi in the field. What the
    // QLineEdit left is then translated into the big text, by adding the rest of it and shifting
    // the positions, and compared with what the field left.
    void megabytesOfText() {
        QFETCH(bool, atEnd);
        QFETCH(int, index);
        const QString big = words(8 * 1024 * 1024);
        // Wide enough that the steps near one end never reach the cut. The QLineEdit must not be
        // able to tell that its text goes no further.
        const qsizetype stretchLength = 3000;
        const QString stretch = atEnd ? big.right(stretchLength) : big.left(stretchLength);
        const QString rest = atEnd ? big.left(big.size() - stretchLength) : big.mid(stretchLength);
        // How far a position in the stretch lies from the same one in the big text: 8,388,608 -
        // 3000 = 8,385,608 near the end. Near the start both count from the same place and nothing
        // is added.
        const int offset = atEnd ? int(rest.size()) : 0;
        const auto whole = [&](const QString& part) { return atEnd ? rest + part : part + rest; };

        const std::vector<Step>& steps = stretchSteps().at(index);
        // The two cases differ only in their text. The name is left empty because no row is made
        // from them here.
        Case shortCase{"", stretch, atEnd ? -1 : 0, 0, "clip", steps};
        Case bigCase{"", big, atEnd ? -1 : 0, 0, "clip", steps};
        const std::vector<State> expected = play(*lineEdit, shortCase);
        const std::vector<State> got = play(*entryField, bigCase);
        QCOMPARE(got.size(), steps.size() + 1);
        QCOMPARE(expected.size(), got.size());
        // Starts at 1, the state after the first key, and leaves out the set-up.
        for (std::size_t i = 1; i < got.size(); ++i) {
            State e = expected[i];
            e.text = whole(e.text);
            e.cursor += offset;
            // A start of -1 means that nothing is selected and has to stay -1. Shifted by the
            // offset it would turn into a position.
            if (e.selectionStart >= 0)
                e.selectionStart += offset;
            // Each change holds the whole text at that moment, so the rest is added to each of
            // them as to the text itself.
            for (QString& change : e.changes)
                change = whole(change);
            const State& g = got[i];
            const QByteArray step = QByteArray::number(i) + ", " + steps[i - 1].what.toUtf8();
            // The length is compared ahead of the contents, so a failure at this line tells a lost
            // or doubled piece of text from a wrong character.
            QVERIFY2(g.text.size() == e.text.size(), step);
            QVERIFY2(g.text == e.text, step);
            QVERIFY2(g.cursor == e.cursor, step + ": cursor " + QByteArray::number(g.cursor) +
                                               ", not " + QByteArray::number(e.cursor));
            QVERIFY2(g.selected == e.selected, step);
            QVERIFY2(g.selectionStart == e.selectionStart, step);
            QVERIFY2(g.undo == e.undo && g.redo == e.redo, step);
            QVERIFY2(g.clipboard == e.clipboard, step);
            QVERIFY2(g.changes == e.changes, step);
            // Asked of the field only. After each step the cursor must be drawn inside the widget,
            // however far it is from the start of the text.
            QVERIFY2(entryField->widget()->rect().contains(entryField->cursorRect().center()),
                     step);
            // The end shown as a QLineEdit shows it.
            QVERIFY2(std::abs(g.cursorX - e.cursorX) <= 2,
                     step + ": cursor drawn at " + QByteArray::number(g.cursorX) + ", not " +
                         QByteArray::number(e.cursorX));
        }
    }

    // A word longer than any stretch the field lays out is still one word to the keys.
    void wordsLongerThanWhatIsShown() {
        Field& f = *entryField;
        QVERIFY(focus(f));
        // The text is 200,000 letters, a blank and "end", so "end" starts at n + 1. The keys must
        // find that place although the start of the word is far out of sight from there.
        const int n = 200'000;
        const QString word(n, QChar('x'));
        f.setText(word + " end");
        // As a QLineEdit with "xxxxx end": Ctrl+Left from the end stops at "end", then at 0.
        QTest::keyClick(f.widget(), Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(f.cursorPosition(), n + 1);
        QTest::keyClick(f.widget(), Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(f.cursorPosition(), 0);
        QTest::keyClick(f.widget(), Qt::Key_Right, Qt::ControlModifier);
        // Ctrl+Right goes over the word and the blank after it to the start of the next word,
        // which is why this is n + 1 and not n.
        QCOMPARE(f.cursorPosition(), n + 1);
        QTest::keyClick(f.widget(), Qt::Key_Home);
        QTest::keyClick(f.widget(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.selectedText().size(), n + 1);
        // Back to the start, so that position 3 is in sight when the double click asks for its
        // place.
        QTest::keyClick(f.widget(), Qt::Key_Home);
        QTest::mouseDClick(windowOf(f), Qt::LeftButton, {}, inWindow(f, pointOf(f, 3)));
        QCOMPARE(f.selectionStart(), 0);
        // A double click selects the word alone, one less than Ctrl+Shift+Right took with the
        // blank. The cursor ends behind the word, and the field must have scrolled there.
        QCOMPARE(f.selectedText().size(), n);
        QCOMPARE(f.cursorPosition(), n);
        QVERIFY(f.widget()->rect().contains(f.cursorRect().center()));
        QTest::keyClick(f.widget(), Qt::Key_End);
        QTest::keyClick(f.widget(), Qt::Key_Left, Qt::ControlModifier);
        // From the start of "end" this removes the blank and the whole word before it, 200,001
        // characters in one step, which a single undo must bring back.
        QTest::keyClick(f.widget(), Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(f.text(), "end");
        QCOMPARE(f.cursorPosition(), 0);
        QTest::keyClick(f.widget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.text() == word + " end");
    }

    // An arrow over a selection ends it at the edge it points to, as a QLineEdit does on the
    // Linux desktops (actsAsALineEdit compares it there, on an X server).
    void arrowsEndASelectionAtItsEdge() {
        // The expected positions are written out, so this holds offscreen as well, where
        // actsAsALineEdit() skips the comparison.
        EntryField* f = entryField->w;
        QVERIFY(focus(*entryField));
        f->setText("abcdefgh");
        // Selects 2 to 5 with the cursor at 5. Left must give 2, the selection's left edge, where
        // a step from the cursor would give 4.
        f->setSelection(2, 3);
        QTest::keyClick(f, Qt::Key_Left);
        QCOMPARE(f->cursorPosition(), 2);
        QVERIFY(!f->hasSelectedText());
        // The same stretch selected backwards, with the cursor at 2. Right must give 5, where a
        // step from the cursor would give 3.
        f->setSelection(5, -3);
        QTest::keyClick(f, Qt::Key_Right);
        QCOMPARE(f->cursorPosition(), 5);
        QVERIFY(!f->hasSelectedText());
        // Here and in the last case the cursor already stands at the edge the arrow points to. The
        // key must only end the selection: one step further would give 6 here and 1 there.
        f->setSelection(2, 3);
        QTest::keyClick(f, Qt::Key_Right);
        QCOMPARE(f->cursorPosition(), 5);
        f->setSelection(5, -3);
        QTest::keyClick(f, Qt::Key_Left);
        QCOMPARE(f->cursorPosition(), 2);
    }

    // Ctrl+Backspace or Ctrl+Delete with a selection takes the selection. A QLineEdit moves the
    // selection's moving end a word on and removes from the other end to there instead, which
    // is not what was shown selected ("alpha b[et]a" would lose "b", or "a").
    void wordRemovalTakesTheSelection() {
        EntryField* f = entryField->w;
        QVERIFY(focus(*entryField));
        f->setText("alpha beta gamma");
        // Selects "et" in "beta". Only those two letters may go, which leaves "alpha ba gamma" and
        // the cursor at 7, where they stood.
        f->setSelection(7, 2);
        QTest::keyClick(f, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(f->text(), "alpha ba gamma");
        QCOMPARE(f->cursorPosition(), 7);
        // Selects the "ba" that is left. Taking it leaves the blanks on both sides of it, so two
        // stand together in the result.
        f->setSelection(6, 2);
        QTest::keyClick(f, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f->text(), "alpha  gamma");
        QCOMPARE(f->cursorPosition(), 6);
        QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->text(), "alpha ba gamma");
        // Undo brings back the selection along with the text, as it does after a plain Delete.
        QCOMPARE(f->selectedText(), "ba");
    }

    // A click past what an input method composes ends the composing and puts the cursor where
    // the click was in the text. A QLineEdit reckons the click's place with the composed text
    // still in, and with nothing committed puts its cursor past its text's end (at 13 in "hello
    // world"), or that many characters too far on.
    void aClickWhileComposingLandsInTheText() {
        Field& f = *entryField;
        QVERIFY(focus(f));
        f.setText("hello world");
        f.setCursorPosition(2);
        composing(u"にほ"_qs, 2, true).act(f);
        // Ten pixels from the right edge, well past the end of this short text. The click must put
        // the cursor at 11, the end of the text without what was being composed.
        clickAtX(f.widget()->width() - 10).act(f);
        QCOMPARE(f.text(), "hello world");
        QCOMPARE(f.cursorPosition(), 11);
        f.setCursorPosition(2);
        composing(u"にほ"_qs, 2, true).act(f);
        click(8).act(f); // "hello wo|rld" as shown, after what is composed
        QCOMPARE(f.cursorPosition(), 8);
        // Typing shows that the composing is really over: the letter goes in at 8, between "wo"
        // and "rld", and none of the composed characters turn up in the text.
        type("z").act(f);
        QCOMPARE(f.text(), "hello wozrld");
    }

    // A redo leaves the cursor after what it redid. QLineEdit's redo of a typed run after a
    // paste puts its cursor one past the end of its text (at 3 in "ab").
    void redoKeepsTheCursorInTheText() {
        Field& f = *entryField;
        QVERIFY(focus(f));
        QApplication::clipboard()->setText("PASTE");
        f.setText("");
        QTest::keyClicks(f.widget(), "ab");
        QTest::keyClick(f.widget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(f.widget(), "cd");
        // One undo for each of the three edits: the "cd", the paste and the "ab". Typing before
        // and after a paste does not join with it, so three steps empty the field.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.widget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.text(), "");
        redo(f);
        QCOMPARE(f.text(), "ab");
        // After the redo the cursor is behind the "ab", and after the next one behind "abPASTE",
        // at 2 + 5.
        QCOMPARE(f.cursorPosition(), 2);
        redo(f);
        QCOMPARE(f.text(), "abPASTE");
        QCOMPARE(f.cursorPosition(), 7);
        // Nor after a cut, which a QLineEdit redoes with its cursor where the selection ended.
        f.setText("alpha, beta");
        // Selects the comma and the blank, 5 to 7. Cutting them leaves "alphabeta", so the cursor
        // belongs at 5, where the selection began: 7 would be two letters into "beta".
        f.setSelection(5, 2);
        QTest::keyClick(f.widget(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(f.widget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.text(), "alpha, beta");
        redo(f);
        QCOMPARE(f.text(), "alphabeta");
        QCOMPARE(f.cursorPosition(), 5);
    }
};

// Supplies main(), which makes the QApplication that the widgets and the clipboard need and runs
// the tests of the class. The include after it brings in what moc generates for a class declared
// in a source file. Without it the Q_OBJECT class would not link.
QTEST_MAIN(TestEntryField)
#include "test_EntryField.moc"
