#pragma once

#include "vcl/Rgb.h"

#include <initializer_list>
#include <string>

/// Marks a text of a table for Qt's translation tools, which know this name; it is translated
/// where it is used.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace vcl {

/// `text` in the user's language where the program carries a translation of it, else as it is.
std::string translate(const char* context, const char* text);

/// `text` with every mark %1 to %99 replaced by the argument of that number, wherever and as often
/// as it stands; a mark with no argument stays, and an argument's own text is never searched.
std::string substitute(std::string text, std::initializer_list<std::string> arguments);

/// How a screen reader hears a colour's channels, translated under "vcl": a code alone is read
/// as one long number. The back ends' own dialogs word them with it too.
inline constexpr const char* kSpokenChannels =
    //: What a screen reader hears of a colour's channels.
    QT_TRANSLATE_NOOP("vcl", "red %1, green %2, blue %3");

/// A colour value's channels in words, "red 255, green 128, blue 0".
std::string spokenChannels(Rgb rgb);

/// How two parts of what a screen reader hears follow each other, translated under "vcl": as two
/// sentences of the user's language do ("%1。%2" in Chinese).
inline constexpr const char* kSentences =
    //: Two sentences a screen reader hears one after the other, joined as the language joins them.
    QT_TRANSLATE_NOOP("vcl", "%1. %2");

/// `first` and then `second` as two sentences; either alone where the other is empty.
std::string sentences(const std::string& first, const std::string& second);

/// A key pressed with Ctrl as a screen reader names it, translated under "vcl"; where the back end
/// names it itself (Windows).
inline constexpr const char* kCtrlShortCut =
    //: A shortcut key with Ctrl, as a screen reader names it: Ctrl as the language's keyboards
    //: label it.
    QT_TRANSLATE_NOOP("vcl", "Ctrl+%1");

/// The default action of a push button as a screen reader names it, translated under "vcl";
/// where the back end names it itself (Windows).
inline constexpr const char* kPressAction =
    //: What a screen reader calls pressing a push button, its default action.
    QT_TRANSLATE_NOOP("vcl", "Press");

} // namespace vcl
