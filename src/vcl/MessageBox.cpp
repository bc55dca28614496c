#include "vcl/MessageBox.h"

#include "vcl/Application.h"
#include "vcl/MessageDialog.h"

#include <QApplication>

namespace vcl {
namespace {

MessageRunner& runner() {
    static MessageRunner instance;
    return instance;
}

} // namespace

void ShowMessage(std::string_view text) {
    const QString wide = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (runner()) {
        runner()(text);
        return;
    }
    MessageDialog box(QString::fromStdString(Application->title()), wide,
                      QApplication::activeWindow());
    box.placeOnScreen();
    box.exec();
}

void setMessageRunner(MessageRunner r) {
    runner() = std::move(r);
}

} // namespace vcl
