#!/usr/bin/env bash
# Benchmarks the screen pick on Xvfb screens of 1920x1080 and 3840x2160 with openbox: a pick to its
# window painted, the lens following one pointer move, and the memory left after the picks.
#
#   bash bench/pick.sh [RUNS]     RUNS picks on each screen (default 10)
#
# Environment: QCG_BENCH_BUILD (build folder, default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${QCG_BENCH_BUILD:-build-bench}

bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQCG_BENCH=ON >/dev/null
cmake --build "$build" --target bench_pick >/dev/null

source scripts/x-session.sh
trap x_session_stop EXIT
for screen in 1920x1080x24 3840x2160x24; do
    x_session_start "$screen" wm
    LC_ALL=C "$build/bench/bench_pick" "$runs"
    x_session_stop
done
