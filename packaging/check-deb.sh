#!/usr/bin/env bash
# Builds the Debian package from a build tree into a scratch folder and checks it as Debian does.
#
#   check-deb.sh CPACK BUILD_DIR SCRATCH_DIR
set -euo pipefail
# The tools' output is read as it reads in English, whatever the language of the desktop.
export LC_ALL=C
cpack=$1
build=$2
dest=$3

rm -rf "$dest"
mkdir -p "$dest"
"$cpack" --config "$build/CPackConfig.cmake" -B "$dest" >/dev/null
debs=("$dest"/quorvel-color-gen_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: cpack made no single package"
    exit 1
fi

# No e-mail address exists for the maintainer, and none is made up. Debian wants one in the
# Maintainer field and in the changelog's trailer line, and these two tags say so; every other
# error or warning fails.
status=0
allowed=malformed-contact,bogus-mail-host-in-debian-changelog
# Lintian leaves a database file of its own in the temporary folder when it ends: it goes in one
# of the scratch folder's.
mkdir -p "$dest/tmp"
TMPDIR=$dest/tmp lintian --fail-on error,warning --suppress-tags "$allowed" "${debs[0]}" \
    >"$dest/lintian.txt" 2>&1 || status=$?
rm -rf "$dest/tmp"
grep -v '^running with root privileges is not recommended!$' "$dest/lintian.txt" || true
[ "$status" -eq 0 ] || { echo "FAIL: lintian finds fault with $(basename "${debs[0]}")"; exit 1; }
echo "lintian: $(basename "${debs[0]}") OK"
