#!/usr/bin/env python3
"""Turns Qt Linguist .ts files into a C++ table of their translations, for a program that carries
them compiled in instead of loading lrelease's .qm files.

    ts_table.py OUT.cpp [--symbol NAME] FILE_LANGUAGE.ts...

The language of each table is the part of the file's name after its first '_' ("pt_BR" for
quorvelcolorgen_pt_BR.ts), as QTranslator finds a .qm by its name. A message gets into the table
exactly when lrelease, run as the build runs it (with no options), would put it into the .qm, and
with the text QTranslator::translate() would give for it without a disambiguation and without a
count:

- a translation that is empty, vanished or obsolete is left out, so the source text shows;
- an unfinished translation is kept where it has text, as lrelease keeps it unless told
  -nounfinished;
- of the plural forms, the first (what a count of -1 gives);
- length variants joined by U+009C, which Qt's widgets split again;
- of the messages that share a context and a source text and differ in their comment, the one
  without a comment where there is one (even if it is left out), else the first in the file.

The output is sorted by context, then source text, in bytes, so that a binary search finds a
message; it defines `extern const std::span<const vcl::win32::Catalogue> NAME` (default
`catalogues`), declared in src/vcl/win32/Translations.h. Python's standard library only."""

import argparse
import os
import sys
import xml.etree.ElementTree as ET

DROPPED_TYPES = {"vanished", "obsolete"}
VARIANT_SEPARATOR = "\u009c"


def element_text(element):
    """The text of `element` with lupdate's <byte value="xN"/> marks for control characters."""
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            value = child.get("value", "")
            parts.append(chr(int(value[1:], 16) if value[:1] in "xX" else int(value)))
        parts.append(child.tail or "")
    return "".join(parts)


def translation_text(translation):
    forms = translation.findall("numerusform")
    if forms:
        return variants_text(forms[0])
    return variants_text(translation)


def variants_text(element):
    variants = element.findall("lengthvariant")
    if variants:
        return VARIANT_SEPARATOR.join(element_text(v) for v in variants)
    return element_text(element)


def read_ts(path):
    """The messages lrelease would release from `path`: {(context, source): translation}."""
    messages = []
    for context in ET.parse(path).getroot().iter("context"):
        name = element_text(context.find("name"))
        for message in context.iter("message"):
            translation = message.find("translation")
            messages.append((name, element_text(message.find("source")),
                             element_text(message.find("comment")),
                             None if translation is None else translation.get("type"),
                             "" if translation is None else translation_text(translation)))
    # lrelease keeps a message's comment, and with it out of reach of a lookup without one, where
    # another message of the same text has no comment, whatever became of that one.
    bare = {(context, source) for context, source, comment, _, _ in messages if not comment}
    found = {}
    for context, source, comment, kind, text in messages:
        key = (context, source)
        if kind in DROPPED_TYPES or not text or (comment and key in bare) or key in found:
            continue
        found[key] = text
    return found


def language_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    if "_" not in stem:
        raise SystemExit(f"{path}: no language in the file's name (expected NAME_LANGUAGE.ts)")
    return stem.split("_", 1)[1]


def literal(text):
    """`text` as a C++ string literal of its UTF-8 bytes, readable where it is ASCII."""
    out = ['"']
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7f:
            out.append(c)
        else:
            # Three octal digits always: a following digit cannot extend the escape.
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def identifier(language):
    return "k" + "".join(part.capitalize() for part in language.split("_"))


def generate(paths, symbol):
    catalogues = sorted((language_of(p), read_ts(p)) for p in paths)
    languages = [language for language, _ in catalogues]
    if len(set(languages)) != len(languages):
        raise SystemExit("two .ts files for one language: " + ", ".join(languages))
    lines = ["// Made by tools/ts_table.py from " + ", ".join(os.path.basename(p) for p in
                                                            sorted(paths)) + ": not to be edited.",
             '#include "vcl/win32/Translations.h"', "", "namespace vcl::win32 {", "namespace {", ""]
    for language, messages in catalogues:
        lines.append(f"constexpr Message {identifier(language)}[] = {{")
        ordered = sorted(messages.items(),
                         key=lambda item: (item[0][0].encode("utf-8"), item[0][1].encode("utf-8")))
        for (context, source), text in ordered:
            lines.append(f"    {{{literal(context)}, {literal(source)}, {literal(text)}}},")
        if not messages:
            # An array needs an element; this one matches no lookup's context.
            lines.append('    {"", "", ""},')
        lines += ["};", ""]
    lines.append("constexpr Catalogue kAll[] = {")
    for language, messages in catalogues:
        count = len(messages)
        lines.append(f"    {{{literal(language)}, "
                     f"std::span<const Message>({identifier(language)}, {count})}},")
    lines += ["};", "", "} // namespace", "",
              f"extern const std::span<const Catalogue> {symbol} = kAll;", "",
              "} // namespace vcl::win32", ""]
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out")
    parser.add_argument("--symbol", default="catalogues")
    parser.add_argument("ts", nargs="+")
    args = parser.parse_args(argv)
    text = generate(args.ts, args.symbol)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
