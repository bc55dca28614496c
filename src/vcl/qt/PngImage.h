#pragma once

#include <QByteArray>
#include <QImage>

namespace vcl {

/// Decodes a PNG of 8-bit RGB or RGBA, not interlaced, the kind the program's own icons are,
/// without Qt's image reader, which opens every image-format plugin to find the one it needs.
/// A null image for anything else or anything damaged.
QImage decodePng(const QByteArray& data);

} // namespace vcl
