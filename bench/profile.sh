#!/usr/bin/env bash
# Profiles the start-up of the program and of the bare-Qt reference with callgrind (this machine's
# processor counters are not open to perf), from exec until the window is mapped and painted, under
# Xvfb + openbox, and prints the top of each profile by inclusive cost.
#
#   bash bench/profile.sh [OUT_DIR]     (default: build-bench/profile)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QCG_BENCH_BUILD:-build-bench}
out=${1:-$build/profile}

bash scripts/setup.sh valgrind libxcb1-dev
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$build" --target quorvel-color-gen bare_qt_window map_probe >/dev/null
mkdir -p "$out"

source scripts/x-session.sh
trap x_session_stop EXIT
x_session_start 1280x1024x24 wm
work=$x_session_dir

for name in quorvel-color-gen bare_qt_window; do
    exe=$build/src/$name
    [ -x "$exe" ] || exe=$build/bench/$name
    # The probe ends the program with SIGTERM once mapped and settled; valgrind still writes the
    # profile. Three seconds let even the slowed-down first paint finish, so that both profiles hold
    # the same work and their totals compare.
    # Qt forks a D-Bus autolaunch helper when no session bus is set; that fork gets a profile file of
    # its own, named by its pid, and is left out here.
    rm -f "$out/$name".*.callgrind
    "$build/bench/map_probe" --settle 3000 --timeout 180 -- \
        valgrind --tool=callgrind --callgrind-out-file="$out/$name.%p.callgrind" "$exe" \
        >"$out/$name.probe" 2>"$out/$name.valgrind.log" || true
    main_pid=$(sed -n '1s/^==\([0-9]*\)==.*/\1/p' "$out/$name.valgrind.log")
    cp "$out/$name.$main_pid.callgrind" "$out/$name.callgrind"
    echo "== $name: $(sed -n "s/^==$main_pid== Collected : //p" "$out/$name.valgrind.log") instructions"
    { callgrind_annotate --inclusive=yes "$out/$name.callgrind" 2>/dev/null || true; } |
        awk '/^Ir +file:function/ {on=1} on' >"$out/$name.top.txt"
    head -30 "$out/$name.top.txt"
done
echo "Profiles in $out (open with callgrind_annotate or kcachegrind)."
