#!/usr/bin/env bash
# Checks the Windows zip as a Windows user unpacks it: the .exe, the read-me and the licence, flat;
# the licence as LICENSE.txt, the project's LICENSE with every line ended CRLF, so that Explorer
# opens it in Notepad and Notepad shows its lines.
#
#   check-zip.sh ZIP [LICENSE]
set -euo pipefail
zip=$1
license=${2:-$(dirname "$0")/../LICENSE}
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

members=$(LC_ALL=C unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
expected="LICENSE.txt README.txt quorvel-color-gen.exe "
[ -f "$license" ] || expected="README.txt quorvel-color-gen.exe "
[ "$members" = "$expected" ] || fail "$zip holds $members, not $expected"

if [ -f "$license" ]; then
    shipped=$(mktemp)
    trap 'rm -f "$shipped"' EXIT
    unzip -p "$zip" LICENSE.txt >"$shipped"
    if LC_ALL=C grep -qv $'\r$' "$shipped"; then fail "LICENSE.txt has a line not ended CRLF"; fi
    [ -z "$(tail -c 2 "$shipped" | tr -d '\r\n')" ] || fail "LICENSE.txt does not end with CRLF"
    cmp -s <(tr -d '\r' <"$shipped") <(tr -d '\r' <"$license") ||
        fail "LICENSE.txt is not the text of $license"
fi

[ "$failed" -eq 0 ] || exit 1
echo "$zip: $members- the licence in CRLF"
