/*
 * Decodes a small subset of PNG into a QImage. One pass over the chunks takes the size and channel
 * count from the header and joins the compressed pieces; the result is inflated in one go, its row
 * filters are undone in place, and the rows are copied into the image. A failed check at any stage
 * ends in a null image, never a partial one.
 */
#include "vcl/qt/PngImage.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace vcl {
namespace {

constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

quint32 be32(const char* p) {
    return qFromBigEndian<quint32>(p);
}

// Picks whichever of left, above and upper left lies closest to a + b - c, ties going in that
// order. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes the row filters in place; `rows` holds each row's filter byte and then its bytes.
bool unfilter(unsigned char* rows, int height, qsizetype stride, int bpp) {
    const unsigned char* previous = nullptr;
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows + y * (stride + 1);
        const int filter = row[0];
        unsigned char* px = row + 1;
        // The left neighbour is the same channel one pixel back, hence the step of bpp; neighbours
        // outside the image count as 0. Both neighbouring rows must hold restored bytes, so the
        // order is top to bottom, left to right.
        for (qsizetype i = 0; i < stride; ++i) {
            const int a = i >= bpp ? px[i - bpp] : 0;
            const int b = previous ? previous[i] : 0;
            const int c = previous && i >= bpp ? previous[i - bpp] : 0;
            int add = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                add = a;
                break;
            case 2:
                add = b;
                break;
            case 3:
                add = (a + b) / 2;
                break;
            case 4:
                add = paeth(a, b, c);
                break;
            default:
                return false;
            }
            // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
            px[i] = (unsigned char)(px[i] + add);
        }
        previous = px;
    }
    return true;
}

} // namespace

QImage decodePng(const QByteArray& data) {
    if (data.size() < qsizetype(sizeof signature) ||
        std::memcmp(data.constData(), signature, sizeof signature) != 0)
        return {};
    quint32 width = 0, height = 0;
    int channels = 0;
    QByteArray deflated;
    bool ended = false;
    // Each chunk has 12 bytes around its body: length and type before it, a checksum after it. A
    // 13-byte header at 8 puts the next chunk at 33.
    for (qsizetype pos = sizeof signature; pos + 12 <= data.size();) {
        const quint32 length = be32(data.constData() + pos);
        // The loop condition keeps this subtraction from going negative, and the check keeps the
        // body within the data.
        if (length > quint32(data.size() - pos - 12))
            return {};
        const QByteArray type = data.mid(pos + 4, 4);
        const char* body = data.constData() + pos + 8;
        if (type == "IHDR") {
            if (length != 13)
                return {};
            width = be32(body);
            height = be32(body + 4);
            const int depth = (unsigned char)body[8], colour = (unsigned char)body[9];
            const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;
            if (depth != 8 || !plain || (colour != 2 && colour != 6))
                return {};
            channels = colour == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            deflated.append(body, length);
        } else if (type == "IEND") {
            ended = true;
            break;
        }
        pos += 12 + qsizetype(length);
    }
    // The limit of 4096 also keeps the sizes below small: at most 16385 * 4096 bytes, which fits
    // 32 bits.
    if (!ended || channels == 0 || width == 0 || height == 0 || width > 4096 || height > 4096)
        return {};

    const qsizetype stride = qsizetype(width) * channels;
    const qsizetype expected = (stride + 1) * height;
    // qUncompress takes a zlib stream behind its expected size, which is what IDAT holds.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(quint32(expected), framed.data());
    framed.append(deflated);
    QByteArray rows = qUncompress(framed);
    // The size is checked first because unfilter() relies on finding every row complete.
    if (rows.size() != expected ||
        !unfilter(reinterpret_cast<unsigned char*>(rows.data()), int(height), stride, channels))
        return {};

    QImage image(int(width), int(height),
                 channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    // Copied row by row, since QImage pads its lines to four bytes: three RGB pixels fill 9 of 12.
    // The extra 1 skips the filter byte.
    for (int y = 0; y < int(height); ++y)
        std::memcpy(image.scanLine(y), rows.constData() + y * (stride + 1) + 1, size_t(stride));
    return image;
}

} // namespace vcl
