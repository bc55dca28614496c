#pragma once

// The main window as the program creates it, with the colour dialog answered by the test.

#include "Unit1.h"

#include <cstdint>
#include <optional>

/// Creates `Form1` for one test case; `answer` is what the next colour dialog confirms, or
/// nothing to cancel it.
struct MainWindow {
    std::optional<std::uint32_t> answer;

    MainWindow() {
        Form1 = new TForm1(nullptr);
        Form1->CD1->setRunner([this](vcl::ColorChoice& working) {
            if (!answer)
                return false;
            working.color = *answer;
            return true;
        });
    }
    ~MainWindow() {
        delete Form1;
        Form1 = nullptr;
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
};
