#!/usr/bin/env bash
# Checks every C++ file of the tree (tracked or new, not ignored) against .clang-format with
# clang-format 14, the pinned version; fails listing the files it would change.
# Fix one with: clang-format-14 -i FILE
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh
hoops_install_packages "${hoops_format_packages[@]}"

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    while IFS= read -r -d '' file; do
        [ -f "$file" ] && files+=("$file")
    done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
    while IFS= read -r -d '' file; do
        files+=("$file")
    done < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) \
        -print0)
fi
[ ${#files[@]} -gt 0 ] || {
    echo "format-check.sh: found no C++ files" >&2
    exit 1
}

unformatted=()
for file in "${files[@]}"; do
    clang-format-14 --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "format-check.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted (clang-format-14 -i FILE):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format-check.sh: all ${#files[@]} C++ files are formatted"
