/*
 * Acts on and reads the Qt widgets behind the components, so that tests see what a user would see
 * rather than what a component says of itself. Each call on a component first gets its widget or
 * window from vcl::qt, then either sends it events through QTest or reads one of its properties.
 * Nothing is kept between calls. Tests that depend on the keyboard focus should activate the form
 * first.
 */
#include "../Semantics.h"

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/qt/Native.h"

#include "vcl/qt/entry/EntryField.h"
#include <doctest/doctest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace native {
namespace {

vcl::qt::EntryField* field(const vcl::TEdit& edit) {
    // The cast is unchecked: it holds only as long as the widget behind a TEdit is an EntryField.
    return static_cast<vcl::qt::EntryField*>(vcl::qt::nativeWidget(edit));
}

std::string accessibleText(const vcl::TControl& control, QAccessible::Text which) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(vcl::qt::nativeWidget(control));
    // A widget without an accessible interface reads as an empty text.
    return a ? a->text(which).toStdString() : std::string();
}

} // namespace

void type(vcl::TEdit& edit, std::string_view utf8) {
    QTest::keyClicks(field(edit), QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void clear(vcl::TEdit& edit) {
    // Deleting by key rather than setting an empty text makes the field take it as the user's
    // edit.
    field(edit)->selectAll();
    QTest::keyClick(field(edit), Qt::Key_Delete);
}

void backspace(vcl::TEdit& edit) {
    field(edit)->end(false);
    QTest::keyClick(field(edit), Qt::Key_Backspace);
}

std::string shownText(const vcl::TEdit& edit) {
    return field(edit)->text().toStdString();
}

std::string shownCaption(const vcl::TForm& form) {
    return vcl::qt::nativeWindow(form)->windowTitle().toStdString();
}

std::uint32_t shownBackground(const vcl::TLabel& label) {
    // This reads the palette's colour, not a pixel of the screen.
    const QColor c = vcl::qt::nativeWidget(label)->palette().color(QPalette::Window);
    // Red goes in the low byte: red 255, green 128, blue 0 give 0x0080FF.
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

void press(vcl::TSpeedButton& button, bool inside) {
    QWidget* widget = vcl::qt::nativeWidget(button);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
    // The release goes to the same widget even when off it, as Qt sends it to the widget pressed.
    // Ten pixels past the width is outside whatever the button's size.
    QTest::mouseRelease(widget, Qt::LeftButton, {},
                        inside ? QPoint(2, 2) : QPoint(widget->width() + 10, 2));
}

void doubleClick(vcl::TLabel& label) {
    QTest::mouseDClick(vcl::qt::nativeWidget(label), Qt::LeftButton);
}

void ctrlKey(vcl::TForm& form, char letter, bool shift) {
    // The focus is the whole application's, so `form` serves only when no widget has it.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = vcl::qt::nativeWindow(form);
    // Qt's codes for letter keys are those of the capitals, so `letter` must be 'A' to 'Z'; 'a'
    // would be another key.
    QTest::keyClick(target, Qt::Key(letter),
                    shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
}

std::string clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

void clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void pressShortCut(vcl::TForm& form, vcl::TShortCut key) {
    QWidget* window = vcl::qt::nativeWindow(form);
    // Unlike in ctrlKey, this is the window's own focus widget, known even while the window is not
    // active.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Ctrl is always held; of the modifiers only Shift is taken from `key`.
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    if (key.shift)
        modifiers |= Qt::ShiftModifier;
    QTest::keyClick(target, Qt::Key(key.key), modifiers);
}

void activate(vcl::TForm& form) {
    form.show();
    QWidget* window = vcl::qt::nativeWindow(form);
    window->activateWindow();
    // REQUIRE ends the test case if the window never becomes active, since later focus checks
    // would mean nothing.
    REQUIRE(QTest::qWaitForWindowActive(window));
}

bool shown(const vcl::TForm& form) {
    return vcl::qt::nativeWindow(form)->isVisible();
}

// The focus moves in once the window is active, from Qt's event loop.
bool hasFocus(const vcl::TControl& control) {
    const QWidget* widget = vcl::qt::nativeWidget(control);
    // Returns as soon as the focus arrives; an answer of false takes the full second.
    return QTest::qWaitFor([&] { return widget->hasFocus(); }, 1000);
}

std::string shownHint(const vcl::TControl& control) {
    return vcl::qt::nativeWidget(control)->toolTip().toStdString();
}

std::string accessibleName(const vcl::TControl& control) {
    return accessibleText(control, QAccessible::Name);
}

std::string accessibleDescription(const vcl::TControl& control) {
    return accessibleText(control, QAccessible::Description);
}

} // namespace native
