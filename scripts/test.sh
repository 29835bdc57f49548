#!/usr/bin/env bash
# Builds everything (Release, build/release, benchmarks included) and runs every test through CTest.
#   --sanitize   a Debug build with address and undefined-behaviour sanitizers in build/sanitize,
#                benchmarks left out
#   --libcxx     a Release build with clang 16 and libc++ in build/libcxx, benchmarks left out (Debian's
#                Google Benchmark is built with libstdc++); GoogleTest is built with libc++ from
#                Debian's sources once and kept in HOOPS_CACHE (default ~/.cache/hoops)
# HOOPS_TEST_TIMEOUT (seconds, default 600) stops a test that hangs, unless the test sets its own.
# HOOPS_JOBS (default: the number of cores) sets the parallel jobs of the build and of CTest.
set -euo pipefail

usage() {
    echo "usage: scripts/test.sh [--sanitize | --libcxx]" >&2
    exit 2
}

build=build/release
libcxx=0
options=(-DCMAKE_BUILD_TYPE=Release -DHOOPS_SANITIZE=OFF -DHOOPS_LIBCXX=OFF -DHOOPS_TESTS=ON -DHOOPS_BENCH=ON)
[ $# -le 1 ] || usage
case "${1-}" in
    "") ;;
    --sanitize)
        build=build/sanitize
        options=(-DCMAKE_BUILD_TYPE=Debug -DHOOPS_SANITIZE=ON -DHOOPS_LIBCXX=OFF -DHOOPS_TESTS=ON -DHOOPS_BENCH=OFF)
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
        ;;
    --libcxx)
        build=build/libcxx
        libcxx=1
        ;;
    *) usage ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh

# Sets gtest_prefix to a GoogleTest built with clang 16 and libc++ from Debian's sources, building it
# first when the cache has none for this version. Installed under a temporary name and renamed, so an
# interrupted build leaves nothing that looks finished.
gtest_with_libcxx() {
    local version cache work
    version=$(dpkg-query -W -f '${Version}' googletest)
    cache=${HOOPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoops}
    gtest_prefix=$cache/googletest-$version-clang16-libcxx
    [ -d "$gtest_prefix" ] && return 0
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/googletest-build.XXXXXX")
    cmake -S /usr/src/googletest -B "$work/build" -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
        -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$work/prefix"
    cmake --build "$work/build" -j "${HOOPS_JOBS:-$(nproc)}"
    cmake --install "$work/build"
    # Another run may have finished first: its copy is as good.
    mv -T "$work/prefix" "$gtest_prefix" 2>/dev/null || [ -d "$gtest_prefix" ]
    rm -rf "$work"
}

hoops_install_deps
if [ "$libcxx" -eq 1 ]; then
    hoops_install_packages "${hoops_libcxx_packages[@]}"
    gtest_with_libcxx
    options=(-DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=Release
        -DHOOPS_SANITIZE=OFF -DHOOPS_LIBCXX=ON -DHOOPS_TESTS=ON -DHOOPS_BENCH=OFF -DGTest_ROOT="$gtest_prefix")
fi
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
