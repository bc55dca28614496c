#pragma once

// The window behind ShowMessage; only the layer and its tests use it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vcl::qt {

/// A plain-text message with one OK button that Enter, Esc and the close button all press.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(const QString& caption, const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    QPushButton* okButton() const { return ok_; }

    /// Centres the box's frame on the screen of the active window, or of its parent, or the
    /// primary one; each show centres it again, once more when the window manager has framed it.
    void placeOnScreen();

private:
    QLabel* text_;
    QPushButton* ok_;
};

} // namespace vcl::qt
