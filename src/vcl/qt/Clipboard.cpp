/*
 * Replaces the clipboard's text, and the mouse selection's where there is one, with the same
 * string.
 */
#include "vcl/WidgetSet.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vcl::ws {

void setClipboardText(const std::string& utf8) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = QString::fromStdString(utf8);
    clipboard->setText(text, QClipboard::Clipboard);
    // Middle-click paste on X11 reads the selection, not the clipboard.
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

} // namespace vcl::ws
