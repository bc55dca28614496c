// The PNG decoder the window icon takes: the same pixels as Qt's own reader for every PNG of the
// kind it reads, and nothing for any other kind, which the program then hands to Qt's reader.
#include "vcl/qt/PngImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

#include <cstdlib>

using vcl::decodePng;

namespace {

QByteArray pngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return data;
}

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xffffffffu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

QByteArray be32(quint32 v) {
    const char b[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

QByteArray chunk(const char* type, const QByteArray& body) {
    const QByteArray typed = QByteArray(type) + body;
    return be32(quint32(body.size())) + typed + be32(crc32(typed));
}

int paethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An RGBA PNG whose rows take the five row filters in turn: Qt's writer uses only the first.
QByteArray filteredPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const int w = image.width(), h = image.height(), stride = w * 4;
    QByteArray rows;
    for (int y = 0; y < h; ++y) {
        const auto* cur = image.constScanLine(y);
        const auto* up = y > 0 ? image.constScanLine(y - 1) : nullptr;
        const int filter = y % 5;
        rows.append(char(filter));
        for (int i = 0; i < stride; ++i) {
            const int a = i >= 4 ? cur[i - 4] : 0, b = up ? up[i] : 0;
            const int c = up && i >= 4 ? up[i - 4] : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? paethOf(a, b, c)
                                                : 0;
            rows.append(char(cur[i] - predicted));
        }
    }
    QByteArray header = be32(quint32(w)) + be32(quint32(h));
    header.append("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", {});
}

// A picture with edges, gradients and every level of transparency, so that libpng's writer picks
// each of its row filters somewhere.
QImage picture(QImage::Format format, int w, int h) {
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y,
                                QColor((x * 7) % 256, (y * 13) % 256, ((x ^ y) * 5) % 256,
                                       image.hasAlphaChannel() ? (x + y * 3) % 256 : 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 200, 90, 180));
    p.drawEllipse(QRectF(w * 0.2, h * 0.1, w * 0.5, h * 0.7));
    return image;
}

// As Qt reads it, in one format, so that two decodings compare pixel by pixel.
QImage asQtReads(const QByteArray& png) {
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

class TestPngImage : public QObject {
    Q_OBJECT
private slots:
    void programIcon() {
        QFile file(QStringLiteral(QCG_SOURCE_DIR "/resources/MAINICON.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        const QImage ours = decodePng(png);
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.size(), QSize(32, 32));
        QCOMPARE(ours.convertToFormat(QImage::Format_RGBA8888), asQtReads(png));
    }

    void sameAsQt_data() {
        QTest::addColumn<QImage>("image");
        QTest::newRow("RGBA") << picture(QImage::Format_ARGB32, 61, 37);
        QTest::newRow("RGB") << picture(QImage::Format_RGB32, 40, 23);
        QTest::newRow("one pixel") << picture(QImage::Format_ARGB32, 1, 1);
        QTest::newRow("one column") << picture(QImage::Format_ARGB32, 1, 50);
    }
    void sameAsQt() {
        QFETCH(QImage, image);
        const QByteArray png = pngOf(image);
        const QImage ours = decodePng(png);
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.convertToFormat(QImage::Format_RGBA8888), asQtReads(png));
    }

    // Every row filter, checked against the picture itself and against Qt's reader.
    void rowFilters() {
        // Noise, so that no predictor happens to stand in for another.
        QImage image(29, 23, QImage::Format_ARGB32);
        quint32 seed = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                image.setPixel(x, y, seed);
            }
        const QByteArray png = filteredPng(image);
        const QImage ours = decodePng(png);
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.convertToFormat(QImage::Format_RGBA8888), asQtReads(png));
        QCOMPARE(ours.convertToFormat(QImage::Format_ARGB32), image);
    }

    void othersRefused_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = pngOf(picture(QImage::Format_ARGB32, 16, 16));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a PNG") << QByteArray("GIF89a and more bytes than a signature");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("no end") << good.left(good.size() - 12);
        QByteArray damaged = good;
        damaged[damaged.indexOf("IDAT") + 30] = char(damaged[damaged.indexOf("IDAT") + 30] ^ 0x55);
        QTest::newRow("damaged data") << damaged;
        QTest::newRow("palette") << pngOf(
            picture(QImage::Format_ARGB32, 16, 16).convertToFormat(QImage::Format_Indexed8));
        QTest::newRow("16 bits") << pngOf(picture(QImage::Format_RGBA64, 16, 16));
        QTest::newRow("grey") << pngOf(
            picture(QImage::Format_RGB32, 16, 16).convertToFormat(QImage::Format_Grayscale8));
    }
    void othersRefused() {
        QFETCH(QByteArray, data);
        QVERIFY(decodePng(data).isNull());
    }

    // Any byte damaged, or the file cut anywhere: an image or none, never a read past the data
    // (the sanitizer build sees those).
    void damagedAnywhere() {
        const QByteArray good = pngOf(picture(QImage::Format_ARGB32, 5, 4));
        for (qsizetype i = 0; i < good.size(); ++i) {
            for (char value : {'\0', '\xff', '\x80'}) {
                QByteArray bad = good;
                bad[i] = value;
                const QImage image = decodePng(bad);
                QVERIFY(image.isNull() || image.size() == QSize(5, 4));
            }
            QVERIFY(decodePng(good.left(i)).isNull());
        }
    }
};

QTEST_MAIN(TestPngImage)
#include "test_pngimage.moc"
