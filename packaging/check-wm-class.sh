#!/usr/bin/env bash
# Starts the program on a display of its own and checks that its window's class is the one that
# the desktop entry promises in StartupWMClass, by which launchers and task bars tie the two.
#
#   check-wm-class.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
program=$1
entry=$2

promised=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$promised" ] || { echo "FAIL: $entry has no StartupWMClass"; exit 1; }

source "$(dirname "$0")/../scripts/x-session.sh"
app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    x_session_stop
}
trap cleanup EXIT
x_session_start 800x600x24
work=$x_session_dir
export HOME=$work

"$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=
for _ in $(seq 300); do
    window=$(LC_ALL=C xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the program showed no window"; cat "$work/program.log"; exit 1; }
# WM_CLASS is two strings, the instance and the class; StartupWMClass matches the class.
class=$(LC_ALL=C xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS([A-Z_]*) = "[^"]*", "\(.*\)"$/\1/p')
if [ "$class" != "$promised" ]; then
    echo "FAIL: the window's class is \"$class\", the desktop entry says StartupWMClass=$promised"
    exit 1
fi
echo "window class \"$class\" matches StartupWMClass"
