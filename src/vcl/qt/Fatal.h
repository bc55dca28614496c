#pragma once

// How the Qt back end ends a program that cannot go on: one line on stderr, `program: what`, and
// exit status 1, never an abort trace nor the credit of a close the user asked for.

#include <string>

namespace vcl::qt {

/// The name initialize() was given: the head of every fatal line, and the command line Qt sees.
std::string& programName();

/// Writes the fatal line, unless one was written already: whichever end comes first is the one
/// told. Safe from any thread.
void reportFatal(const char* what);

/// reportFatal(), then status 1 at once: neither Qt's abort nor any clean-up that could still
/// print.
[[noreturn]] void exitFatally(const char* what);

} // namespace vcl::qt
