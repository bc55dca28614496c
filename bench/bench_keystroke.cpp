// Prints what one keystroke that completes a valid code costs the real main window: the update of
// the six lines, the caption and the entry field, alone and together with the repaint it causes.
// Run it with QT_QPA_PLATFORM=offscreen.
#include "Unit1.h"
#include "vcl/Application.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Two valid codes as a user might type them (lower-case digits), so that every update changes
// the colour and every caption.
const char* const kCodes[] = {"0xff8000AA", "0x0080ffAA"};
// One character short of a code: what every keystroke but the last of a typed code costs.
const char* const kPartial[] = {"0xff8000A", "0x0080ffA"};

template <class F> double usPer(long n, F&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i)
        body(i);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / double(n);
}

} // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 20000;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);

    auto update = [](long i) { Form1->Edit1->setText(kCodes[i & 1]); };
    usPer(n / 10, update);
    const double hidden = usPer(n, update);
    const double partial = usPer(n, [](long i) { Form1->Edit1->setText(kPartial[i & 1]); });

    Form1->show();
    QApplication::processEvents();
    auto painted = [&](long i) {
        update(i);
        QApplication::processEvents();
    };
    usPer(n / 100 + 1, painted);
    const double shown = usPer(n / 10, painted);

    std::printf("keystroke, valid code (update only)     %8.2f us\n", hidden);
    std::printf("keystroke, valid code (update + paint)  %8.2f us\n", shown);
    std::printf("keystroke, incomplete code              %8.2f us\n", partial);
    std::fflush(stdout);
    // The window is torn down by the process's end; the close handler would show a message box.
    std::_Exit(0);
}
