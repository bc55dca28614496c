#pragma once

// The main window as the program creates it, with the colour dialog answered by the test.

#include "Unit1.h"

#include <cstdint>
#include <optional>
#include <vector>

/// Creates `Form1` for one test case; `answer` is what the next colour dialog confirms, or
/// nothing to cancel it. `opened` holds what each run of the dialog was opened with.
struct MainWindow {
    std::optional<std::uint32_t> answer;
    std::vector<vcl::ColorChoice> opened;

    MainWindow() {
        Form1 = new TForm1(nullptr);
        Form1->CD1->setRunner([this](vcl::ColorChoice& working) {
            opened.push_back(working);
            if (!answer) {
                // Whatever the user did before cancelling is lost.
                working.color = 0x123456;
                working.customColors[0] = 0x654321;
                return false;
            }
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
