#include "vcl/qt/MessageDialog.h"

#include "vcl/qt/DialogFlags.h"
#include "vcl/qt/Screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vcl {

MessageDialog::MessageDialog(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), text_(new QLabel(text)), ok_(new QPushButton(tr("OK"))) {
    setWindowTitle(caption);
    setModal(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFont(QApplication::font("QMessageBox"));
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    QScreen* screen = screenOfActiveWindow(parent);
    if (screen)
        text_->setMaximumWidth(screen->geometry().width() / 2);

    // Esc and the close button reject, Enter presses the default OK: every way out is the same.
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(text_);
    layout->addLayout(buttons);
}

void MessageDialog::placeOnScreen() {
    adjustSize();
    QScreen* screen = screenOfActiveWindow(parentWidget());
    if (!screen)
        return;
    move(placeOn(screen->geometry(), frameGeometry().size().expandedTo(size()), 2));
}

} // namespace vcl
