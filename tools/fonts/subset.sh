#!/bin/sh
# Cuts the Debian fonts down to the characters PopBoard draws and writes them, with their licences,
# into content/fonts/. Re-run after changing content/Localization.xml or engine/ui/IconGlyphs.h.
#
#   Comfortaa Regular/Bold  <- Latin and Cyrillic texts (EN, RU, DE, PT) plus the ASCII, Latin-1
#                              and Cyrillic ranges that code-built texts (numbers, names) may use
#   WQY MicroHei            <- Chinese and Japanese texts (CN, JP), every character of the other
#                              texts that Comfortaa lacks, and U+FFFD for missing glyphs
#   Material icons          <- the code points named in engine/ui/IconGlyphs.h
#
# Needs fonttools (pyftsubset), fonts-comfortaa, fonts-wqy-microhei and
# fonts-material-design-icons-iconfont.
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/content/fonts"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

COMFORTAA_DIR=/usr/share/fonts/truetype/comfortaa
WQY=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
ICONS=/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
PYTHON=/usr/bin/python3

mkdir -p "$OUT"

# Splits the texts into the two character sets, as unicode lists pyftsubset takes.
"$PYTHON" - "$ROOT/content/Localization.xml" "$COMFORTAA_DIR/Comfortaa-Regular.ttf" "$WORK" <<'EOF'
import sys
import xml.etree.ElementTree as ET
from fontTools.ttLib import TTFont

xml_path, comfortaa_path, work = sys.argv[1:4]
latin_langs = {"EN", "RU", "DE", "PT"}
cjk_langs = {"CN", "JP"}

latin, cjk = set(), set()
for element in ET.parse(xml_path).getroot():
    for lang, text in element.attrib.items():
        target = cjk if lang in cjk_langs else latin if lang in latin_langs else None
        if target is None:
            continue
        target.update(ord(c) for c in text if c not in "\r\n\t")

# Code-built texts: digits, short numbers ("1.23K"), nick names, symbols.
latin.update(range(0x20, 0x7F))
latin.update(range(0xA0, 0x100))
latin.update(range(0x400, 0x460))
latin.update([0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC, 0x2116])

comfortaa = TTFont(comfortaa_path).getBestCmap()
missing_in_display = {c for c in latin if c not in comfortaa}
cjk |= missing_in_display
cjk.add(0xFFFD)
cjk.update(range(0x3000, 0x3004))  # ideographic space and punctuation around CJK text

def write(name, points):
    with open(f"{work}/{name}", "w") as f:
        f.write(",".join(f"U+{p:04X}" for p in sorted(points)))

write("latin.txt", {c for c in latin if c in comfortaa})
write("cjk.txt", cjk)
print(f"display face: {len(latin) - len(missing_in_display)} characters, CJK face: {len(cjk)} characters")
EOF

# The icon code points, read from the table the engine uses.
grep -o '0x[0-9A-Fa-f]\{4,5\}}' "$ROOT/engine/ui/IconGlyphs.h" | tr -d '}' | sed 's/^0x/U+/' | paste -sd, - >"$WORK/icons.txt"

COMMON="--layout-features=kern,liga --name-IDs=* --name-languages=* --notdef-outline --no-hinting --desubroutinize"

pyftsubset "$COMFORTAA_DIR/Comfortaa-Regular.ttf" --unicodes-file="$WORK/latin.txt" $COMMON \
    --output-file="$OUT/Comfortaa-Regular.ttf"
pyftsubset "$COMFORTAA_DIR/Comfortaa-Bold.ttf" --unicodes-file="$WORK/latin.txt" $COMMON \
    --output-file="$OUT/Comfortaa-Bold.ttf"
pyftsubset "$WQY" --font-number=0 --unicodes-file="$WORK/cjk.txt" $COMMON \
    --output-file="$OUT/WqyMicroHei.ttf"
pyftsubset "$ICONS" --unicodes-file="$WORK/icons.txt" $COMMON \
    --output-file="$OUT/MaterialIcons-Regular.ttf"

# Licences beside the fonts.
zcat /usr/share/doc/fonts-comfortaa/OFL.txt.gz >"$OUT/Comfortaa-OFL.txt"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$OUT/WqyMicroHei-copyright.txt"
cp /usr/share/doc/fonts-material-design-icons-iconfont/copyright "$OUT/MaterialIcons-copyright.txt"
cp /usr/share/common-licenses/Apache-2.0 "$OUT/Apache-2.0.txt"

ls -l "$OUT"
