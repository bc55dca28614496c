/*
 * Checks the contrast arithmetic on packed colours, from one colour's luminance through the ratio
 * of two to the printed figure and the levels passed. Each slot whose name ends in _data fills a
 * table, and QtTest runs the slot named without that ending once for each row, fetching the
 * columns by name. The expected numbers are written out as literals, so the tests do not repeat
 * the formula they check. Rows share no state and can run alone or in any order.
 */
#include "contrast.h"

#include <QTest>

#include <cmath>
#include <cstdint>

namespace {

// Packed here by hand, as the code is written: red in the low byte.
constexpr std::uint32_t rgb(unsigned r, unsigned g, unsigned b) {
    // Shifts bind tighter than |, so no brackets are needed: rgb(255, 128, 0) is 0xFF | 0x8000,
    // that is 0x0080FF. Nothing is masked, so an argument above 255 would spill into the next
    // channel.
    return r | g << 8 | b << 16;
}

constexpr std::uint32_t kWhite = rgb(255, 255, 255);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    // Each channel weighs as sRGB's green-heavy sum says, so a swapped byte order shows at once.
    void luminance_data() {
        // The type streamed into a row must be the column's own, and QFETCH must name the same
        // type again; hence the quint32(...) casts, and 0.0 rather than 0.
        QTest::addColumn<quint32>("value");
        QTest::addColumn<double>("luminance");
        QTest::newRow("black") << quint32(kBlack) << 0.0;
        QTest::newRow("white") << quint32(kWhite) << 1.0;
        // The three single-channel rows add up to 1.0, white's luminance. A grey therefore has the
        // luminance its one channel value gives on the curve, which is what the grey rows below
        // rely on.
        QTest::newRow("red alone, in the low byte") << quint32(rgb(255, 0, 0)) << 0.2126;
        QTest::newRow("green alone") << quint32(rgb(0, 255, 0)) << 0.7152;
        QTest::newRow("blue alone, in the third byte") << quint32(rgb(0, 0, 255)) << 0.0722;
        QTest::newRow("top byte ignored") << quint32(0xFF000000) << 0.0;
        // Below the knee the curve is a straight line: 10/255 / 12.92.
        QTest::newRow("grey 10: linear part") << quint32(rgb(10, 10, 10)) << 0.0030353;
        // Just above it the power law: ((11/255 + 0.055) / 1.055) ^ 2.4.
        QTest::newRow("grey 11: curved part") << quint32(rgb(11, 11, 11)) << 0.0033465;
        // ((119/255 + 0.055) / 1.055) ^ 2.4 = 0.18447. Against white that makes 1.05 / 0.23447 =
        // 4.478, the "just under AA" row of pairs_data.
        QTest::newRow("grey 119 (#777)") << quint32(rgb(119, 119, 119)) << 0.1844750;
    }
    void luminance() {
        QFETCH(quint32, value);
        QFETCH(double, luminance);
        const double got = contrast::RelativeLuminance(value);
        // The tolerance is absolute, since some rows expect 0, where a relative one would allow
        // nothing. It is half a unit of the seventh decimal, the last one given in the table.
        QVERIFY2(std::abs(got - luminance) < 5e-7, qPrintable(QString::number(got, 'g', 10)));
    }

