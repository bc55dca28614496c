// The main window on Qt: its widgets as stored, the icon, the focus, the palettes and the
// density, as Qt has them.
#include "FormFixture.h"

#include "vcl/Screen.h"
#include "vcl/WidgetSet.h"
#include "vcl/qt/Font.h"
#include "vcl/qt/Native.h"

#include "vcl/qt/entry/EntryField.h"
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

using namespace vcl;

// Checks the form that init() builds against literal sizes, texts and colours, reading the Qt
// widgets behind it through qt::nativeWindow and qt::nativeWidget. Tests that hold pixel values of
// the stored layout skip themselves unless the screen has 96 pixels per inch, while
// scaledToTheScreen works out its expected values for the density it finds. The slots ending in
// _data feed rows to the slot of the same name. Some tests change the form by clicking, moving the
// cursor or setting a dialog runner, so they rely on each test getting its own.
class TestUnit1 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so
    // controlsAsStored builds the form three times and labelsAsStored six times. Form1 may be used
    // only between the two.
    void init() { createForm1(); }
    void cleanup() { destroyForm1(); }

    void windowAsStored() {
        if (ws::screenPixelsPerInch() != 96)
            QSKIP("the stored sizes hold at 96 pixels per inch");
        QWidget* w = qt::nativeWindow(*Form1);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w->size(), QSize(133, 156));
        QCOMPARE(w->minimumSize(), QSize(133, 156));
        QCOMPARE(w->maximumSize(), QSize(133, 156));

        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal cache keys mean the same icon data, not merely a similar picture; what the icon
        // draws is compared in windowIconIsTheDrawing.
        QVERIFY(w->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
    }

    // The icon the window shows is the drawing of MAINICON.png, premultiplied as Qt premultiplies
    // it: its rows in order, each channel in its place, alpha applied once.
    void windowIconIsTheDrawing() {
        const QIcon icon = qt::nativeWindow(*Form1)->windowIcon();
        // A single size of 32 by 32 means the pixmap asked for below comes without rescaling,
        // which would blur the comparison.
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage shown =
            icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn = QImage(QStringLiteral(QCG_SOURCE_DIR "/resources/MAINICON.png"))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // An image that failed to load has no pixels, so the loops would compare nothing; the size
        // check after it keeps pixel() within both images.
        QVERIFY(!drawn.isNull());
        QCOMPARE(shown.size(), drawn.size());
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = drawn.pixel(x, y);
                // The shifts pick blue, green, red and alpha in turn. Each channel becomes an int
                // before subtracting, as unsigned values would wrap: 0x40 against 0x41 gives 1,
                // not a huge number.
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst,
                                     std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            }
        // One step of difference is allowed for rounding when alpha is multiplied in.
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
    }

    void controlsAsStored_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(3, 0, 78, 22) << "Выбрать цвет";
        QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(88, 0, 39, 22) << "Фон";
        QTest::newRow("Edit1") << "Edit1" << QRect(5, 26, 121, 21) << "0x000000AA";
    }
    void controlsAsStored() {
        if (ws::screenPixelsPerInch() != 96)
            QSKIP("the stored sizes hold at 96 pixels per inch");
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        // The cast gives null for a component that is not a TControl, and QVERIFY then ends the
        // row before the pointer is used.
        auto* control = dynamic_cast<TControl*>(Form1->findComponent(name.toStdString()));
        QVERIFY(control);
        QCOMPARE(qt::nativeWidget(*control)->geometry(), bounds);
        // Reading the text as a Qt property lets one check serve buttons and entry field alike; a
        // widget without such a property gives an empty string and fails.
        QCOMPARE(qt::nativeWidget(*control)->property("text").toString(), text);
        // pixelSize() is -1 for a font set in points, so this also requires that the size was set
        // in pixels.
        QCOMPARE(qt::nativeWidget(*control)->font().pixelSize(), 11);
        QVERIFY(!qt::nativeWidget(*control)->font().bold());
    }

    void labelsAsStored_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Label1") << "Label1" << QPoint(5, 48) << 11 << false;
        QTest::newRow("Label2") << "Label2" << QPoint(5, 62) << 13 << false;
        QTest::newRow("Label3") << "Label3" << QPoint(5, 78) << 16 << false;
        QTest::newRow("Label4") << "Label4" << QPoint(5, 100) << 11 << true;
        QTest::newRow("Label5") << "Label5" << QPoint(5, 115) << 13 << true;
        QTest::newRow("Label6") << "Label6" << QPoint(5, 132) << 16 << true;
    }
    void labelsAsStored() {
        if (ws::screenPixelsPerInch() != 96)
            QSKIP("the stored sizes hold at 96 pixels per inch");
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        auto* label = dynamic_cast<TLabel*>(Form1->findComponent(name.toStdString()));
        QVERIFY(label);
        const QWidget* w = qt::nativeWidget(*label);
        QCOMPARE(w->pos(), position);
        QCOMPARE(w->font().pixelSize(), pixelSize);
        QCOMPARE(w->font().bold(), bold);
        // Each label is as large as its caption, and no larger.
        const QFontMetrics metrics(w->font());
        QCOMPARE(w->size(), QSize(metrics.horizontalAdvance("0x000000AA"), metrics.height()));
        // right() and bottom() name the last pixel inside the rectangle, hence the strict
        // comparison. Label6 starts at 132 in a client height of 156, so it may be 24 pixels high:
        // 132 + 24 - 1 = 155.
        QVERIFY(w->geometry().right() < Form1->clientWidth());
        QVERIFY(w->geometry().bottom() < Form1->clientHeight());
    }

    void buttonCaptionsFit() {
        for (TSpeedButton* b : {Form1->SpeedButton1, Form1->SpeedButton2}) {
            const QFontMetrics metrics(qt::nativeWidget(*b)->font());
            // At the stored widths of 78 and 39 this leaves 72 and 33 pixels for the captions.
            const int room = b->width() - 6; // the bevel on both sides
            QVERIFY2(metrics.horizontalAdvance(QString::fromStdString(b->caption())) <= room,
                     b->caption().c_str());
        }
    }

    void createSetsTheApplicationTitle() {
        QCOMPARE(QCoreApplication::applicationName(), "Quorvel Color gen");
        // Qt falls back to the application name when no display name is set, so only a display
        // name that differs from the title fails here.
        QVERIFY(QGuiApplication::applicationDisplayName() == "Quorvel Color gen" ||
                QGuiApplication::applicationDisplayName().isEmpty() ||
                QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
    }

    void onlyTheEntryFieldTakesTheFocus() {
        // Comparing two truth values checks both directions: Edit1 must accept the focus and every
        // other control must refuse it. Components that are not controls are passed over.
        for (const TComponent* c : Form1->components())
            if (auto* control = dynamic_cast<const TControl*>(c))
                QCOMPARE(qt::nativeWidget(*control)->focusPolicy() != Qt::NoFocus,
                         c == Form1->Edit1);
    }

    void entryTextSelectedAtStartOnly() {
        auto* edit = static_cast<vcl::qt::EntryField*>(qt::nativeWidget(*Form1->Edit1));
        Form1->show();
        // Activation arrives from the window system some time after show(), and the focus follows
        // it, so both are waited for.
        QVERIFY(QTest::qWaitForWindowActive(qt::nativeWindow(*Form1)));
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), "0x000000AA");

        // The user puts the cursor somewhere; focus goes away and comes back.
        edit->setCursorPosition(3);
        // Placing the cursor drops the selection; without this check the last one could not tell a
        // kept state from a new selection.
        QVERIFY(!edit->hasSelectedText());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        qt::nativeWindow(*Form1)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(qt::nativeWindow(*Form1)));
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(!edit->hasSelectedText());
    }

    // The lines and the window take the background; the entry field and the buttons keep their
    // own colours.
    void labelsStandOnTheBackground() {
        // The runner stands in for the colour dialog, so the click does not wait for a user;
        // returning true accepts the colour. With three equal channels the expected value is the
        // same whichever order red and blue are stored in.
        Form1->CD1->setRunner([](ColorChoice& working) {
            working.color = 0x202020;
            return true;
        });
        Form1->SpeedButton2->click();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(qt::nativeWidget(*line(i))->palette().color(QPalette::Window),
                     QColor(0x20, 0x20, 0x20));
        QCOMPARE(qt::nativeWindow(*Form1)->palette().color(QPalette::Window),
                 QColor(0x20, 0x20, 0x20));
        QCOMPARE(entry()->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        QCOMPARE(qt::nativeWidget(*Form1->SpeedButton1)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Button));
    }

    // At another density the window font follows the density, everything else the font's new
    // text height; the position never changes.
    void scaledToTheScreen() {
        const int ppi = ws::screenPixelsPerInch();
        const int fontHeight = mulDiv(-11, ppi, 96);
        QCOMPARE(Form1->font().height, fontHeight);
        // 13 is the text height the stored sizes belong to, so at 96 pixels per inch scaled()
        // changes nothing. A measured height of 26 would double everything: 133 becomes 266.
        const int textHeight = ppi == 96 ? 13 : QFontMetrics(qt::toQFont(Form1->font())).height();
        auto scaled = [&](int v) { return mulDiv(v, textHeight, 13); };

        QCOMPARE(QPoint(Form1->left(), Form1->top()), QPoint(786, 696));
        QCOMPARE(Form1->clientWidth(), scaled(133));
        QCOMPARE(Form1->clientHeight(), scaled(156));
        QCOMPARE(qt::nativeWidget(*Form1->Edit1)->geometry(),
                 QRect(scaled(5), scaled(26), scaled(121), scaled(21)));
        QCOMPARE(qt::nativeWidget(*Form1->SpeedButton2)->geometry(),
                 QRect(scaled(88), 0, scaled(39), scaled(22)));
        QCOMPARE(qt::nativeWidget(*Form1->Label6)->pos(), QPoint(scaled(5), scaled(132)));
        QCOMPARE(Form1->Label1->font().height, fontHeight);
        // Label3 has a font size of its own, which scales by text height, whereas Label1 matches
        // the window font and so follows the density directly.
        QCOMPARE(Form1->Label3->font().height, scaled(-16));
        // Font heights are negative here and Qt's pixel sizes positive: at 96 pixels per inch -16
        // becomes 16, as in the Label3 row of labelsAsStored_data.
        QCOMPARE(qt::nativeWidget(*Form1->Label3)->font().pixelSize(), -scaled(-16));
        // Qt adds no scaling of its own on top.
        QCOMPARE(qt::nativeWindow(*Form1)->devicePixelRatio(), 1.0);
    }

    // What a screen reader hears of a line's size is the size it is drawn in on this screen, as
    // the toolkit reckons the points of the line's font.
    void linesNameTheirPointSizeOnThisScreen() {
        for (int i = 0; i < 6; ++i) {
            const TLabel* label = line(i);
            QWidget* w = qt::nativeWidget(*label);
            // QFontInfo reports points even for a font set in pixels. At 96 pixels per inch, 11
            // pixels are 8.25 points, so the name should begin "0x000000AA, 8 pt".
            const int points = qRound(QFontInfo(w->font()).pointSizeF());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            const QString name = a->text(QAccessible::Name);
            const QString expected = QStringLiteral("0x000000AA, %1 pt").arg(points);
            // Whatever the name says after the size is not this test's.
            QVERIFY2(name.startsWith(expected), qPrintable(name + QLatin1String(" / ") + expected));
            // Holds both ways: a bold line must say so, and a regular one must not.
            QCOMPARE(name.contains(QLatin1String(" pt bold")), label->font().bold);
        }
    }
};

QCG_TEST_MAIN(TestUnit1)
#include "test_Unit1.moc"
