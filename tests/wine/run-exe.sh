#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: the emulator CMake hands every test and every
# custom command of a Windows build.
#
#   run-exe.sh PROGRAM.exe [ARGS...]
#
# The prefix is made on first use, once per build tree (the folder above PROGRAM holding
# CMakeCache.txt; or QCG_WINE_ROOT), under a lock so that tests started side by side by ctest -j
# make it once and share it. It has Wine's null display driver: windows exist, take messages and
# paint into memory whatever DISPLAY says, so tests need no X server and show nothing on one.
# QCG_WINE_DPI=N runs the program in a prefix of its own set to N pixels per inch.
#
# The first program starts the prefix's server with half a minute's persistence: Wine's own few
# seconds would let it and its service processes end between two tests run one after the other,
# and each test would pay some 0.6 s for their start again. tests/wine/stop.sh ends it at once
# (ctest runs it as the clean-up of the tests' fixture); left alone, it ends by itself.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: run-exe.sh PROGRAM.exe [ARGS...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Nothing of a test, nor the prefix's first set-up, shows on the display of whoever runs ctest.
unset DISPLAY WAYLAND_DISPLAY
source "$here/wine-env.sh"

root=${QCG_WINE_ROOT:-}
if [ -z "$root" ]; then
    dir=$(cd "$(dirname "$1")" && pwd)
    while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
    if [ "$dir" != / ]; then
        root=$dir/wine
    else
        root=${TMPDIR:-/tmp}/qcg-wine-$(id -u)
    fi
fi
prefix=$root/prefix${QCG_WINE_DPI:+-${QCG_WINE_DPI}dpi}

mkdir -p "$root"
(
    flock 9
    if [ ! -f "$prefix/.qcg-ready" ]; then
        wine_prefix_init "$prefix" null
        if [ -n "${QCG_WINE_DPI:-}" ]; then
            (wine_env "$prefix" && wine_set_dpi "$QCG_WINE_DPI" && wineserver -w)
        fi
        touch "$prefix/.qcg-ready"
    fi
    (
        wine_env "$prefix"
        # What stays running must hold neither the lock nor the test's output, for which ctest
        # waits until the last holder closes it.
        exec 9>&- </dev/null >/dev/null 2>&1
        # A second server for the same prefix sees the first and goes.
        wineserver -p30 || true
        # Wine's service processes start with the first program: here, rather than in the test.
        wine reg query 'HKCU\Software\Wine' || true
    )
) 9>"$prefix.lock"

wine_env "$prefix"
exec wine "$@"
