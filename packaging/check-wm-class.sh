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

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself, so this runs beside other tests that use X.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export HOME=$work XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the program showed no window"; cat "$work/program.log"; exit 1; }
# WM_CLASS is two strings, the instance and the class; StartupWMClass matches the class.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS([A-Z_]*) = "[^"]*", "\(.*\)"$/\1/p')
if [ "$class" != "$promised" ]; then
    echo "FAIL: the window's class is \"$class\", the desktop entry says StartupWMClass=$promised"
    exit 1
fi
echo "window class \"$class\" matches StartupWMClass"
