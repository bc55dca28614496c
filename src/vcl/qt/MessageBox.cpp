/*
 * Shows a modal message over the active window and returns only once the user has closed it.
 */
#include "vcl/WidgetSet.h"
#include "vcl/qt/MessageDialog.h"

#include <QApplication>

namespace vcl::ws {

void showMessage(const std::string& caption, const std::string& text) {
    qt::MessageDialog box(QString::fromStdString(caption), QString::fromStdString(text),
                          QApplication::activeWindow());
    box.placeOnScreen();
    box.exec();
}

} // namespace vcl::ws
