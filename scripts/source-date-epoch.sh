#!/usr/bin/env bash
# Prints the one time that every build of these sources stamps on what it packs, so that two
# builds of the same sources give the same bytes wherever and whenever they are made: the caller's
# SOURCE_DATE_EPOCH where set, else the time of the sources' last commit, else (sources without
# their history) the date of the changelog's last entry.
#
#   source-date-epoch.sh [SOURCE_DIR]
set -euo pipefail
# The tools' output is read as it reads in English, whatever the language of the desktop.
export LC_ALL=C
source=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi
# Only a history of these very sources: a tree unpacked inside another checkout is not its commit.
if top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) &&
    [ "$(cd "$top" && pwd -P)" = "$source" ]; then
    git -C "$source" log -1 --format=%ct
    exit 0
fi
# The trailer line: " -- NAME <ADDRESS>  DATE", the date as RFC 2822 gives it.
date=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$source/packaging/debian/changelog" | head -n1)
[ -n "$date" ] || { echo "no date in $source/packaging/debian/changelog" >&2; exit 1; }
date -d "$date" +%s
