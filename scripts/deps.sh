#!/usr/bin/env bash
# The Debian packages that building, running and testing need. Sourced by the other scripts, which
# call hoops_install_deps (and hoops_install_packages for the extra lists below); run directly, it
# installs the build packages, and with --format, --fuzz or --libcxx those lists too. Only missing
# packages are installed, so a machine that has them all needs neither the network nor root.
set -euo pipefail

hoops_packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev
    nlohmann-json3-dev libfmt-dev libstb-dev fonts-dejavu-core libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri
)

# The formatter is pinned: another version formats some lines differently.
hoops_format_packages=(clang-format-14)

# libFuzzer. The oldest clang that compiles the tree is 16 (a structured binding captured by a
# lambda); its runtime libraries, libFuzzer and the sanitizers, are a package of their own, and its
# llvm-symbolizer puts names and lines in the stacks of a finding.
hoops_fuzz_packages=(clang-16 libclang-rt-16-dev llvm-16)

# A clang and libc++ build (scripts/test.sh --libcxx): the fuzz stage's clang, its libc++, and the
# GoogleTest sources to build against it.
hoops_libcxx_packages=(clang-16 libc++-16-dev libc++abi-16-dev googletest)

hoops_install_packages() {
    local missing=() package status
    for package in "$@"; do
        # A removed package can still be known to dpkg with its configuration files: check the state.
        status=$(dpkg -s "$package" 2>/dev/null || true)
        grep -q '^Status: install ok installed$' <<<"$status" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "deps.sh: missing packages and no sudo to install them as root: ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "deps.sh: installing ${missing[*]}" >&2
    # Progress goes to stderr: the callers keep stdout for the program's own output.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >&2
}

hoops_install_deps() {
    hoops_install_packages "${hoops_packages[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    wanted=("${hoops_packages[@]}")
    for option in "$@"; do
        case "$option" in
            --format) wanted+=("${hoops_format_packages[@]}") ;;
            --fuzz) wanted+=("${hoops_fuzz_packages[@]}") ;;
            --libcxx) wanted+=("${hoops_libcxx_packages[@]}") ;;
            *)
                echo "usage: scripts/deps.sh [--format] [--fuzz] [--libcxx]" >&2
                exit 2
                ;;
        esac
    done
    hoops_install_packages "${wanted[@]}"
fi
