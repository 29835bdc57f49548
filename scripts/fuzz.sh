#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 16, address and undefined-behaviour sanitizers, build/fuzz) and
# runs each in turn; fails when any of them finds a crash, a leak, undefined behaviour or a hang.
#   --seconds N   how long each target runs (default 60)
#   TARGET...     only these targets (the names of fuzz/*.cpp); default every one
# Each target keeps what it learns in build/fuzz/corpus/TARGET, seeded on every run from the shipped
# content, the test fixtures and fuzz/corpus/TARGET. A finding is written to fuzz/findings/TARGET/
# (not committed); run the target on that file to see it again: build/fuzz/TARGET FILE.
# HOOPS_JOBS (default: the number of cores) sets the build's parallel jobs.
set -euo pipefail

usage() {
    echo "usage: scripts/fuzz.sh [--seconds N] [TARGET...]" >&2
    exit 2
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

all_targets=()
for source in fuzz/*.cpp; do
    all_targets+=("$(basename "$source" .cpp)")
done

seconds=60
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds)
            [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
            seconds=$2
            shift 2
            ;;
        -*) usage ;;
        *)
            [[ " ${all_targets[*]} " == *" $1 "* ]] || {
                echo "fuzz.sh: no target $1 (there are: ${all_targets[*]})" >&2
                exit 2
            }
            targets+=("$1")
            shift
            ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

source scripts/deps.sh
hoops_install_deps
hoops_install_packages "${hoops_fuzz_packages[@]}"

build=build/fuzz
# RelWithDebInfo: optimised for speed, with line numbers in the stacks of a finding.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOOPS_FUZZ=ON -DHOOPS_SANITIZE=OFF -DHOOPS_TESTS=OFF -DHOOPS_BENCH=OFF
cmake --build "$build" --target "${targets[@]}" -j "${HOOPS_JOBS:-$(nproc)}"

# The seeds of a target, made anew each run from the files they come from.
seed() {
    local target=$1 out=$2 dir file
    case "$target" in
        ContentLoaderFuzz)
            # An input is a content-relative path on the first line, then that file's text.
            for dir in content tests/fixtures/content; do
                while IFS= read -r -d '' file; do
                    local relative=${file#"$dir"/}
                    { printf '%s\n' "$relative"; cat "$file"; } >"$out/${dir//\//_}_${relative//\//_}"
                done < <(find "$dir" -name '*.json' -type f -print0)
            done
            ;;
        InputScriptFuzz)
            cp tests/fixtures/input/* "$out/"
            ;;
    esac
}

# The targets write their scratch files under TMPDIR: memory, where there is some, spares the disk
# the store's flushes.
scratch_parent=/dev/shm
[ -d "$scratch_parent" ] && [ -w "$scratch_parent" ] || scratch_parent=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_parent/hoops-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    seeds=$build/seeds/$target
    findings=fuzz/findings/$target
    dict=$build/$target.dict
    log=$build/$target.log
    rm -rf "$seeds"
    mkdir -p "$corpus" "$seeds" "$findings"
    seed "$target" "$seeds"
    cat fuzz/dict/json.dict "fuzz/dict/$target.dict" >"$dict"
    inputs=("$corpus" "$seeds")
    [ -d "fuzz/corpus/$target" ] && inputs+=("fuzz/corpus/$target")

    echo "fuzz.sh: $target for $seconds s (log: $log)"
    status=0
    TMPDIR=$scratch ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-16/bin/llvm-symbolizer \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$dict" -artifact_prefix="$findings/" "${inputs[@]}" </dev/null >"$log" 2>&1 || status=$?

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    size=$(find "$corpus" -type f | wc -l)
    if [ "$status" -eq 0 ]; then
        echo "fuzz.sh: $target: ${runs:-?} runs in $seconds s, corpus $size inputs, no findings"
    else
        failed+=("$target")
        echo "fuzz.sh: $target FOUND A FAULT (exit $status) after ${runs:-?} runs; the report:" >&2
        # From the first line of the sanitizer's or libFuzzer's report, which names the saved input.
        first=$(grep -n -m 1 -E '^==[0-9]+==|^fuzz: |runtime error:|^terminate called' "$log" | cut -d: -f1 || true)
        if [ -n "$first" ]; then tail -n +"$first" "$log" | head -n 80; else tail -n 40 "$log"; fi >&2
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: findings in ${failed[*]}: see fuzz/findings/" >&2
    exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets, no findings"
