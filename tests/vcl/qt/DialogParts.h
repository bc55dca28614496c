#pragma once

// The colour dialog's parts as its tests find them, by their object names.

#include "vcl/qt/ColorSwatchGrid.h"

#include <QWidget>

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

inline vcl::ColorSwatchGrid* basicGrid(const QWidget& d) {
    return part<vcl::ColorSwatchGrid>(d, "basicColors");
}
inline vcl::ColorSwatchGrid* customGrid(const QWidget& d) {
    return part<vcl::ColorSwatchGrid>(d, "customColors");
}