    // Known pairs; the figure as shown is cut to a tenth, the levels judged on the exact ratio,
    // for text of the preview's sizes (8 to 12 pt: normal text, bold or not).
    void pairs_data() {
        QTest::addColumn<quint32>("text");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("aa");
        QTest::addColumn<bool>("aaa");
        // The highest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
        QTest::newRow("black on white")
            << quint32(kBlack) << quint32(kWhite) << 21.0 << "21.0" << true << true;
        QTest::newRow("white on black: the order does not matter")
            << quint32(kWhite) << quint32(kBlack) << 21.0 << "21.0" << true << true;
        // Equal colours give the lowest ratio, 1, whatever their luminance; the next row has the
        // same result from two zeros, where only the added 0.05 keeps the division defined.
        QTest::newRow("white on white")
            << quint32(kWhite) << quint32(kWhite) << 1.0 << "1.0" << false << false;
        QTest::newRow("black on black")
            << quint32(kBlack) << quint32(kBlack) << 1.0 << "1.0" << false << false;
        // 4.478 would round to 4.5 and read as passing AA; it does not pass.
        QTest::newRow("#777 on white: just under AA")
            << quint32(rgb(0x77, 0x77, 0x77)) << quint32(kWhite) << 4.478 << "4.4" << false
            << false;
        // One grey step darker than the row above, 0x76 for 0x77, takes the ratio over 4.5. The
        // next two rows straddle 7 in the same way.
        QTest::newRow("#767676 on white: just over AA")
            << quint32(rgb(0x76, 0x76, 0x76)) << quint32(kWhite) << 4.542 << "4.5" << true << false;
        QTest::newRow("#5A5A5A on white: just under AAA")
            << quint32(rgb(0x5A, 0x5A, 0x5A)) << quint32(kWhite) << 6.897 << "6.8" << true << false;
        QTest::newRow("#595959 on white: just over AAA")
            << quint32(rgb(0x59, 0x59, 0x59)) << quint32(kWhite) << 7.005 << "7.0" << true << true;
        // 1.05 / (0.2126 + 0.05) = 3.998, which rounding would show as 4.0.
        QTest::newRow("red on white")
            << quint32(rgb(255, 0, 0)) << quint32(kWhite) << 3.998 << "3.9" << false << false;
        QTest::newRow("orange 0xFF8000AA on black")
            << quint32(rgb(255, 128, 0)) << quint32(kBlack) << 8.340 << "8.3" << true << true;
        // (0.0722 + 0.05) / 0.05 = 2.444: here the background is the darker colour, so the text's
        // luminance goes on top.
        QTest::newRow("blue on black")
            << quint32(rgb(0, 0, 255)) << quint32(kBlack) << 2.444 << "2.4" << false << false;
    }
    void pairs() {
        QFETCH(quint32, text);
        QFETCH(quint32, background);
        QFETCH(double, ratio);
        QFETCH(QString, shown);
        QFETCH(bool, aa);
        QFETCH(bool, aaa);
        const double got = contrast::ContrastRatio(text, background);
        QVERIFY2(std::abs(got - ratio) < 0.0005, qPrintable(QString::number(got, 'g', 10)));
        // The figure is made from the computed ratio, not from the table's rounded one, so it is
        // tested on the value a caller would really pass.
        QCOMPARE(QString::fromStdString(contrast::RatioFigure(got)), shown);
        // Only the first element names std::pair; the list's type is deduced from it and the
        // others convert. All three sizes must stay below the large-text limits, or the row's
        // levels would no longer apply.
        for (const auto& [points, bold] : {std::pair{8.0, false}, {10.0, true}, {12.0, true}}) {
            const auto v = contrast::Judge(text, background, points, bold);
            QCOMPARE(v.ratio, got);
            QCOMPARE(v.passesAA, aa);
            QCOMPARE(v.passesAAA, aaa);
        }
    }

    void largeText_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("large");
        QTest::newRow("12 pt bold: the largest preview line") << 12.0 << true << false;
        QTest::newRow("14 pt regular") << 14.0 << false << false;
        // The limits are inclusive: 14 bold is already large and 13.5 bold is not. For regular
        // text the same holds at 18, with 17.5 still normal.
        QTest::newRow("14 pt bold") << 14.0 << true << true;
        QTest::newRow("13.5 pt bold") << 13.5 << true << false;
        QTest::newRow("17.5 pt regular") << 17.5 << false << false;
        QTest::newRow("18 pt regular") << 18.0 << false << true;
    }
    void largeText() {
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, large);
        QCOMPARE(contrast::IsLargeText(points, bold), large);
    }

    // Large text asks less: 3 for AA, 4.5 for AAA.
    void largeTextLevels_data() {
        QTest::addColumn<quint32>("text");
        QTest::addColumn<bool>("aa");
        QTest::addColumn<bool>("aaa");
        // 3.998 fails both levels as normal text in pairs_data; as large text it clears 3 but not
        // 4.5.
        QTest::newRow("red on white: 4.0") << quint32(rgb(255, 0, 0)) << true << false;
        QTest::newRow("#777 on white: 4.48") << quint32(rgb(0x77, 0x77, 0x77)) << true << false;
        QTest::newRow("#767676 on white: 4.54") << quint32(rgb(0x76, 0x76, 0x76)) << true << true;
        // Rounded to a tenth this would read 3.0 and seem to pass; the level is judged on 2.995.
        QTest::newRow("#959595 on white: 2.995")
            << quint32(rgb(0x95, 0x95, 0x95)) << false << false;
    }
    void largeTextLevels() {
        QFETCH(quint32, text);
        QFETCH(bool, aa);
        QFETCH(bool, aaa);
        // Both pairs sit exactly on their limit, the smallest large text of each weight.
        for (const auto& [points, bold] : {std::pair{18.0, false}, {14.0, true}}) {
            const auto v = contrast::Judge(text, kWhite, points, bold);
            QCOMPARE(v.passesAA, aa);
            QCOMPARE(v.passesAAA, aaa);
        }
    }

    // The figure is cut, never rounded up, so it cannot claim a level the ratio misses.
    void figure_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("shown");
        QTest::newRow("4.49999") << 4.49999 << "4.4";
        QTest::newRow("4.5") << 4.5 << "4.5";
        QTest::newRow("6.99") << 6.99 << "6.9";
        QTest::newRow("2.95") << 2.95 << "2.9";
        QTest::newRow("10.05") << 10.05 << "10.0";
        // A plain cut would print 20.9. The figure has to forgive an error of 1e-10, yet not the
        // 1e-5 that 4.49999 lacks, so any allowance must lie between the two.
        QTest::newRow("a hair under 21 from the float sum") << 20.9999999999 << "21.0";
    }
    void figure() {
        QFETCH(double, ratio);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(contrast::RatioFigure(ratio)), shown);
    }
};

// This main creates no application object; the functions tested take and return plain values and
// need no event loop.
QTEST_APPLESS_MAIN(TestContrast)
#include "test_contrast.moc"
