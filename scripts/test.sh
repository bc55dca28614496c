#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the Linux program in an optimised build
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows program
# cross-built and run under Wine. Every stage runs whatever an earlier one gave; the summary at the
# end names each stage that failed, and the exit status is non-zero if any did.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test windows
jobs=$(nproc)

linux() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQCG_TESTS=ON -DQCG_BENCH=ON >/dev/null
    cmake --build build -j "$jobs"
    (cd build && ctest --output-on-failure -j "$jobs")
}

# Light optimisation and line tables only: enough for readable reports, and a third quicker to build.
sanitizers() {
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DQCG_SANITIZE=ON -DQCG_TESTS=ON \
        -DQCG_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$jobs"
    (cd build-asan && ctest --output-on-failure -j "$jobs")
}

# The Windows back end: its tests run under Wine, in prefixes of the build tree's own. The
# toolchain counts on the first configuration only; later ones would warn it goes unused.
windows() {
    cmake -S . -B build-windows -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake -DQCG_BACKEND=win32 \
        -DQCG_TESTS=ON >/dev/null
    cmake --build build-windows -j "$jobs"
    (cd build-windows && ctest --output-on-failure -j "$jobs")
}

stages=(linux sanitizers windows)
failed=()
for stage in "${stages[@]}"; do
    echo "=== $stage"
    # In a subshell, so that a stage's failing command ends that stage alone; not tested by `if`
    # or `||`, under which a failing command would not end it.
    set +e
    (set -e; "$stage")
    status=$?
    set -e
    if [ $status -ne 0 ]; then
        failed+=("$stage")
        echo "=== $stage: FAILED"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "=== failed: ${failed[*]} (of ${stages[*]})"
    exit 1
fi
echo "=== all passed: ${stages[*]}"
