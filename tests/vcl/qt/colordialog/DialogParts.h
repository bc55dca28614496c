#pragma once

// The colour dialog's parts as its tests find them, by their object names.

#include "vcl/ColorChoice.h"
#include "vcl/qt/colordialog/ColorSwatchGrid.h"

#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <utility>

/// A dialog's starting point: `color` current, and the custom boxes given as (index, value).
inline vcl::ColorChoice choiceOf(vcl::Rgb color,
                                 std::initializer_list<std::pair<int, vcl::Rgb>> customs = {}) {
    vcl::ColorChoice c;
    c.color = color;
    for (const auto& [index, value] : customs)
        c.customColors[std::size_t(index)] = value;
    return c;
}

/// Shows `dialog` and waits until it is the active window.
[[nodiscard]] inline bool open(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

/// A colour value of three channels, red in the low byte.
inline quint32 rgb(int r, int g, int b) {
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}

template <class T> T* part(const QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("the dialog has no %s", name);
    return found;
}

inline vcl::qt::ColorSwatchGrid* basicGrid(const QWidget& d) {
    return part<vcl::qt::ColorSwatchGrid>(d, "basicColors");
}
inline vcl::qt::ColorSwatchGrid* customGrid(const QWidget& d) {
    return part<vcl::qt::ColorSwatchGrid>(d, "customColors");
}
