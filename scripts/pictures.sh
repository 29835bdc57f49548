#!/usr/bin/env bash
# Draws the README's pictures into docs/ with the game's own window on a private X server: aiming
# with the preview, a fireball in flight, the HUD on the third level and the win panel with its
# statistics (the bot playing in the last three), a contact sheet of every step of every shipped
# level while aiming and one of every level at its first step, in the default 540 x 1170 window.
# Screenshot runs step the game in fixed frames, so each picture comes out the same every time.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh
hoops_install_deps
# The contact sheets are put together by ImageMagick's montage, the animation by its convert.
hoops_install_packages imagemagick
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${HOOPS_JOBS:-$(nproc)}" --target hoops

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shot FILE ARGS...: one frame of the game, from a fresh data folder, so no saved progress changes
# the level. The X screen holds the largest window asked for.
shot() {
    local file=$1 name
    name=$(basename "$file" .png)
    shift
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 2000x2600x24" build/release/hoops \
        --data-dir "$scratch/$name" "$@" --screenshot "$file" >"$scratch/$name.log" 2>&1 ||
        { cat "$scratch/$name.log" >&2; exit 1; }
}

# picture NAME ARGS...: a README picture.
picture() {
    local name=$1
    shift
    shot "docs/$name.png" "$@"
    echo "pictures.sh: docs/$name.png"
}

# aim_at_step STEP FILE: an input script for the window that presses G (the step change) once for
# each earlier step, 4.5 s apart, then drags a finger up while the step is aimed at; prints the frame
# to take, half a second into the drag.
aim_at_step() {
    local step=$1 file=$2 i frame
    : >"$file"
    for ((i = 0; i < step - 1; i++)); do
        frame=$((80 + 270 * i))
        echo "{\"frame\":$frame,\"type\":\"key_down\",\"key\":\"G\"}" >>"$file"
        echo "{\"frame\":$((frame + 1)),\"type\":\"key_up\",\"key\":\"G\"}" >>"$file"
    done
    frame=$((80 + 270 * (step - 1)))
    echo "{\"frame\":$frame,\"finger\":0,\"type\":\"down\",\"x\":270,\"y\":420}" >>"$file"
    for ((i = 1; i <= 20; i++)); do
        echo "{\"frame\":$((frame + i)),\"finger\":0,\"type\":\"move\",\"x\":270,\"y\":$((420 + 12 * i))}" >>"$file"
    done
    echo $((frame + 30))
}

# aimed LEVEL STEP: prints the path of a picture of the level's step while aiming, in the default
# window; it is drawn the first time it is asked for, so both sheets share their pictures.
aimed() {
    local level=$1 step=$2 file="$scratch/aimed_${1}_$2.png" frame
    if [ ! -f "$file" ]; then
        frame=$(aim_at_step "$step" "$scratch/aimed_${level}_$step.jsonl")
        shot "$file" --window 540x1170 --start-level "$level" \
            --dev-keys --input "$scratch/aimed_${level}_$step.jsonl" \
            --at "$(awk -v f="$frame" 'BEGIN { printf "%.4f", f / 60 }')"
    fi
    echo "$file"
}

# The levels of the pack in order, as content/levels_pack.json lists them.
pack_levels() {
    grep -o '"levels/[^"]*"' content/levels_pack.json | tr -d '"'
}

# sheet FILE COLUMNS CELL_SIZE CELLS...: a contact sheet of labelled cells. Opaque RGB, packed hard:
# a sheet stays a few hundred kilobytes.
sheet() {
    local file=$1 columns=$2 size=$3
    shift 3
    montage "$@" -tile "${columns}x" -geometry "$size+10+6" -background white \
        -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 18 \
        -define png:compression-level=9 -define png:compression-filter=5 "PNG24:$file"
    echo "pictures.sh: $file"
}

# The steps sheet: a row per level of the pack, a picture per step.
steps_sheet() {
    local counts=() file most=0 level steps step cells=()
    for file in $(pack_levels); do
        counts+=("$(grep -c '"Distance"' "content/$file")")
        if ((counts[-1] > most)); then most=${counts[-1]}; fi
    done
    for ((level = 1; level <= ${#counts[@]}; level++)); do
        steps=${counts[level - 1]}
        for ((step = 1; step <= steps; step++)); do
            cells+=(-label "level $level, step $step" "$(aimed "$level" "$step")")
        done
        # A level with fewer steps fills its row with blank cells.
        for (( ; step <= most; step++)); do cells+=(-label "" "null:"); done
    done
    sheet docs/steps.png "$most" 150x325 "${cells[@]}"
}

# The levels sheet: every level of the pack at its first step while aiming, six to a row.
levels_sheet() {
    local count level cells=()
    count=$(pack_levels | wc -l)
    for ((level = 1; level <= count; level++)); do
        cells+=(-label "level $level" "$(aimed "$level" 1)")
    done
    sheet docs/levels.png "$((count < 6 ? count : 6))" 180x390 "${cells[@]}"
}

# animation NAME FROM TO: a looping GIF of the bot's play from FROM to TO seconds of game time, ten
# frames a second at half the window's size; the frames are drawn four at a time.
animation() {
    local name=$1 from=$2 to=$3 frames=() i count
    count=$(awk -v a="$from" -v b="$to" 'BEGIN { printf "%d", (b - a) * 10 + 1 }')
    for ((i = 0; i < count; i++)); do
        frames+=("$(awk -v a="$from" -v i="$i" 'BEGIN { printf "%.1f", a + i / 10 }')")
    done
    export -f shot
    export scratch
    printf '%s\n' "${frames[@]}" |
        xargs -P 4 -I{} bash -c 'shot "$0/frame_{}.png" --window 540x1170 --autoplay --at {}' "$scratch"
    local files=()
    for i in "${frames[@]}"; do files+=("$scratch/frame_$i.png"); done
    # The last frame holds a moment before the loop starts again.
    convert -delay 10 -loop 0 "${files[@]::${#files[@]}-1}" -delay 120 "${files[-1]}" \
        -resize 270x585 -layers OptimizePlus -colors 160 "docs/$name.gif"
    echo "pictures.sh: docs/$name.gif"
}

picture aiming --input docs/aiming.jsonl --at 1.75
picture fireball --autoplay --at 25.4
picture hud --autoplay --at 44
picture win --autoplay --at 12.7
animation fireball-win 6.4 12.4
steps_sheet
levels_sheet
