#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows program (Release) into build-windows/, checks
# the .exe and packs it with its read-me for Windows (packaging/README.txt) and the licence
# (LICENSE.txt, in CRLF), the same bytes from any checkout at any time:
#
#   build-windows/src/quorvel-color-gen.exe
#   build-windows/quorvel-color-gen-VERSION-win64.zip
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh windows
build=build-windows

# The toolchain counts on the first configuration only; later ones would warn it goes unused.
cmake -S . -B "$build" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake -DQCG_BACKEND=win32 -DQCG_TESTS=OFF \
    -DQCG_BENCH=OFF >/dev/null
cmake --build "$build" --target quorvel-color-gen
exe=$build/src/quorvel-color-gen.exe
bash packaging/check-exe.sh "$exe"

version=$(sed -n 's/^project(QuorvelColorGen VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt's project()" >&2; exit 1; }
zip=$build/quorvel-color-gen-$version-win64.zip
files=("$exe" packaging/README.txt LICENSE)
if [ ! -f LICENSE ]; then
    # zip leaves a missing file out with a warning only.
    [ -n "${QCG_ALLOW_NO_LICENSE:-}" ] || { echo "LICENSE is missing" >&2; exit 1; }
    files=("$exe" packaging/README.txt)
fi
rm -f "$zip"
# What a Windows user unpacks, flat, and the same bytes from any checkout at any time: the members
# in name order, each with the sources' time (in UTC, as zip stores local time) and plain
# permissions, without this machine's owners and extra attributes.
stage=$build/zip
rm -rf "$stage"
mkdir "$stage"
cp "${files[@]}" "$stage/"
# The licence as Windows reads a text file: a name Explorer opens in Notepad, and CRLF line ends
# (older Notepads show LF text as one line).
if [ -f "$stage/LICENSE" ]; then
    sed 's/\r*$/\r/' "$stage/LICENSE" >"$stage/LICENSE.txt"
    rm "$stage/LICENSE"
fi
chmod 644 "$stage"/*
touch -d "@$(bash scripts/source-date-epoch.sh)" "$stage"/*
(cd "$stage" && LC_ALL=C ls | TZ=UTC0 zip -q -X -D -@ "../$(basename "$zip")")
rm -rf "$stage"
bash packaging/check-zip.sh "$zip"
zip -sf "$zip"
