/*
 * Checks the conversions between packed RGB values and HSL triples on a scale where hue,
 * saturation and luminance each span 240. Two tables pin each direction to worked values, chosen
 * around rounding, wrap-around, greys and clamping. The round trips then feed the result of
 * rgbToHsl() straight into hslToRgb() and compare the channels, first exactly and then within a
 * bound that grows with the colour's spread. The tests share no state, so they can run in any
 * order.
 */
#include "vcl/qt/colordialog/Hsl.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

using vcl::qt::Hsl;
using vcl::qt::hslToRgb;
using vcl::qt::rgbToHsl;

namespace {

// Red sits in the lowest byte: rgb(255, 128, 0) is 0x000080FF. Nothing is masked, so a channel
// outside 0-255 would spill into its neighbours.
quint32 rgb(int r, int g, int b) {
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}

// Text such as "255,128,0" makes a failed comparison show the channels. The top byte is left out,
// so a test that cares about it has to check it separately.
QByteArray describe(vcl::Rgb value) {
    return QByteArray::number(value.red()) + ',' + QByteArray::number(value.green()) + ',' +
           QByteArray::number(value.blue());
}

} // namespace

class TestHsl : public QObject {
    Q_OBJECT
private slots:
    // Hue moves 40 steps for each sixth of the circle. Luminance is (highest + lowest) * 240 /
    // 510, rounded: silver gives 384 * 240 / 510 = 180.7, so 181.
    void rgbToHslTable_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("sat");
        QTest::addColumn<int>("lum");
        QTest::newRow("red") << rgb(255, 0, 0) << 0 << 240 << 120;
        QTest::newRow("yellow") << rgb(255, 255, 0) << 40 << 240 << 120;
        QTest::newRow("green") << rgb(0, 255, 0) << 80 << 240 << 120;
        QTest::newRow("cyan") << rgb(0, 255, 255) << 120 << 240 << 120;
        QTest::newRow("blue") << rgb(0, 0, 255) << 160 << 240 << 120;
        QTest::newRow("magenta") << rgb(255, 0, 255) << 200 << 240 << 120;
        QTest::newRow("black: a grey, hue 160") << rgb(0, 0, 0) << 160 << 0 << 0;
        QTest::newRow("white: a grey, hue 160") << rgb(255, 255, 255) << 160 << 0 << 240;
        QTest::newRow("mid grey") << rgb(128, 128, 128) << 160 << 0 << 120;
        QTest::newRow("silver") << rgb(192, 192, 192) << 160 << 0 << 181;
        QTest::newRow("maroon") << rgb(128, 0, 0) << 0 << 240 << 60;
        QTest::newRow("orange") << rgb(255, 128, 0) << 20 << 240 << 120;
        // The spread is 128 and the sum of highest and lowest is 256. 128 * 240 / (510 - 256)
        // rounds to 121, while dividing by the sum would give 120, so this row tells the two
        // formulas apart.
        QTest::newRow("light half: sat over 510 - sum") << rgb(192, 64, 128) << 220 << 121 << 120;
        QTest::newRow("dark half: sat over sum") << rgb(30, 60, 90) << 140 << 120 << 56;
        QTest::newRow("tan") << rgb(200, 150, 100) << 20 << 114 << 141;
        QTest::newRow("near black") << rgb(10, 20, 30) << 140 << 120 << 19;
        // 40 * -3 / 255 is -0.47, which rounds to 0. With a blue of 4 it is -0.63, which rounds to
        // -1 and wraps to 239.
        QTest::newRow("hue just below red rounds to 0, not 240")
            << rgb(255, 0, 3) << 0 << 240 << 120;
        QTest::newRow("hue below red wraps to 239") << rgb(255, 0, 4) << 239 << 240 << 120;
        QTest::newRow("top byte ignored") << (0xFF000000u | rgb(255, 0, 0)) << 0 << 240 << 120;
    }
    void rgbToHslTable() {
        QFETCH(quint32, value);
        QFETCH(int, hue);
        QFETCH(int, sat);
        QFETCH(int, lum);
        const Hsl hsl = rgbToHsl(value);
        QCOMPARE(hsl.hue, hue);
        QCOMPARE(hsl.saturation, sat);
        QCOMPARE(hsl.luminance, lum);
    }

    void hslToRgbTable_data() {
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("sat");
        QTest::addColumn<int>("lum");
        QTest::addColumn<quint32>("value");
        QTest::newRow("red") << 0 << 240 << 120 << rgb(255, 0, 0);
        QTest::newRow("green") << 80 << 240 << 120 << rgb(0, 255, 0);
        QTest::newRow("blue") << 160 << 240 << 120 << rgb(0, 0, 255);
        QTest::newRow("orange: halves round up") << 20 << 240 << 120 << rgb(255, 128, 0);
        QTest::newRow("olive") << 40 << 240 << 60 << rgb(128, 128, 0);
        QTest::newRow("half saturated green") << 80 << 120 << 120 << rgb(64, 191, 64);
        QTest::newRow("light magenta") << 200 << 240 << 180 << rgb(255, 128, 255);
        // The triple is what rgb(192, 64, 128) converts to in the other table; green returns as
        // 63, so a round trip is not exact for each colour.
        QTest::newRow("light half") << 220 << 121 << 120 << rgb(192, 63, 128);
        QTest::newRow("dark half") << 140 << 100 << 30 << rgb(19, 32, 45);
        // One hue step from red is 255 / 40 = 6.4 of blue, hence 6.
        QTest::newRow("last hue") << 239 << 240 << 120 << rgb(255, 0, 6);
        QTest::newRow("black at any hue and sat") << 77 << 240 << 0 << rgb(0, 0, 0);
        QTest::newRow("white at any hue and sat") << 13 << 200 << 240 << rgb(255, 255, 255);
        QTest::newRow("grey ignores hue 160") << 160 << 0 << 120 << rgb(128, 128, 128);
        QTest::newRow("grey ignores hue 30") << 30 << 0 << 120 << rgb(128, 128, 128);
        QTest::newRow("hue 240 is hue 0") << 240 << 240 << 120 << rgb(255, 0, 0);
        QTest::newRow("hue -1 is hue 239") << -1 << 240 << 120 << rgb(255, 0, 6);
        QTest::newRow("sat and lum above 240 clamp") << 0 << 999 << 999 << rgb(255, 255, 255);
        QTest::newRow("sat below 0 clamps") << 0 << -5 << 120 << rgb(128, 128, 128);
    }
    void hslToRgbTable() {
        QFETCH(int, hue);
        QFETCH(int, sat);
        QFETCH(int, lum);
        QFETCH(quint32, value);
        QCOMPARE(describe(hslToRgb({hue, sat, lum})), describe(value));
        // describe() can't show the top byte, so this checks that it comes back as zero.
        QCOMPARE(hslToRgb({hue, sat, lum}).value() >> 24, 0u);
    }

    // These colours have hues, saturations and luminances that lose nothing that matters to
    // rounding, so they must return unchanged.
    void roundTripExact_data() {
        QTest::addColumn<quint32>("value");
        QTest::newRow("black") << rgb(0, 0, 0);
        QTest::newRow("white") << rgb(255, 255, 255);
        QTest::newRow("red") << rgb(255, 0, 0);
        QTest::newRow("yellow") << rgb(255, 255, 0);
        QTest::newRow("green") << rgb(0, 255, 0);
        QTest::newRow("cyan") << rgb(0, 255, 255);
        QTest::newRow("blue") << rgb(0, 0, 255);
        QTest::newRow("magenta") << rgb(255, 0, 255);
        QTest::newRow("orange") << rgb(255, 128, 0);
    }
    void roundTripExact() {
        QFETCH(quint32, value);
        QCOMPARE(describe(hslToRgb(rgbToHsl(value))), describe(value));
    }

    // A hue step moves the middle channel by a fortieth of the spread between the highest and the
    // lowest channel, so rounding the hue may cost up to an eightieth of it; rounding luminance and
    // saturation may cost one more. Greys therefore come back within 1.
    void roundTripOverGrid() {
        for (int r = 0; r <= 255; r += 5)
            for (int g = 0; g <= 255; g += 5)
                for (int b = 0; b <= 255; b += 5) {
                    const vcl::Rgb value = rgb(r, g, b);
                    const Hsl hsl = rgbToHsl(value);
                    const bool inRange = hsl.hue >= 0 && hsl.hue < 240 && hsl.saturation >= 0 &&
                                         hsl.saturation <= 240 && hsl.luminance >= 0 &&
                                         hsl.luminance <= 240;
                    if (!inRange)
                        QFAIL("out of range HSL for " + describe(value));
                    const int spread = std::max({r, g, b}) - std::min({r, g, b});
                    // Adding 79 rounds the division up: a grey may be off by 1, a spread of 80 by
                    // 2 and a spread of 255 by 5.
                    const int allowed = 1 + (spread + 79) / 80;
                    const vcl::Rgb back = hslToRgb(hsl);
                    const int apart =
                        std::max({std::abs(back.red() - r), std::abs(back.green() - g),
                                  std::abs(back.blue() - b)});
                    // QFAIL returns from the function, so the first colour that is too far off
                    // ends the sweep and is the one reported.
                    if (apart > allowed)
                        QFAIL(describe(value) + " came back as " + describe(back));
                }
    }
};

// No application object is made, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TestHsl)
#include "test_hsl.moc"
