#!/usr/bin/env bash
# Photographs the wallpapers and the avatars into docs/screenshots/progression/:
#   desktop-wallpaper-<N>.png   wallpaper N behind the live first board (GL renderer under a
#                               virtual X display, console script scripts/screenshots/progression.txt)
#   desktop-wallpapers.png      the nine side by side (one contact sheet)
#   desktop-menu-avatar.png     the menu on level 2 with the avatar beside the board (and -2: another
#                               avatar on the aurora)
#   desktop-avatars.png         the twelve avatars as the menu's portrait shows them
#   shop-pictures.png           the shop's still pictures: the nine wallpaper previews and icons, the
#                               twelve avatar icons (the console's `pictures` command)
#   desktop-16x9-wallpaper-<N>.png, desktop-9x21-wallpaper-<N>.png  wide and tall windows, edge to edge
#   web-wallpaper-<N>.png, web-wallpapers.png, web-progression-menu.png  the web page in headless
#                               Chromium (tests/web/Progression.test.mjs takes them), when it has run
# Uses build/release/popboard (POPBOARD_GAME for another) and ImageMagick's montage.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
shots="$ROOT/build/screenshots/progression"
docs="$ROOT/docs/screenshots/progression"
script="$ROOT/scripts/screenshots/progression.txt"
mkdir -p "$shots" "$docs"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

run() {  # run NAME SIZE SCRIPT: the console script drawn at SIZE pixels (the canvas takes its shape)
  (cd "$shots" && xvfb-run -a -s '-screen 0 2400x2400x24' "$game" --headless --render --size "$2" \
    --script "$3" --data-dir "$data/$1" --seed 7 --now 2024-05-01T10:00:00) |
    { grep -v '"ok":true' | grep -v 'is covered by' || true; }
}

echo "progression-shots: desktop"
run phone 720x1280 "$script"
# The avatars: the menu's portrait (its centre 76 units in from the right, 186 above the middle)
# at twice the canvas's scale, once per avatar.
{
  sed -n '/^tap ScreenWin/q;p' "$script" | grep -v -e '^screenshot' -e '^wallpaper' -e '^frames 120'
  echo "tap ScreenWin/nextLevelButton"
  echo "wait 5"
  echo "tap PopupDailyQuest/closeButton"
  echo "wait 1.5"
  for n in $(seq 1 12); do printf 'avatar %d\nwait 0.4\nscreenshot avatar-%02d.png\n' "$n" "$n"; done
} >"$data/avatars.txt"
run avatars 1440x2560 "$data/avatars.txt"
for n in $(seq -w 1 12); do
  convert "$shots/avatar-$n.png" -crop 260x260+1158+778 +repage "$shots/avatar-crop-$n.png"
done
montage "$shots"/avatar-crop-*.png -tile 6x2 -geometry 180x180+5+5 -background '#f6e8ef' -depth 8 "$docs/desktop-avatars.png"
# Wide and tall windows.
for shape in 16x9:1280x720 9x21:540x1260; do
  name="${shape%%:*}" size="${shape##*:}"
  printf 'frames 40\ntap PolicyView/okButton\nwait 4\nwallpaper 5\nframes 120\nscreenshot desktop-%s-wallpaper-5.png\nwallpaper 8\nframes 120\nscreenshot desktop-%s-wallpaper-8.png\n' \
    "$name" "$name" >"$data/$name.txt"
  run "$name" "$size" "$data/$name.txt"
done

mkdir -p "$shots/pictures"
printf 'frames 10\npictures %s\n' "$shots/pictures" | "$game" --headless --data-dir "$data/pictures" >/dev/null
(cd "$shots/pictures" &&
  montage wallpaper-big-icon-{1..9}.png -tile 9x1 -geometry 180x320+5+5 -background '#f6e8ef' -depth 8 ../row-big.png &&
  montage wallpaper-icon-{1..9}.png -tile 9x1 -geometry 180x180+5+5 -background '#f6e8ef' -depth 8 ../row-icons.png &&
  montage avatar-icon-{1..12}.png -tile 12x1 -geometry 125x125+5+5 -background '#f6e8ef' -depth 8 ../row-avatars.png)
convert "$shots/row-big.png" "$shots/row-icons.png" "$shots/row-avatars.png" -background '#f6e8ef' -gravity center -append \
  -depth 8 "$docs/shop-pictures.png"
cp "$shots"/desktop-*.png "$docs/"
# The phone shots at the size of the other docs' pictures (450x800).
mogrify -resize 450x800 "$docs"/desktop-wallpaper-[1-9].png "$docs"/desktop-menu-avatar*.png "$docs"/desktop-9x21-*.png
mogrify -resize 800x450 "$docs"/desktop-16x9-*.png
montage "$docs"/desktop-wallpaper-[1-9].png -tile 9x1 -geometry 270x480+5+5 -background '#f6e8ef' -depth 8 "$docs/desktop-wallpapers.png"
web="$ROOT/build/screenshots"
if [[ -f "$web/web-wallpaper-9.png" ]]; then
  cp "$web"/web-wallpaper-*.png "$web/web-progression-menu.png" "$docs/"
  montage "$docs"/web-wallpaper-[1-9].png -tile 9x1 -geometry 270x480+5+5 -background '#f6e8ef' -depth 8 "$docs/web-wallpapers.png"
else
  echo "progression-shots: no web shots (run tests/web/run.mjs first)"
fi
echo "progression-shots: $(ls "$docs" | wc -l) pictures in $docs"
