#include "vcl/qt/MessageDialog.h"

#include "vcl/qt/DialogFlags.h"
#include "vcl/qt/Screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vcl::qt {

MessageDialog::MessageDialog(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), text_(new QLabel(text)), ok_(new QPushButton(tr("OK"))) {
    setWindowTitle(caption);
    setModal(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFont(QApplication::font("QMessageBox"));
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    // A word-wrapped label picks a narrow width of its own; the text is to break only where a line
    // would pass half the screen, so the label is given the width its lines take at that limit.
    if (QScreen* screen = screenOfActiveWindow(parent)) {
        const int limit = std::max(1, screen->geometry().width() / 2);
        const QRect lines = text_->fontMetrics().boundingRect(
            QRect(0, 0, limit, 1 << 20), int(text_->alignment()) | Qt::TextWordWrap, text);
        text_->setFixedWidth(std::clamp(lines.width(), 1, limit));
    }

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
    placeOnEachShow(this, 2);
}

void MessageDialog::placeOnScreen() {
    adjustSize();
    placeFrame(this, 2);
}

} // namespace vcl::qt
