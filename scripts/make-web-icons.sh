#!/usr/bin/env bash
# Draws the web page's icons (app/web/icons/*.png) with ImageMagick: a cream board of nine glossy
# bubbles in the game's colours (red, orange, yellow, green, blue, purple), one of them pressed
# into a dimple, on the page's pink. The PNGs are committed; run this again after changing the
# drawing:  scripts/make-web-icons.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/app/web/icons"
command -v convert >/dev/null || { echo "make-web-icons: ImageMagick's convert is missing (scripts/setup.sh installs it)" >&2; exit 1; }
mkdir -p "$OUT"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One bubble at (cx, cy) of radius r: a soft shadow, a darker lower rim, the body and a highlight.
# Each appends its drawing commands to the array `commands`.
bubble() {
  local cx=$1 cy=$2 r=$3 body=$4 rim=$5
  local hx=$((cx - r * 36 / 100))
  local hy=$((cy - r * 42 / 100))
  local hr=$((r * 26 / 100))
  commands+=(-fill "rgba(120,60,90,0.22)" -draw "circle $cx,$((cy + r / 6)) $cx,$((cy + r / 6 + r))")
  commands+=(-fill "$rim" -draw "circle $cx,$cy $cx,$((cy + r))")
  commands+=(-fill "$body" -draw "circle $cx,$((cy - r / 12)) $cx,$((cy - r / 12 + r * 88 / 100))")
  commands+=(-fill "rgba(255,255,255,0.75)" -draw "ellipse $hx,$hy $hr,$((hr * 7 / 10)) 0,360")
}

# A pressed bubble: a dimple, darker in its upper half, with a lit lower rim.
dimple() {
  local cx=$1 cy=$2 r=$3 body=$4 rim=$5
  commands+=(-fill "$rim" -draw "circle $cx,$cy $cx,$((cy + r))")
  commands+=(-fill "$body" -draw "circle $cx,$((cy - r / 10)) $cx,$((cy - r / 10 + r * 82 / 100))")
  commands+=(-fill "rgba(255,255,255,0.45)" -draw "ellipse $cx,$((cy + r * 60 / 100)) $((r * 55 / 100)),$((r * 16 / 100)) 0,360")
}

# Everything on a 1024 canvas; `inset` leaves the margin a maskable icon needs (its safe zone is
# the centred circle of 80 % of the width).
draw() {
  local file=$1 inset=$2 corner=$3
  local board0=$((120 + inset)) board1=$((904 - inset))
  local step=$(((board1 - board0) / 3))
  local r=$((step * 40 / 100))
  commands=(-fill "rgba(150,70,110,0.25)" -draw "roundrectangle $board0,$((board0 + 24)) $board1,$((board1 + 24)) $corner,$corner")
  commands+=(-fill "#fff6d6" -draw "roundrectangle $board0,$board0 $board1,$board1 $corner,$corner")
  local colours=("#f0455f:#c62f49" "#ff8a3d:#d86a24" "#ffd23f:#d9a915"
                 "#4cc76a:#2f9e4c" "#ff8a3d:#d86a24" "#4aa8f0:#2b7fc4"
                 "#9b6cf0:#7449c6" "#f0455f:#c62f49" "#ffd23f:#d9a915")
  local i=0 row col
  for row in 0 1 2; do
    for col in 0 1 2; do
      local cx=$((board0 + step / 2 + col * step))
      local cy=$((board0 + step / 2 + row * step))
      local body=${colours[$i]%%:*}
      local rim=${colours[$i]##*:}
      if ((i == 4)); then dimple $cx $cy $r "$rim" "$body"; else bubble $cx $cy $r "$body" "$rim"; fi
      i=$((i + 1))
    done
  done
  convert -size 1024x1024 "xc:#f5c7db" "${commands[@]}" "$work/$file"
}

draw any.png 0 150
draw maskable.png 110 110
convert "$work/any.png" -resize 512x512 "$OUT/icon-512.png"
convert "$work/any.png" -resize 192x192 "$OUT/icon-192.png"
convert "$work/any.png" -resize 180x180 "$OUT/apple-touch-icon.png"
convert "$work/any.png" -resize 32x32 "$OUT/favicon-32.png"
convert "$work/maskable.png" -resize 512x512 "$OUT/icon-maskable-512.png"
# Small, stable files: a palette of 64 colours (flat shapes need no more; every icon is part of
# the page's first download) and no time stamps, so a second run changes nothing.
for png in "$OUT"/*.png; do mogrify -strip -dither None -colors 64 -define png:exclude-chunks=date,time -define png:compression-level=9 "PNG8:$png"; done
echo "make-web-icons: wrote $(ls "$OUT" | tr '\n' ' ')"
