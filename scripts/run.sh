#!/usr/bin/env bash
# Installs what building and running need and is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQCG_TESTS=OFF -DQCG_BENCH=OFF >/dev/null
cmake --build build --target quorvel-color-gen
exec ./build/src/quorvel-color-gen
