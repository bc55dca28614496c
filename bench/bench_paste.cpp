// Prints what a big paste into the real main window's entry field costs: the paste itself, its
// undo and redo, each key typed after it, and the memory the process holds before the paste,
// after it, and once the field is cleared again (its undo history holding what was cleared). Sizes
// in MiB of pasted text are the arguments (default 1 16).
//
// Run it with QT_QPA_PLATFORM=offscreen, or on an X display to count the X server's side as well.
#include "Unit1.h"
#include "vcl/Application.h"
#include "vcl/qt/Native.h"

#include "vcl/qt/entry/EntryField.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The resident set, as the process's status reports it.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Text a person might paste by mistake: words and blanks, ASCII, no line break.
QString pasteOf(std::size_t bytes) {
    static const char words[] = "lorem 0xFF8000AA ipsum dolor sit amet, consectetur 12345 ";
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += words;
    text.resize(bytes);
    return QString::fromStdString(text);
}

// A key as the keyboard brings it to the focused field, and everything it sets off, the repaint
// included.
void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = {},
         const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

double timedKey(QWidget* target, int code, const QString& text = {},
                Qt::KeyboardModifiers modifiers = {}) {
    const auto start = Clock::now();
    key(target, code, modifiers, text);
    return msSince(start);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atof(argv[i]));
    if (sizes.empty())
        sizes = {1, 16};

    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    Form1->show();
    auto* field = static_cast<vcl::qt::EntryField*>(vcl::qt::nativeWidget(*Form1->Edit1));
    field->setFocus();
    QApplication::processEvents();
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    constexpr int kKeys = 9;
    for (const double mib : sizes) {
        const QString text = pasteOf(std::size_t(mib * 1024 * 1024));
        QGuiApplication::clipboard()->setText(text);
        key(field, Qt::Key_A, Qt::ControlModifier);
        key(field, Qt::Key_Delete);
        const double before = residentMiB();

        const auto pasteStart = Clock::now();
        key(field, Qt::Key_V, Qt::ControlModifier);
        const double paste = msSince(pasteStart);
        const double pasted = residentMiB();
        const double undo = timedKey(field, Qt::Key_Z, {}, Qt::ControlModifier);
        const bool undone = field->text().isEmpty() && Form1->Edit1->text().empty();
        const double redo = timedKey(field, Qt::Key_Z, {}, Qt::ControlModifier | Qt::ShiftModifier);
        const bool redone = field->text() == text;

        // Typed at the end, where the paste leaves the cursor; then deleted again; then one in the
        // middle of the text.
        std::vector<double> typed, erased;
        for (int i = 0; i < kKeys; ++i)
            typed.push_back(timedKey(field, Qt::Key_X, QStringLiteral("x")));
        for (int i = 0; i < kKeys; ++i)
            erased.push_back(timedKey(field, Qt::Key_Backspace));
        key(field, Qt::Key_Home);
        for (int i = 0; i < 5; ++i)
            key(field, Qt::Key_Right);
        std::vector<double> front;
        for (int i = 0; i < kKeys; ++i)
            front.push_back(timedKey(field, Qt::Key_X, QStringLiteral("x")));
        const double typedPeak = residentMiB();

        const auto clearStart = Clock::now();
        key(field, Qt::Key_A, Qt::ControlModifier);
        key(field, Qt::Key_Delete);
        const double clear = msSince(clearStart);
        const bool empty = field->text().isEmpty() && Form1->Edit1->text().empty();
        const double cleared = residentMiB();

        std::printf("%5.1f MiB pasted in %8.1f ms; undone in %7.1f ms%s, redone in %7.1f ms%s\n",
                    mib, paste, undo, undone ? "" : " (NOT UNDONE)", redo,
                    redone ? "" : " (NOT REDONE)");
        std::printf("      per key at the end: typed %7.1f ms, erased %7.1f ms; near the front "
                    "%7.1f ms; select all + delete %7.1f ms%s\n",
                    median(typed), median(erased), median(front), clear,
                    empty ? "" : " (FIELD NOT EMPTY)");
        std::printf("      resident: before %6.1f MiB, pasted %6.1f, typed %6.1f, cleared %6.1f "
                    "(%+.1f MiB against before)\n",
                    before, pasted, typedPeak, cleared, cleared - before);
        std::fflush(stdout);
    }
    // The window is torn down by the process's end; the close handler would show a message box.
    std::_Exit(0);
}
