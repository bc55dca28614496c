#pragma once

// Starts the toolkit the way the program does and gives each test a newly created main window.

#include "ChangeTrace.h"
#include "Unit1.h"
#include "vcl/Application.h"
#include "vcl/MessageBox.h"
#include "vcl/qt/Native.h"

#include "vcl/qt/entry/EntryField.h"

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

inline void createForm1() {
    Form1 = new TForm1(nullptr);
}

inline void destroyForm1() {
    delete Form1;
    Form1 = nullptr;
}

/// The main window's entry field, as Qt has it.
inline vcl::qt::EntryField* entry() {
    return static_cast<vcl::qt::EntryField*>(vcl::qt::nativeWidget(*Form1->Edit1));
}

/// The main window's preview line `i`, from 0.
inline vcl::TLabel* line(int i) {
    vcl::TLabel* const lines[] = {Form1->Label1, Form1->Label2, Form1->Label3,
                                  Form1->Label4, Form1->Label5, Form1->Label6};
    return lines[i];
}
