#!/usr/bin/env bash
# Benchmarks the Windows program against the same window on bare Win32 (bench/bare_win32_window.cpp),
# both under Wine on Xvfb + openbox: time from exec to the window being mapped and to its first
# paint, processor time until mapped, peak memory; and the program against itself (A/A) in the same
# rounds, which shows how far two series of the very same starts stray on this machine. Prints one
# table.
#
#   bash bench/run-windows.sh [RUNS]     RUNS starts of each program, interleaved (default 30)
#
# Environment: QCG_BENCH_BUILD (the cross-build folder, default build-windows-bench);
# QCG_BENCH_OURS and QCG_BENCH_REF (two .exe files to compare instead of building them).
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
source bench/stats.sh
source tests/wine/wine-env.sh
trap 'wine_session_stop; x_session_stop' EXIT
x_session_start 1280x1024x24 wm
work=$x_session_dir
wine_session_start "$work/wine"
# One server for the whole run, so that no start pays for bringing Wine's services up again.
wineserver -p

# Wine's wrapper execs its loader, which runs the program in the same process: the window's
# _NET_WM_PID is the pid the probe started. The title picks the main window: the program maps
# its task-bar window first, which never paints.
probe_once() { "$probe" --settle 300 --title 0x000000AA -- wine "$1" 2>/dev/null; }

# One start each first: the first start in a prefix brings its services and fonts up.
probe_once "$ours" >/dev/null
probe_once "$ref" >/dev/null
: >"$work/ours" && : >"$work/ref" && : >"$work/aa"
# ours, bare, ours again (aa): each round begins one further along, so that no start always
# follows the same one.
series=(ours ref aa)
for i in $(seq "$runs"); do
    for j in 0 1 2; do
        who=${series[$(((i + j) % 3))]}
        if [ "$who" = ref ]; then exe=$ref; else exe=$ours; fi
        probe_once "$exe" >>"$work/$who"
    done
done

stat_of() { field "$2" <"$work/$1" | median; }
map_o=$(stat_of ours map_us) map_r=$(stat_of ref map_us)
paint_o=$(stat_of ours paint_us) paint_r=$(stat_of ref paint_us)
cpu_o=$(stat_of ours startup_run_us) cpu_r=$(stat_of ref startup_run_us)
hwm_o=$(stat_of ours hwm_kb) hwm_r=$(stat_of ref hwm_kb)

size() { stat -c %s "$1" | awk '{printf "%.1f KiB", $1 / 1024}'; }

echo
echo "Windows benchmarks: $runs starts of each, interleaved, under $(wine --version) on Xvfb + openbox;" \
    "$(nproc) cores; $(date -u '+%F %H:%M UTC'); load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo "ours: $ours ($(size "$ours")); bare: $ref ($(size "$ref"))"
echo "paired: the median of the ratios of the starts of one round [10th-90th percentile];"
echo "A/A: the program against itself in the same rounds"
printf '%-30s %-10s %-11s %-30s %s\n' "" "ours" "bare Win32" "ours/bare (paired)" "A/A (paired)"
row() { # LABEL FIELD OURS REF
    printf '%-30s %-10s %-11s %-30s %s\n' "$1" "$3" "$4" "$(ratio "$5" "$6") ($(spread "$2" "$work/ours" "$work/ref"))" \
        "$(spread "$2" "$work/ours" "$work/aa")"
}
row "exec to mapped, median" map_us "$(ms "$map_o")" "$(ms "$map_r")" "$map_o" "$map_r"
row "exec to first paint, median" paint_us "$(ms "$paint_o")" "$(ms "$paint_r")" "$paint_o" "$paint_r"
row "CPU until mapped, median" startup_run_us "$(ms "$cpu_o")" "$(ms "$cpu_r")" "$cpu_o" "$cpu_r"
row "peak RSS (VmHWM), median" hwm_kb "$(mb "$hwm_o")" "$(mb "$hwm_r")" "$hwm_o" "$hwm_r"
