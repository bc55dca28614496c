/*
 * Starts the application, creates its form and runs it.
 */
#include "Unit1.h"
#include "vcl/Application.h"

int main() {
    vcl::Application->Initialize("quorvel-color-gen");
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    return 0;
}
