#pragma once

// Starts the toolkit the way the program does and gives each test a newly created main window.

#include "Unit1.h"
#include "vcl/Application.h"
#include "vcl/MessageBox.h"

#include <QTest>

#include <string>
#include <vector>

/// Runs a QtTest object with the application set up by the layer, as the program sets it up.
#define QCG_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv) {                                                              \
        vcl::Application->Initialize();                                                            \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

/// What the layer reported changing, as "Component.Property", sizes left out.
class ChangeTrace {
public:
    ChangeTrace() {
        vcl::TComponent::setChangeObserver(
            [this](const vcl::TComponent& who, std::string_view property) {
                if (property != "Bounds")
                    entries.push_back(who.name() + "." + std::string(property));
            });
    }
    ~ChangeTrace() { vcl::TComponent::setChangeObserver({}); }
    ChangeTrace(const ChangeTrace&) = delete;
    ChangeTrace& operator=(const ChangeTrace&) = delete;

    std::vector<std::string> entries;
};

inline void createForm1() {
    Form1 = new TForm1(nullptr);
}

inline void destroyForm1() {
    delete Form1;
    Form1 = nullptr;
}
