#!/usr/bin/env bash
# Writes content/fonts/HoopsSans-Bold.ttf, the game's font: DejaVu Sans Bold (fonts-dejavu-core) cut to
# the characters the text atlas draws (printable ASCII and Latin-1) with their kerning, and renamed, as
# the Bitstream Vera terms ask of a modified copy. The game ships the result; run this only to make it
# again (for example from a newer font package).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
hoops_install_packages fonts-dejavu-core python3-fonttools

out=$root/content/fonts/HoopsSans-Bold.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's Python, which has the font tools (a python3 earlier on PATH may not).
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    --unicodes=U+0020-007E,U+00A0-00FF --layout-features=kern --no-hinting --desubroutinize \
    --name-IDs='*' --output-file="$work/cut.ttf"
/usr/bin/python3 - "$work/cut.ttf" "$out" <<'PYTHON'
import sys
from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
names = {1: "Hoops Sans", 2: "Bold", 3: "Hoops Sans Bold", 4: "Hoops Sans Bold", 6: "HoopsSans-Bold",
         16: "Hoops Sans", 17: "Bold"}
for record in font["name"].names:
    if record.nameID in names:
        record.string = names[record.nameID]
font.save(sys.argv[2])
PYTHON
cp /usr/share/doc/fonts-dejavu-core/copyright "$root/content/fonts/LICENSE"
echo "font.sh: wrote $out ($(stat -c %s "$out") bytes)" >&2
