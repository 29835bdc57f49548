#!/usr/bin/env bash
# How many objects a touch of each header given would rebuild: the objects whose depfile (written
# by the compiler at their last compile) lists the header, out of all objects of the build. Nothing
# is touched or built, so the build stays as it was; build first for figures of the current tree.
#   scripts/rebuild_share.sh src/platform/physics/PhysicsWorld.h src/platform/tweens/Tweens.h
# BUILD_DIR chooses the build (default build/release, configured with tests and benchmarks:
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHOOPS_TESTS=ON -DHOOPS_BENCH=ON).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build/release}")

if [[ $# -eq 0 ]]; then
    echo "usage: $0 HEADER..." >&2
    exit 2
fi

mapfile -t depfiles < <(find "$build" -name '*.o.d' | sort)
if [[ ${#depfiles[@]} -eq 0 ]]; then
    echo "$0: no depfiles under $build: build it first" >&2
    exit 1
fi

for header in "$@"; do
    # Relative to where the script is run, else to the repository.
    if [[ -f $header ]]; then
        path=$(realpath "$header")
    elif [[ -f $root/$header ]]; then
        path=$(realpath "$root/$header")
    else
        echo "$0: no header $header" >&2
        exit 1
    fi
    # The compiler names a header absolute or relative to the build folder (ccache's base directory
    # makes them relative); either form counts.
    relative=$(realpath --relative-to="$build" "$path")
    count=$(awk -v abs="$path" -v rel="$relative" '
        FNR == 1 { listed = 0 }
        !listed { for (i = 1; i <= NF; ++i) if ($i == abs || $i == rel) { ++count; listed = 1; break } }
        END { print count + 0 }' "${depfiles[@]}")
    total=${#depfiles[@]}
    printf '%s: %d of %d objects (%d%%)\n' "$header" "$count" "$total" $((100 * count / total))
done
