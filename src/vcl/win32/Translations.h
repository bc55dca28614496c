#pragma once

// The Win32 back end's translations of the layer's own texts and of the program's messages:
// tables compiled in from translations/*.ts by tools/ts_table.py, so that nothing is read at run
// time, and the choice of one of them for the user's language.

#include <span>
#include <string_view>

namespace vcl::win32 {

struct Message {
    std::string_view context;
    std::string_view source;
    std::string_view translation; ///< UTF-8
};

/// One language's messages, sorted by context, then source text, in bytes.
struct Catalogue {
    std::string_view language; ///< as the .ts file's name has it: "ru", "pt_BR"
    std::span<const Message> messages;
};

/// Every language the program carries.
extern const std::span<const Catalogue> catalogues;

/// The catalogue for the first of the languages that `localeName` ("pt-BR", "sr-Latn-RS") stands
/// for, tried as QTranslator tries the languages of a locale: the whole name, then with its last
/// part cut off, down to the language alone; nullptr where none is carried.
const Catalogue* catalogueFor(std::string_view localeName,
                              std::span<const Catalogue> from = catalogues);

/// The translation of `source` under `context` in `catalogue`, or nullptr.
const Message* find(const Catalogue& catalogue, std::string_view context, std::string_view source);

} // namespace vcl::win32
