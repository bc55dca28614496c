#!/usr/bin/env bash
# Benchmarks the program against the same window on bare Qt (bench/bare_qt_window.cpp): time from
# exec to the window being mapped and to its first paint, peak memory, processor time while idle,
# the cost of a keystroke and of the colour-code conversions, and of keys after a big paste. Prints
# one table.
#
#   bash bench/run.sh [RUNS]      RUNS starts of each program, interleaved (default 30)
#
# Environment: QCG_BENCH_IDLE (seconds of idle measured, default 10), QCG_BENCH_BUILD (build folder,
# default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
idle_s=${QCG_BENCH_IDLE:-10}
build=${QCG_BENCH_BUILD:-build-bench}

bash scripts/setup.sh
# What only the benchmarks need stays out of the test set-up.
bash scripts/setup.sh libxcb1-dev libxcb-damage0-dev

# Release code; -g only adds symbols for bench/profile.sh and changes no instruction.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$build" --target quorvel-color-gen bare_qt_window map_probe bench_keystroke \
    bench_colorcode bench_paste >/dev/null
ours=$build/src/quorvel-color-gen
ref=$build/bench/bare_qt_window
probe=$build/bench/map_probe

source scripts/x-session.sh
trap x_session_stop EXIT
x_session_start 1280x1024x24 wm
work=$x_session_dir

field() { sed -n "s/.*\b$1=\(-\?[0-9]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
probe_once() { "$probe" --settle 300 -- "$1" 2>/dev/null; }

# One start each first, so that neither pays alone for a cold page cache or font cache.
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
idle_o=$("$probe" --settle 1000 --idle "$idle_s" -- "$ours" 2>/dev/null)
idle_r=$("$probe" --settle 1000 --idle "$idle_s" -- "$ref" 2>/dev/null)

keys=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_keystroke")
conv=$("$build/bench/bench_colorcode")
# Offscreen, then on the X server, where each key's repaint also travels to the display.
paste_off=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_paste" 1 16)
paste_x=$("$build/bench/bench_paste" 1 16)

ms() { awk -v v="$1" 'BEGIN {printf "%.1f ms", v / 1000}'; }
mb() { awk -v v="$1" 'BEGIN {printf "%.1f MiB", v / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
# The median of the ratios of the starts made side by side: a burst of load elsewhere on the machine
# hits both starts of a pair, so this is steadier than the ratio of the two medians.
paired() {
    paste -d' ' <(field "$1" <"$work/ours") <(field "$1" <"$work/ref") |
        awk '$2 > 0 {printf "%.4f\n", $1 / $2}' | median | xargs printf '%.3f'
}
idle_of() {
    printf '%s ms (%s us run)' "$(field idle_cpu_ms <<<"$1")" "$(field idle_run_us <<<"$1")"
}

echo
echo "Benchmarks: $runs starts of each, interleaved, under Xvfb + openbox; $(nproc) cores; $(date -u +%F)"
printf '%-34s %-22s %-22s %s\n' "" "ours" "bare Qt" "ours/bare (paired)"
printf '%-34s %-22s %-22s %s\n' "exec to mapped, median" "$(ms "$map_o")" "$(ms "$map_r")" "$(ratio "$map_o" "$map_r") ($(paired map_us))"
printf '%-34s %-22s %-22s %s\n' "exec to first paint, median" "$(ms "$paint_o")" "$(ms "$paint_r")" "$(ratio "$paint_o" "$paint_r") ($(paired paint_us))"
printf '%-34s %-22s %-22s %s\n' "CPU until mapped, median" "$(ms "$cpu_o")" "$(ms "$cpu_r")" "$(ratio "$cpu_o" "$cpu_r") ($(paired startup_run_us))"
printf '%-34s %-22s %-22s %s\n' "peak RSS (VmHWM), median" "$(mb "$hwm_o")" "$(mb "$hwm_r")" "$(ratio "$hwm_o" "$hwm_r") ($(paired hwm_kb))"
printf '%-34s %-22s %-22s\n' "idle CPU over ${idle_s} s (utime+stime)" "$(idle_of "$idle_o")" "$(idle_of "$idle_r")"
echo
echo "$keys"
echo "$conv"
echo
echo "$paste_off"
echo "$paste_x"
