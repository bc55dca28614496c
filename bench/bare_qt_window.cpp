// The reference for the start-up benchmark: the program's window built straight on Qt Widgets, with
// nothing of the component layer in between. Whatever the real program costs beyond this is the
// layer's (or the window's behaviour's) doing.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QFont pixelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char** argv) {
    // The real program turns Qt's own scaling off too; both must lay out at the same density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    // The same icon as the real program, embedded the ordinary way, as a PNG that Qt reads through
    // its image plugins; the program compiles in its pixels instead.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));
    QApplication::setApplicationName(QStringLiteral("Bare Qt window"));

    const QString code = QStringLiteral("0x000000AA");
    QWidget window;
    window.setWindowTitle(code);
    window.setFont(pixelFont(11, false));
    window.setFixedSize(133, 156);

    auto* pick = new QPushButton(QStringLiteral("Выбрать цвет"), &window);
    pick->setGeometry(3, 0, 78, 22);
    pick->setFocusPolicy(Qt::NoFocus);
    auto* background = new QPushButton(QStringLiteral("Фон"), &window);
    background->setGeometry(88, 0, 39, 22);
    background->setFocusPolicy(Qt::NoFocus);
    auto* edit = new QLineEdit(code, &window);
    edit->setGeometry(5, 26, 121, 21);

    struct Line {
        int top, pixels;
        bool bold;
    };
    const Line lines[] = {{48, 11, false}, {62, 13, false}, {78, 16, false},
                          {100, 11, true}, {115, 13, true}, {132, 16, true}};
    for (const Line& line : lines) {
        auto* label = new QLabel(code, &window);
        label->setTextFormat(Qt::PlainText);
        label->setFont(pixelFont(line.pixels, line.bold));
        label->move(5, line.top);
        label->adjustSize();
    }

    window.show();
    return QApplication::exec();
}
