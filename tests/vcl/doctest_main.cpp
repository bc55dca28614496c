// Runs the doctest cases with the toolkit started the way the program starts it.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "vcl/Application.h"

int main(int argc, char** argv) {
    vcl::Application->Initialize();
    doctest::Context context(argc, argv);
    return context.run();
}
