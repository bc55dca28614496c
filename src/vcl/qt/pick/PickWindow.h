#pragma once

// The pick's window: borderless, top-most, over every monitor, showing the frozen desktop with the
// lens beside the pointer.

#include "vcl/PickLens.h"
#include "vcl/qt/pick/FrozenDesktop.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace vcl::qt::pick {

class PickWindow : public QWidget {
    Q_OBJECT
public:
    /// Over a modal `parent`, the pick is its child, so that the modal window lets it have the
    /// input.
    PickWindow(FrozenDesktop desktop, vcl::pick::PickWords words, QWidget* parent = nullptr);
    ~PickWindow() override;

    /// The pixel under the pointer, in the desktop's physical pixels.
    QPoint pointer() const { return pointer_; }
    void setPointer(QPoint physical);
    const vcl::pick::Zoom& zoom() const { return zoom_; }
    /// The lens's place and size, in the window's coordinates.
    QRect lensRect() const;
    /// The colour taken, once the pick is over; nothing when it was cancelled.
    const std::optional<Rgb>& taken() const { return taken_; }
    bool over() const { return over_; }
    /// Ends the pick, changing nothing.
    void cancel();
    /// Takes the window off the screen once its pick is over and frees what it showed; the
    /// object stays until the next pick, and its native window a while, since a screen reader
    /// may still hand Qt the keys of this one, which Qt loses (and leaks) once their target has
    /// gone.
    void retire();

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void grabInput();
    void apply(const vcl::pick::Step& step);
    void finish(std::optional<Rgb> taken);
    void pixelChanged();
    void tellReader();
    QStringList lensLines() const;

    FrozenDesktop desktop_;
    vcl::pick::PickWords words_;
    vcl::pick::Zoom zoom_;
    QPoint pointer_;
    QPoint lastSeen_; ///< the pixel where the system's pointer was last seen or put
    std::optional<Rgb> taken_;
    bool over_ = false;
    bool grabbed_ = false;
    QWidget* readout_ = nullptr;
    vcl::pick::AnnounceThrottle throttle_;
    QElapsedTimer clock_;
    QTimer pending_;
};

/// Runs a pick of the lens over `desktop`: the colour taken, or nothing.
std::optional<Rgb> runLensPick(FrozenDesktop desktop, const vcl::pick::PickWords& words);

} // namespace vcl::qt::pick
