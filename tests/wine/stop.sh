#!/usr/bin/env bash
# Ends the wineserver of each prefix tests/wine/run-exe.sh made under a build tree, and with it any
# program still running there.
#
#   stop.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
for prefix in "${QCG_WINE_ROOT:-$1/wine}"/prefix*; do
    [ -f "$prefix/system.reg" ] || continue
    (wine_env "$prefix" && wine_stop)
done
