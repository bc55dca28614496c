// The pick's window over a desktop the test draws: two monitors, the left one at negative
// coordinates; the pixels it reads, where the lens stands, what keys, clicks and the wheel do, and
// what the lens shows.
#include "vcl/qt/pick/LensPainter.h"
#include "vcl/qt/pick/PickWindow.h"

#include <QPainter>
#include <QTest>

using namespace vcl::qt::pick;

namespace {

// The left monitor 200x150 at (-200, 0), all one colour but for a column of red at its right edge;
// the right one 300x200 at (0, 0), with 1-px stripes of blue and green.
FrozenDesktop twoMonitors() {
    QImage left(200, 150, QImage::Format_RGB32);
    left.fill(QColor(18, 171, 52));
    for (int y = 0; y < left.height(); ++y)
        left.setPixelColor(199, y, Qt::red);
    QImage right(300, 200, QImage::Format_RGB32);
    for (int x = 0; x < right.width(); ++x)
        for (int y = 0; y < right.height(); ++y)
            right.setPixelColor(x, y, x % 2 ? QColor(0, 255, 0) : QColor(0, 0, 255));
    return FrozenDesktop::fromScreens(
        {{QRect(-200, 0, 200, 150), left}, {QRect(0, 0, 300, 200), right}});
}

vcl::pick::PickWords words() {
    return {.title = "Pick a colour from the screen",
            .name = [](vcl::Rgb c) { return "pixel " + std::to_string(c.value()); },
            .code = [](vcl::Rgb) { return std::string("0x000000AA"); },
            .channels = [](vcl::Rgb) { return std::string("red 0, green 0, blue 0"); }};
}

} // namespace

class TestPickWindow : public QObject {
    Q_OBJECT
private slots:
    void readsEachMonitorsPixels() {
        const FrozenDesktop d = twoMonitors();
        QCOMPARE(d.at({-200, 0})->value(), vcl::Rgb(18, 171, 52).value());
        QCOMPARE(d.at({-1, 10})->value(), vcl::Rgb(255, 0, 0).value());
        QCOMPARE(d.at({0, 10})->value(), vcl::Rgb(0, 0, 255).value());
        QCOMPARE(d.at({1, 10})->value(), vcl::Rgb(0, 255, 0).value());
        // Below the shorter monitor, and beyond both: no pixel.
        QVERIFY(!d.at({-100, 160}));
        QVERIFY(!d.at({300, 0}));
        QCOMPARE(d.monitorAt({-100, 160}).logical, QRect(-200, 0, 200, 150));
        QCOMPARE(d.toPhysical(QPointF(-0.5, 3)), QPoint(-1, 3));
    }

    void keysMoveByPixelsAndTakeOrCancel() {
        PickWindow window(twoMonitors(), words());
        window.setPointer({-2, 10});
        QCOMPARE(window.pointer(), QPoint(-2, 10));
        // Across the monitors' edge, one pixel a key.
        QTest::keyClick(&window, Qt::Key_Right);
        QCOMPARE(window.pointer(), QPoint(-1, 10));
        QTest::keyClick(&window, Qt::Key_Right);
        QCOMPARE(window.pointer(), QPoint(0, 10));
        QTest::keyClick(&window, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.pointer(), QPoint(10, 10));
        QTest::keyClick(&window, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(window.pointer(), QPoint(10, 0));                // held on the monitor
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); // nothing
        QVERIFY(!window.over());
        QTest::keyClick(&window, Qt::Key_Plus);
        QCOMPARE(window.zoom().factor(), 12);
        QTest::keyClick(&window, Qt::Key_Minus);
        QTest::keyClick(&window, Qt::Key_Minus);
        QCOMPARE(window.zoom().factor(), 6);
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(window.over());
        QCOMPARE(window.taken()->value(), vcl::Rgb(0, 255, 0).value());

        PickWindow cancelled(twoMonitors(), words());
        QTest::keyClick(&cancelled, Qt::Key_Escape);
        QVERIFY(cancelled.over());
        QVERIFY(!cancelled.taken());
    }

    void theLensStaysOnTheMonitorUnderThePointer() {
        PickWindow window(twoMonitors(), words());
        const QPoint origin = window.geometry().topLeft();
        for (const QPoint at : {QPoint(-199, 1), QPoint(-1, 149), QPoint(1, 1), QPoint(299, 199)}) {
            window.setPointer(at);
            const QRect lens = window.lensRect().translated(origin);
            const QRect monitor = at.x() < 0 ? QRect(-200, 0, 200, 150) : QRect(0, 0, 300, 200);
            QVERIFY2(monitor.contains(lens),
                     qPrintable(QStringLiteral("pointer %1,%2").arg(at.x()).arg(at.y())));
            QVERIFY(!lens.contains(at));
        }
    }

    void theLensMagnifiesTheCentrePixelFramed() {
        const FrozenDesktop d = twoMonitors();
        const vcl::pick::Zoom zoom;
        LensPainter lens(d, zoom, {0, 10}, {"0x0000FFAA", "red 0, green 0, blue 255"});
        QImage canvas(400, 300, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        const QSize size = LensPainter::size(zoom, painter.fontMetrics(), {"0x0000FFAA", "x"});
        lens.paint(painter, QRect(QPoint(0, 0), size));
        painter.end();
        // The cells left and right of the centre: the left monitor's red column, then green.
        const int z = zoom.factor(), half = vcl::pick::kCells / 2;
        const int left = (size.width() - zoom.side()) / 2, top = 2;
        const auto cell = [&](int column, int row) {
            return canvas.pixelColor(left + column * z + z / 2, top + row * z + z / 2);
        };
        QCOMPARE(cell(half - 1, half), QColor(Qt::red));
        QCOMPARE(cell(half + 1, half), QColor(0, 255, 0));
        QCOMPARE(cell(half, half), QColor(0, 0, 255));
        // A grid line between two cells.
        QCOMPARE(canvas.pixelColor(left + z * 2, top + z / 2), QColor(128, 128, 128));
    }
};

QTEST_MAIN(TestPickWindow)
#include "test_pickwindow.moc"
