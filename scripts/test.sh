#!/usr/bin/env bash
# Builds everything (Release, build/release, benchmarks included) and runs every test through CTest.
#   --sanitize   a Debug build with address and undefined-behaviour sanitizers in build/sanitize,
#                benchmarks left out; optimised at -O1, as the sanitizers' authors advise, so the
#                tests run at a usable speed with every assertion still on
#   --libcxx     a Release build with clang 16 and libc++ in build/libcxx, benchmarks left out (Debian's
#                Google Benchmark is built with libstdc++); GoogleTest is built with libc++ from
#                Debian's sources once and kept in HOOPS_CACHE (default ~/.cache/hoops)
#   --sanitize --libcxx   both at once, in build/sanitize-libcxx (CI's sanitizer stage)
# HOOPS_TEST_TIMEOUT (seconds, default 600) stops a test that hangs, unless the test sets its own.
# HOOPS_JOBS (default: the number of cores) sets the parallel jobs of the build and of CTest.
set -euo pipefail

usage() {
    echo "usage: scripts/test.sh [--sanitize] [--libcxx]" >&2
    exit 2
}

sanitize=0
libcxx=0
for arg in "$@"; do
    case "$arg" in
        --sanitize) sanitize=1 ;;
        --libcxx) libcxx=1 ;;
        *) usage ;;
    esac
done

build=build/release
options=(-DCMAKE_BUILD_TYPE=Release -DHOOPS_SANITIZE=OFF -DHOOPS_TESTS=ON)
if [ "$sanitize" -eq 1 ]; then
    build=build/sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DHOOPS_SANITIZE=ON -DHOOPS_TESTS=ON)
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
fi
[ "$libcxx" -eq 1 ] && build=$([ "$sanitize" -eq 1 ] && echo build/sanitize-libcxx || echo build/libcxx)
if [ "$sanitize" -eq 0 ] && [ "$libcxx" -eq 0 ]; then
    options+=(-DHOOPS_LIBCXX=OFF -DHOOPS_BENCH=ON)
else
    options+=(-DHOOPS_BENCH=OFF)
fi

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
    [ "$sanitize" -eq 1 ] && hoops_install_packages "${hoops_fuzz_packages[@]}"
    gtest_with_libcxx
    options+=(-DCMAKE_CXX_COMPILER=clang++-16 -DHOOPS_LIBCXX=ON -DGTest_ROOT="$gtest_prefix")
elif [ "$sanitize" -eq 1 ]; then
    options+=(-DHOOPS_LIBCXX=OFF)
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
