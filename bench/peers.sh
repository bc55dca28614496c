#!/usr/bin/env bash
# Starts the program beside the colour tools Debian ships (yad's and zenity's colour dialogs,
# gcolor3, gpick, kcolorchooser: those installed; it says which are missing and installs none of
# them), bare Qt (bench/bare_qt_window.cpp) and a bare Xlib window (bench/bare_xlib_window.c), all in
# one interleaved loop under Xvfb + openbox with a session bus and a desktop portal, as a desktop
# session has; and the program a second time (A/A), which shows how far the set-up itself strays.
# Each start is timed by bench/map_probe.cpp, from exec to the mapped window and to its first paint,
# and its peak memory read (VmHWM). Prints one table, each program against ours paired round by
# round, with the spread of those ratios.
#
#   bash bench/peers.sh [RUNS]     RUNS starts of each (default 30)
#
# Environment: QCG_BENCH_BUILD (build folder, default build-bench); QCG_PEERS_DESKTOP (a value for
# XDG_CURRENT_DESKTOP, say GNOME; none by default, as on a plain X session).
#
# The peers are other programs: this script measures what is there and runs only on demand; neither
# the set-up script nor CI installs them. To measure them all on a Debian machine first:
#   sudo apt-get install --no-install-recommends yad zenity gcolor3 gpick kcolorchooser
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${QCG_BENCH_BUILD:-build-bench}

bash scripts/setup.sh
# What only the benchmarks need stays out of the test set-up.
bash scripts/setup.sh libxcb1-dev libxcb-damage0-dev libx11-dev

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$build" --target quorvel-color-gen bare_qt_window map_probe fake_portal >/dev/null
xlib=$build/bench/bare_xlib_window
if [ ! "$xlib" -nt bench/bare_xlib_window.c ]; then
    cc -std=c11 -O2 -o "$xlib" bench/bare_xlib_window.c $(pkg-config --cflags --libs x11)
fi
probe=$build/bench/map_probe

# name, Debian package ("-" for ours), command
peers=(
    "yad|yad|yad --color"
    "zenity|zenity|zenity --color-selection"
    "gcolor3|gcolor3|gcolor3"
    "gpick|gpick|gpick"
    "kcolorchooser|kcolorchooser|kcolorchooser"
)
names=(ours aa bare-qt bare-xlib)
declare -A cmd pkg
cmd[ours]=$build/src/quorvel-color-gen
cmd[aa]=${cmd[ours]}
cmd[bare-qt]=$build/bench/bare_qt_window
cmd[bare-xlib]=$xlib
missing=()
for p in "${peers[@]}"; do
    IFS='|' read -r name package command <<<"$p"
    if command -v "${command%% *}" >/dev/null; then
        names+=("$name")
        cmd[$name]=$command
        pkg[$name]=$package
    else
        missing+=("$name (package $package)")
    fi
done
[ ${#missing[@]} -eq 0 ] || echo "Not installed, so not measured: ${missing[*]}"

source scripts/x-session.sh
source bench/stats.sh
source bench/session-bus.sh
trap x_session_stop EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
x_session_start 1280x1024x24 wm
work=$x_session_dir
bench_bus_start "$build"
# A home of the run's own: the peers keep settings there, and nothing of the caller's is read.
mkdir -p "$work/home"

probe_once() { # NAME
    local e=(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u GNOME_DESKTOP_SESSION_ID
        -u GTK_THEME -u QT_QPA_PLATFORMTHEME -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LOCPATH
        -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
        LANG=C "HOME=$work/home" "DBUS_SESSION_BUS_ADDRESS=$bus")
    [ -z "${QCG_PEERS_DESKTOP:-}" ] || e+=("XDG_CURRENT_DESKTOP=$QCG_PEERS_DESKTOP")
    local words
    read -r -a words <<<"${cmd[$1]}"
    # A start that maps no window keeps its place in the rounds, without figures.
    "${e[@]}" "$probe" --settle 300 -- "${words[@]}" 2>/dev/null ||
        echo "map_us=-1 paint_us=-1 hwm_kb=-1"
}

# One start of each first: the first start sets up a peer's settings and warms the caches.
for name in "${names[@]}"; do
    probe_once "$name" >/dev/null
    : >"$work/$name"
done
n=${#names[@]}
for i in $(seq "$runs"); do
    # Each round begins one further along the list, so that no start always follows the same one.
    for j in $(seq 0 $((n - 1))); do
        name=${names[$(((i + j) % n))]}
        probe_once "$name" >>"$work/$name"
    done
done

med() { field "$2" <"$work/$1" | awk '$1 >= 0' | median; }
version_of() {
    case $1 in
    ours | aa) echo "this tree" ;;
    bare-qt) dpkg-query -W -f='Qt ${Version}' libqt6core6 2>/dev/null || echo Qt ;;
    bare-xlib) dpkg-query -W -f='libX11 ${Version}' libx11-6 2>/dev/null || echo Xlib ;;
    *) dpkg-query -W -f='${Version}' "${pkg[$1]}" 2>/dev/null || echo "?" ;;
    esac
}
echo
echo "Peers: $runs starts of each, interleaved, under Xvfb + openbox with a session bus, LANG=C," \
    "desktop ${QCG_PEERS_DESKTOP:-none}; $(nproc) cores; $(date -u '+%F %H:%M UTC')"
echo "load average before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)"
echo "x ours: each start against ours in the same round, median [10th-90th percentile];"
echo "aa: the program a second time (A/A)"
printf '%-14s %-25s %-6s %-10s %-10s %-10s %-24s %s\n' "" "version" "maps" "mapped" "painted" \
    "peak RSS" "mapped x ours" "peak RSS x ours"
for name in "${names[@]}"; do
    f=$work/$name
    mapped=$(med "$name" map_us) painted=$(med "$name" paint_us) hwm=$(med "$name" hwm_kb)
    ok=$(field map_us <"$f" | awk '$1 >= 0' | wc -l)
    printf '%-14s %-25s %-6s %-10s %-10s %-10s %-24s %s\n' "$name" "$(version_of "$name")" \
        "$ok/$runs" "$([ -n "$mapped" ] && ms "$mapped" || echo -)" \
        "$([ -n "$painted" ] && ms "$painted" || echo -)" "$([ -n "$hwm" ] && mb "$hwm" || echo -)" \
        "$(spread map_us "$f" "$work/ours")" "$(spread hwm_kb "$f" "$work/ours")"
done
