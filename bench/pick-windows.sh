#!/usr/bin/env bash
# Benchmarks the Windows program's screen pick under Wine on Xvfb + openbox screens of 1920x1080
# and 3840x2160: a pick to its window painted, the lens following one pointer move, and the
# working set left after the picks (bench/bench_pick_win32.cpp).
#
#   bash bench/pick-windows.sh [RUNS]     RUNS picks on each screen (default 10)
#
# Environment: QCG_BENCH_BUILD (the cross-build folder, default build-windows-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${QCG_BENCH_BUILD:-build-windows-bench}

bash scripts/setup.sh windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake -DQCG_BACKEND=win32 \
    -DQCG_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_pick_win32 >/dev/null

source scripts/x-session.sh
source tests/wine/wine-env.sh
trap 'wine_session_stop; x_session_stop' EXIT
for screen in 1920x1080x24 3840x2160x24; do
    x_session_start "$screen" wm
    wine_session_start "$x_session_dir/wine"
    LC_ALL=C wine "$build/bench/bench_pick_win32.exe" "$runs" 2>/dev/null
    wine_session_stop
    x_session_stop
done
