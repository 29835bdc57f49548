#!/usr/bin/env bash
# Builds the game for the browser: a static site in build/web/site (index.html, hoops.js, hoops.wasm,
# hoops.data). SDL2, SDL2_mixer (WAV only) and Bullet are built once from Debian's sources with
# emscripten into a cache folder outside the tree, which later runs reuse; the game is then built with
# emcmake into build/web.
#   scripts/web.sh            build the site
#   scripts/web.sh --serve    build it, then serve it on 127.0.0.1 (PORT, default 8080)
#   scripts/web.sh --test     build it and the native game, then check the site in headless Chromium
#                             against the native build (web/test.mjs); exits 1 when a check fails
# HOOPS_WEB_CACHE overrides the cache folder; JOBS the number of build jobs (default: the cores).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"

serve=false
test=false
for arg in "$@"; do
    case "$arg" in
        --serve) serve=true ;;
        --test) test=true ;;
        *) echo "web.sh: unknown option \"$arg\" (expected --serve or --test)" >&2; exit 2 ;;
    esac
done

cache=${HOOPS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoops-web}
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}

# The library versions the native build uses, so both builds play alike.
sources=(libsdl2=2.26.5+dfsg-1 libsdl2-mixer=2.6.2+dfsg-2 bullet=3.24+dfsg-2)

hoops_install_packages emscripten dpkg-dev cmake make python3 \
    libfmt-dev nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev fonts-dejavu-core

# emcc writes into its cache; Debian's is read-only, so each build uses a writable copy.
export NODE_PATH=/usr/share/nodejs EM_CACHE=$cache/em-cache EM_FROZEN_CACHE=
if [ ! -e "$EM_CACHE/.hoops-copied" ]; then
    echo "web.sh: copying emscripten's cache to $EM_CACHE" >&2
    rm -rf "$EM_CACHE"
    mkdir -p "$cache"
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.hoops-copied"
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The sources come from Debian through a deb-src entry that lives only while they are fetched.
fetch_sources() {
    local list=/etc/apt/sources.list.d/hoops-web-src.sources
    trap '"${as_root[@]}" rm -f '"$list"'' EXIT
    "${as_root[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${as_root[@]}" apt-get update -qq
    mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source -qq "${sources[@]}")
    "${as_root[@]}" rm -f "$list"
    trap - EXIT
    "${as_root[@]}" apt-get update -qq
}

# A library configured and installed into the prefix with emcmake; a stamp marks it done.
build_library() {
    local name=$1 dir=$2
    shift 2
    [ -e "$prefix/.$name-built" ] && return 0
    echo "web.sh: building $name for the browser" >&2
    rm -rf "$cache/build/$name"
    emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
    cmake --build "$cache/build/$name" -j "$jobs"
    cmake --install "$cache/build/$name"
    touch "$prefix/.$name-built"
}

if [ ! -e "$prefix/.SDL2-built" ] || [ ! -e "$prefix/.SDL2_mixer-built" ] || [ ! -e "$prefix/.Bullet-built" ]; then
    compgen -G "$cache/src/libsdl2-2.26.5*/" >/dev/null || fetch_sources
    build_library SDL2 "$(echo "$cache"/src/libsdl2-2.26.5*/)" \
        -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
    build_library SDL2_mixer "$(echo "$cache"/src/libsdl2-mixer-2.6.2*/)" \
        -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
    build_library Bullet "$(echo "$cache"/src/bullet-3.24*/)" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
fi

# The header-only libraries come from Debian's -dev packages, linked in so the web build sees only
# their folders and not the rest of /usr/include.
mkdir -p "$prefix/include"
for dir in nlohmann glm fmt CLI stb; do
    ln -sfn "/usr/include/$dir" "$prefix/include/$dir"
done

cd "$root"
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DHOOPS_TESTS=OFF -DHOOPS_BENCH=OFF \
    -DHOOPS_WEB_PREFIX="$prefix"
cmake --build build/web --target hoops_site -j "$jobs"
echo "web.sh: the site is in $root/build/web/site" >&2

# The native game makes the reference files: the summary and saves of a headless bot run, and the frame
# at game time 1.5 s in a 540 x 1170 window. Then the site is served on a free port and checked.
if $test; then
    hoops_install_deps
    hoops_install_packages chromium imagemagick
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release --target hoops -j "$jobs"
    check=$root/build/web/test
    rm -rf "$check"
    mkdir -p "$check/run" "$check/shot"
    build/release/hoops --headless --autoplay --levels 5 --seed 7 --summary --data-dir "$check/run" \
        >"$check/summary.json"
    cp "$check/run/prefs.json" "$check/prefs.json"
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1400x24" build/release/hoops --window 540x1170 \
        --screenshot "$check/frame.png" --at 1.5 --data-dir "$check/shot"
    python3 -u -m http.server --bind 127.0.0.1 --directory "$root/build/web/site" 0 >"$check/server.log" 2>&1 &
    server=$!
    trap 'kill "$server" 2>/dev/null || true' EXIT
    port=
    for _ in $(seq 100); do
        port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\).*/\1/p' "$check/server.log")
        [ -n "$port" ] && break
        sleep 0.1
    done
    if [ -z "$port" ]; then
        echo "web.sh: the file server did not start:" >&2
        cat "$check/server.log" >&2
        exit 1
    fi
    status=0
    # The download stays within its budget: the wasm at most 3.5 MB (1.2 MB gzipped), the data 300 KB.
    site=$root/build/web/site
    for limit in "hoops.wasm raw 3500000" "hoops.wasm gzip 1200000" "hoops.data raw 300000"; do
        read -r file how most <<<"$limit"
        if [ "$how" = gzip ]; then size=$(gzip -9c "$site/$file" | wc -c); else size=$(stat -c %s "$site/$file"); fi
        if [ "$size" -le "$most" ]; then
            echo "web test: PASS $file is $size bytes ($how), at most $most"
        else
            echo "web test: FAIL $file is $size bytes ($how), more than $most"
            status=1
        fi
    done
    node web/test.mjs "http://127.0.0.1:$port/" "$(command -v chromium)" "$check" "$check" || status=1
    [ "$status" -eq 0 ] && echo "web.sh: the browser test passed" >&2 || echo "web.sh: the browser test failed ($check)" >&2
    exit "$status"
fi

if $serve; then
    port=${PORT:-8080}
    echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C stops)" >&2
    exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web/site" "$port"
fi
