#!/usr/bin/env bash
# Takes the README's pictures of the program under Xvfb with openbox, using the build in build/.
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/src/quorvel-color-gen}
out=docs

source scripts/x-session.sh
trap 'kill $(jobs -p) 2>/dev/null || true; x_session_stop' EXIT
x_session_start 1920x1080x24 wm
home=$x_session_dir
# In English whatever the desktop speaks: the README is English, and the titles looked for below are.
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 HOME=$home "$program" &
app=$!

window() { xdotool search --all --sync --onlyvisible --pid "$app" --name "$1" | head -1; }
# The frame's rectangle on screen, for a crop that includes the title bar.
frame() {
    read -r x y < <(client "$1")
    read -r w h < <(xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))"
}
shot() { import -window root -crop "$(frame "$1")" +repage "$2"; }
client() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    END {print x, y}'; }
click() { read -r x y < <(client "$1"); xdotool mousemove $((x + $2)) $((y + $3)) click 1; }

main=$(window '^0x')
sleep 0.5
shot "$main" "$out/window.png"

# A dark background: the dialog opens on black, one box to the left is dark grey.
click "$main" 107 11
dialog=$(window '^Color$')
sleep 0.3
shot "$dialog" "$out/dialog.png"
xdotool key Left Return
sleep 0.3

# Orange text: up three rows to the bright colours, then left to orange.
click "$main" 40 11
dialog=$(window '^Color$')
xdotool key Up Up Up Left Left Left Left Left
xdotool key alt+d
sleep 0.4
shot "$dialog" "$out/dialog-editor.png"
xdotool key Return
sleep 0.4
shot "$main" "$out/window-dark.png"
# A line's tooltip: its contrast on the background, on the dark background and then on white.
tooltip() {
    read -r x y < <(client "$main")
    xdotool mousemove $((x + 40)) $((y + 140))
    sleep 1.5
    import -window root -crop 300x230+$((x - 5))+$((y - 25)) +repage "$1"
    xdotool mousemove $((x + 200)) $((y - 60))
    sleep 0.3
}
tooltip "$out/tooltip-dark.png"
# White: the first of the greys in the bottom row.
click "$main" 107 11
dialog=$(window '^Color$')
xdotool key Down Down Down Down Down Down Left Left Left Left Left Left Left Left Return
sleep 0.4
tooltip "$out/tooltip-light.png"
kill "$app"
wait "$app" || true

# GTK's two high-contrast themes on GNOME: the window, a line's tooltip, the colour dialog with
# its editor, and the credit box.
for theme in HighContrast HighContrastInverse; do
    name=$(echo "$theme" | sed 's/HighContrast/high-contrast/; s/Inverse/-inverse/')
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 HOME=$home XDG_CONFIG_HOME=$home/none \
        XDG_CURRENT_DESKTOP=GNOME GTK_THEME=$theme "$program" &
    app=$!
    main=$(window '^0x')
    sleep 0.5
    shot "$main" "$out/window-$name.png"
    tooltip "$out/tooltip-$name.png"
    click "$main" 40 11
    dialog=$(window '^Color$')
    xdotool key alt+d
    sleep 0.4
    shot "$dialog" "$out/dialog-$name.png"
    xdotool key Escape
    sleep 0.3
    xdotool key alt+F4
    credit=$(window '^Quorvel Color gen$')
    sleep 0.3
    shot "$credit" "$out/credit-$name.png"
    xdotool key Return
    wait "$app" || true
done
echo "wrote $out/window.png $out/dialog.png $out/dialog-editor.png $out/window-dark.png" \
    "$out/tooltip-dark.png $out/tooltip-light.png $out/*-high-contrast*.png"
