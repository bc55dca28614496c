#!/usr/bin/env bash
# Checks the Windows .exe as shipped: one self-contained file that needs no DLL but Windows' own,
# under 1 MiB, with the program's icon in all its sizes, version information and no manifest (a
# manifest would ask for the themed controls instead of the classic ones); and the read-me shipped
# beside it.
#
#   check-exe.sh PROGRAM.exe
set -euo pipefail
# The tools' output is read as it reads in English, whatever the language of the desktop.
export LC_ALL=C
exe=$1
objdump=${QCG_OBJDUMP:-x86_64-w64-mingw32-objdump}
windres=${QCG_WINDRES:-x86_64-w64-mingw32-windres}
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

strip=${QCG_STRIP:-x86_64-w64-mingw32-strip}
size=$(stat -c %s "$exe")
# A build with debugging information is weighed as it would ship: stripped, as Release links it.
if "$objdump" -h "$exe" | grep -q '\.debug_'; then
    stripped=$(mktemp)
    trap 'rm -f "$stripped"' EXIT
    "$strip" -o "$stripped" "$exe"
    size=$(stat -c %s "$stripped")
fi
[ "$size" -lt $((1024 * 1024)) ] || fail "$exe is $size bytes stripped, not under 1 MiB"

# Windows' own DLLs and the C runtime that comes with every Windows; anything else (the compiler's
# runtime DLLs, a toolkit) would have to be shipped beside the .exe.
system='^(kernel32|user32|gdi32|comdlg32|comctl32|advapi32|shell32|shlwapi|ole32|oleaut32|imm32|uxtheme|version|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
dlls=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ -n "$dlls" ] || fail "no imported DLLs found in $exe"
while read -r dll; do
    [ -z "$dll" ] || grep -qiE "$system" <<<"$dll" || fail "imports $dll, which Windows does not have"
done <<<"$dlls"

resources=$("$windres" -i "$exe" -O rc 2>/dev/null) || fail "windres cannot read the resources"
if grep -q 'RT_MANIFEST' <<<"$resources"; then fail "carries a manifest"; fi
# The program's icon in every size Windows asks for at 100 to 200 % and Explorer's largest, each of
# 32 bits per pixel, the largest as PNG and the others as bitmaps. The group's entries: "width
# height colours pad" (octal escapes, 0 for 256), planes, bits, bytes, the index of the image.
icon_sizes="16 20 24 32 40 48 64 256"
entries=$(sed -n '/^"MAINICON" 14/,/^END/p' <<<"$resources" |
    sed -n 's/^ *"\\\([0-7]*\)\\\([0-7]*\)\\000\\000", 1, \([0-9]*\), [0-9a-fxL]*, \([0-9]*\).*/\1 \2 \3 \4/p')
sizes=()
while read -r width height bits index; do
    [ -n "$index" ] || continue
    px=$((8#$width)) && [ "$px" -ne 0 ] || px=256
    sizes+=("$px")
    [ "$((8#$height))" = "$((8#$width))" ] || fail "icon $index of MAINICON is not square"
    [ "$bits" = 32 ] || fail "the ${px}x$px icon is not 32 bits per pixel"
    # The image's first word: a bitmap header's length (40), or the PNG signature's first bytes.
    first=$(sed -n "/^$index 3 \/\* RT_ICON \*\//{n;n;p;q}" <<<"$resources" |
        awk -F'[ ,]+' '{print $2}')
    if [ "$px" -ge 256 ]; then
        [ "$first" = 0x474e5089L ] || fail "the ${px}x$px icon is not stored as PNG"
    else
        [ "$first" = 0x28L ] || fail "the ${px}x$px icon is not stored as a bitmap"
    fi
done <<<"$entries"
[ "${sizes[*]}" = "$icon_sizes" ] || fail "MAINICON holds the sizes ${sizes[*]}, not $icon_sizes"
for value in '"ProductName", "Quorvel Color gen"' '"ProductVersion", "1.0.0"' \
    '"CompanyName", "the Quorvel Color gen developers"' \
    '"LegalCopyright", "Copyright (c) 2026 the Quorvel Color gen developers"' \
    '"OriginalFilename", "quorvel-color-gen.exe"'; do
    grep -qF "VALUE $value" <<<"$resources" || fail "version information lacks $value"
done

# The read-me the zip carries beside the .exe: plain UTF-8 text for Notepad, every line ending in
# CRLF, with the program's keys on Windows and no Markdown images, which the zip does not carry.
readme=$(dirname "$0")/README.txt
if [ -f "$readme" ]; then
    if grep -qv $'\r$' "$readme"; then fail "$readme has a line not ended CRLF"; fi
    iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "$readme is not UTF-8"
    if grep -qF '](' "$readme"; then fail "$readme links like Markdown"; fi
    for key in Ctrl+T Ctrl+B Alt+F4 Ctrl+A double-click LICENSE.txt; do
        grep -qF "$key" "$readme" || fail "$readme does not mention $key"
    done
else
    fail "no $readme"
fi

[ "$failed" -eq 0 ] || exit 1
echo "$exe: $size bytes as shipped; imports $(tr '\n' ' ' <<<"$dlls");" \
    "MAINICON of $icon_sizes px; no manifest"
