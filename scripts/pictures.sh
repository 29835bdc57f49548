#!/usr/bin/env bash
# Draws the README's pictures into docs/ with the game's own window on a private X server: aiming
# with the preview, a fireball in flight, the HUD on the third level and the win panel with its
# statistics (the bot playing in the last three). Screenshot runs step the game in fixed frames, so
# each picture comes out the same every time.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh
hoops_install_deps
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${HOOPS_JOBS:-$(nproc)}" --target hoops

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# picture NAME ARGS...: each from a fresh data folder, so no saved progress changes the level.
picture() {
    local name=$1
    shift
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x2400x24" build/release/hoops \
        --data-dir "$scratch/$name" "$@" --screenshot "docs/$name.png" >"$scratch/$name.log" 2>&1 ||
        { cat "$scratch/$name.log" >&2; exit 1; }
    echo "pictures.sh: docs/$name.png"
}

picture aiming --input docs/aiming.jsonl --at 1.75
picture fireball --autoplay --at 25.4
picture hud --autoplay --at 44
picture win --autoplay --at 13.5
