/*
 * Picks a catalogue by locale name, shortening the name until one fits, then finds a message in it
 * by binary search on context and source text.
 */
#include "vcl/win32/Translations.h"

#include <algorithm>
#include <string>
#include <tuple>

// Plain C++ on purpose: the tests hold these tables against Qt's own translator, on Linux.

namespace vcl::win32 {

const Catalogue* catalogueFor(std::string_view localeName, std::span<const Catalogue> from) {
    std::string name(localeName);
    std::replace(name.begin(), name.end(), '-', '_');
    for (;;) {
        for (const Catalogue& c : from)
            if (c.language == name)
                return &c;
        const auto cut = name.rfind('_');
        if (cut == std::string::npos || cut == 0)
            return nullptr;
        name.resize(cut);
    }
}

const Message* find(const Catalogue& catalogue, std::string_view context, std::string_view source) {
    const auto key = [](const Message& m) { return std::tie(m.context, m.source); };
    const auto wanted = std::tie(context, source);
    // The search needs the messages sorted by this same pair; it yields the first entry not below
    // the wanted one, so equality is still checked.
    const auto at = std::ranges::lower_bound(catalogue.messages, wanted, {}, key);
    return at != catalogue.messages.end() && key(*at) == wanted ? &*at : nullptr;
}

} // namespace vcl::win32
