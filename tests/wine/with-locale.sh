#!/usr/bin/env bash
# Runs a command with LANG's locale there to take, as on a desktop set to that language: Wine
# takes the user's locale and display language from the C library's, which the C library gives
# only for a locale it has compiled. One this system lacks is compiled into a temporary folder for
# the command (LOCPATH), and goes with it.
#
#   LANG=ru_RU.UTF-8 with-locale.sh COMMAND [ARGS...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: LANG=LOCALE with-locale.sh COMMAND [ARGS...]" >&2; exit 2; }
lang=${LANG:?LANG names the locale}
normalised() { tr 'A-Z' 'a-z' | sed 's/utf-\?8/utf8/'; }
if ! LC_ALL=C locale -a | normalised | grep -qxF "$(normalised <<<"$lang")"; then
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    # ru_RU.UTF-8: the definition ru_RU in the character set UTF-8 (Debian's package locales).
    charset=$(sed -n 's/^[^.]*\.\([^@]*\).*/\1/p' <<<"$lang")
    localedef -i "${lang%%.*}" -f "${charset:-UTF-8}" "$dir/$lang"
    export LOCPATH=$dir
fi
"$@"
