#!/usr/bin/env bash
# Builds everything (Release, build/release, benchmarks included) and runs every test through CTest.
#   --sanitize   a Debug build with address and undefined-behaviour sanitizers in build/sanitize,
#                benchmarks left out
# HOOPS_TEST_TIMEOUT (seconds, default 600) stops a test that hangs, unless the test sets its own.
# HOOPS_JOBS (default: the number of cores) sets the parallel jobs of the build and of CTest.
set -euo pipefail

usage() {
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
}

build=build/release
options=(-DCMAKE_BUILD_TYPE=Release -DHOOPS_SANITIZE=OFF -DHOOPS_TESTS=ON -DHOOPS_BENCH=ON)
[ $# -le 1 ] || usage
case "${1-}" in
    "") ;;
    --sanitize)
        build=build/sanitize
        options=(-DCMAKE_BUILD_TYPE=Debug -DHOOPS_SANITIZE=ON -DHOOPS_TESTS=ON -DHOOPS_BENCH=OFF)
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
        ;;
    *) usage ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh

hoops_install_deps
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "${HOOPS_JOBS:-$(nproc)}"

status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout "${HOOPS_TEST_TIMEOUT:-600}" \
    -j "${HOOPS_JOBS:-$(nproc)}" || status=$?
if [ "$status" -eq 0 ]; then
    echo "test.sh: every test passed ($build)"
else
    echo "test.sh: tests failed ($build); the failures are listed above" >&2
fi
exit "$status"
