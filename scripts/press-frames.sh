#!/usr/bin/env bash
# Photographs one press frame by frame in the desktop renderer (a hidden window under a virtual X
# display) and puts the frames side by side, cropped around the pressed bubble and enlarged 3x
# without smoothing so edges show as they are drawn:
#   scripts/press-frames.sh NAME     writes docs/screenshots/press-desktop-NAME.png
# The frames: the bubble raised, then 0, 1, 2, 3, 5, 8, 12, 24 and 54 frames after the press
# (scripts/screenshots/press-frames.txt). Uses build/release/popboard (POPBOARD_GAME for another
# build); needs xvfb-run and ImageMagick.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

name="${1:?usage: scripts/press-frames.sh NAME}"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
(cd "$shots" && xvfb-run -a -s '-screen 0 1024x768x24' "$game" --headless --render \
  --script "$ROOT/scripts/screenshots/press-frames.txt" --data-dir "$shots/data" --seed 7 \
  --now 2024-05-01T10:00:00 >/dev/null)
frames=(press-raised press-f00 press-f01 press-f02 press-f03 press-f05 press-f08 press-f12 press-f24 press-f54)
crops=()
for frame in "${frames[@]}"; do
  # Around bubble 5 of the first board in the 450x800 window.
  convert "$shots/$frame.png" -crop 140x100+210+355 +repage -filter point -resize 300% "$shots/crop-$frame.png"
  crops+=("$shots/crop-$frame.png")
done
mkdir -p "$ROOT/docs/screenshots"
montage "${crops[@]}" -tile 5x2 -geometry +4+4 -background '#444444' "$ROOT/docs/screenshots/press-desktop-$name.png"
echo "press-frames: docs/screenshots/press-desktop-$name.png"
