#pragma once

#include "vcl/Rgb.h"

#include <functional>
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

/// The name of the window over the whole screen while a colour is picked off it.
inline constexpr const char* kPickTitle =
    //: The name a screen reader gives the window over the whole screen while a colour is
    //: picked from it.
    QT_TRANSLATE_NOOP("vcl", "Pick a colour from the screen");

/// What a reader hears of the pixel under the pointer while a colour is picked: its code, then
/// its channels.
inline constexpr const char* kSpokenPixel =
    //: What a screen reader hears of the pixel under the pointer: its code (%1), then its
    //: channels (%2).
    QT_TRANSLATE_NOOP("vcl", "%1: %2");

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

/// What a reader hears of a pixel picked off the screen: its name by `code`, then its channels,
/// "0x12AB34AA: red 18, green 171, blue 52"; without `code`, the channels alone.
std::string spokenPixel(Rgb rgb, const std::function<std::string(Rgb)>& code);

} // namespace vcl
