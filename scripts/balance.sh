#!/usr/bin/env bash
# Plays every level of the shipped pack with the bot at skills 0.4, 0.6, 0.8 and 1 and writes
# docs/balance.md: per level the win rate, the throws and the misses at each skill, per location and
# over the pack. A try is one headless run of one level from a fresh save (--start-level N); each of
# the three seeds plays TRIES tries (bot seed = 1000 x seed + try), so a rate is wins over
# 3 x TRIES tries. The runs go in parallel, one process each, JOBS at a time. Exits 1 naming the rule
# the curve breaks (scripts/balance_report.py says which rules).
#
#   scripts/balance.sh [--tries N] [--jobs N] [--out FILE] [--no-build]
#
# The 4320 tries of the default run take about 3.5 minutes on two cores (taskset -c 0,1).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

tries=10
jobs=$(nproc)
out=docs/balance.md
build=1
while [[ $# -gt 0 ]]; do
    case $1 in
        --tries) tries=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --no-build) build=0; shift ;;
        *) echo "balance.sh: unknown argument \"$1\" (--tries N, --jobs N, --out FILE, --no-build)" >&2; exit 2 ;;
    esac
done
[[ $tries =~ ^[1-9][0-9]*$ ]] || { echo "balance.sh: --tries: expected a whole number above 0, got \"$tries\"" >&2; exit 2; }
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "balance.sh: --jobs: expected a whole number above 0, got \"$jobs\"" >&2; exit 2; }

if [[ $build == 1 ]]; then
    source scripts/deps.sh
    hoops_install_deps
    hoops_install_packages python3
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release -j "$jobs" --target hoops >&2
fi
hoops=$root/build/release/hoops
"$hoops" --validate >/dev/null

levels=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["GameLevels"]))' content/levels_pack.json)
skills=(0.4 0.6 0.8 1)
seeds=(1 2 3)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One try: prints "level skill seed won throws misses".
play() {
    local level=$1 skill=$2 seed=$3 try=$4 data summary
    data=$(mktemp -d -p "$scratch")
    summary=$("$hoops" --headless --autoplay="$skill" --seed $((1000 * seed + try)) --start-level "$level" \
        --levels 1 --summary --data-dir "$data" 2>"$data/stderr") ||
        { echo "balance.sh: level $level, skill $skill, seed $seed, try $try failed:" >&2; cat "$data/stderr" >&2; exit 255; }
    rm -rf "$data"
    [[ $summary =~ \"levels_won\":([0-9]+).*\"throws\":([0-9]+).*\"misses\":([0-9]+) ]] ||
        { echo "balance.sh: level $level, skill $skill: unexpected summary $summary" >&2; exit 255; }
    echo "$level $skill $seed ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
}
export -f play
export hoops scratch

start=$SECONDS
for level in $(seq 1 "$levels"); do
    for skill in "${skills[@]}"; do
        for seed in "${seeds[@]}"; do
            for try in $(seq 1 "$tries"); do echo "$level $skill $seed $try"; done
        done
    done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ >"$scratch/tries.txt"
echo "balance.sh: $(wc -l <"$scratch/tries.txt") tries in $((SECONDS - start)) s on $jobs processes" >&2

python3 scripts/balance_report.py "$scratch/tries.txt" "$tries" "$out"
