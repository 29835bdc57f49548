#!/usr/bin/env bash
# Builds the game (Release, build/release) and runs it; every argument goes to the program
# (scripts/run.sh --help lists them).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"

# Build output goes to stderr: stdout is the program's (--summary prints JSON there).
(
    cd "$root"
    hoops_install_deps
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release --target hoops -j "$(nproc)"
) >&2

# Run from the caller's directory, so relative paths in the arguments mean what the caller meant.
exec "$root/build/release/hoops" "$@"
