#!/usr/bin/env bash
# Benchmarks the Windows program against the same window on bare Win32 (bench/bare_win32_window.cpp),
# both under Wine on Xvfb + openbox: time from exec to the window being mapped and to its first
# paint, processor time until mapped, peak memory. Prints one table.
#
#   bash bench/run-windows.sh [RUNS]     RUNS starts of each program, interleaved (default 30)
#
# Environment: QCG_BENCH_BUILD (the cross-build folder, default build-windows-bench);
# QCG_BENCH_OURS and QCG_BENCH_REF (two .exe files to compare instead of building them; the same
# file twice shows the spread of the set-up itself).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${QCG_BENCH_BUILD:-build-windows-bench}

bash scripts/setup.sh windows
# What only the benchmarks need stays out of the test set-up.
bash scripts/setup.sh libxcb1-dev libxcb-damage0-dev

if [ -n "${QCG_BENCH_OURS:-}" ] && [ -n "${QCG_BENCH_REF:-}" ]; then
    ours=$QCG_BENCH_OURS
    ref=$QCG_BENCH_REF
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake -DQCG_BACKEND=win32 \
        -DQCG_TESTS=OFF >/dev/null
    cmake --build "$build" --target quorvel-color-gen bare_win32_window >/dev/null
    ours=$build/src/quorvel-color-gen.exe
    ref=$build/bench/bare_win32_window.exe
fi
# The launcher watches the X server, so it is a program of this machine, not of the cross build.
mkdir -p "$build"
probe=$build/map_probe
if [ ! "$probe" -nt bench/map_probe.cpp ]; then
    c++ -std=c++20 -O2 -DQCG_HAVE_XCB_DAMAGE -o "$probe" bench/map_probe.cpp \
        $(pkg-config --cflags --libs xcb xcb-damage)
fi

source scripts/x-session.sh
source tests/wine/wine-env.sh
trap 'wine_session_stop; x_session_stop' EXIT
x_session_start 1280x1024x24 wm
work=$x_session_dir
wine_session_start "$work/wine"
# One server for the whole run, so that no start pays for bringing Wine's services up again.
wineserver -p

field() { sed -n "s/.*\b$1=\(-\?[0-9]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
# Wine's wrapper execs its loader, which runs the program in the same process: the window's
# _NET_WM_PID is the pid the probe started. The title picks the main window: the program maps
# its task-bar window first, which never paints.
probe_once() { "$probe" --settle 300 --title 0x000000AA -- wine "$1" 2>/dev/null; }

# One start each first: the first start in a prefix brings its services and fonts up.
probe_once "$ours" >/dev/null
probe_once "$ref" >/dev/null
: >"$work/ours" && : >"$work/ref"
for i in $(seq "$runs"); do
    # Who goes first alternates, so that neither always follows the other.
    if [ $((i % 2)) -eq 1 ]; then
        probe_once "$ours" >>"$work/ours"
        probe_once "$ref" >>"$work/ref"
    else
        probe_once "$ref" >>"$work/ref"
        probe_once "$ours" >>"$work/ours"
    fi
done

stat_of() { field "$2" <"$work/$1" | median; }
map_o=$(stat_of ours map_us) map_r=$(stat_of ref map_us)
paint_o=$(stat_of ours paint_us) paint_r=$(stat_of ref paint_us)
cpu_o=$(stat_of ours startup_run_us) cpu_r=$(stat_of ref startup_run_us)
hwm_o=$(stat_of ours hwm_kb) hwm_r=$(stat_of ref hwm_kb)

ms() { awk -v v="$1" 'BEGIN {printf "%.1f ms", v / 1000}'; }
mb() { awk -v v="$1" 'BEGIN {printf "%.1f MiB", v / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
# The median of the ratios of the starts made side by side: a burst of load elsewhere on the machine
# hits both starts of a pair, so this is steadier than the ratio of the two medians.
paired() {
    paste -d' ' <(field "$1" <"$work/ours") <(field "$1" <"$work/ref") |
        awk '$2 > 0 {printf "%.4f\n", $1 / $2}' | median | xargs printf '%.3f'
}
size() { stat -c %s "$1" | awk '{printf "%.1f KiB", $1 / 1024}'; }

echo
echo "Windows benchmarks: $runs starts of each, interleaved, under $(wine --version) on Xvfb + openbox;" \
    "$(nproc) cores; $(date -u +%F)"
echo "ours: $ours ($(size "$ours")); bare: $ref ($(size "$ref"))"
printf '%-34s %-22s %-22s %s\n' "" "ours" "bare Win32" "ours/bare (paired)"
printf '%-34s %-22s %-22s %s\n' "exec to mapped, median" "$(ms "$map_o")" "$(ms "$map_r")" "$(ratio "$map_o" "$map_r") ($(paired map_us))"
printf '%-34s %-22s %-22s %s\n' "exec to first paint, median" "$(ms "$paint_o")" "$(ms "$paint_r")" "$(ratio "$paint_o" "$paint_r") ($(paired paint_us))"
printf '%-34s %-22s %-22s %s\n' "CPU until mapped, median" "$(ms "$cpu_o")" "$(ms "$cpu_r")" "$(ratio "$cpu_o" "$cpu_r") ($(paired startup_run_us))"
printf '%-34s %-22s %-22s %s\n' "peak RSS (VmHWM), median" "$(mb "$hwm_o")" "$(mb "$hwm_r")" "$(ratio "$hwm_o" "$hwm_r") ($(paired hwm_kb))"
