#!/usr/bin/env bash
# Photographs the daily quests and the shop into docs/screenshots/progression/:
#   desktop-quests-popup-first.png   a new player's first daily quests, before the first menu
#   desktop-quests-menu.png          the menu with the avatar and the daily-quest button
#   desktop-quests-shop-wallpapers.png, -shop-locked.png (a score-locked wallpaper's reason),
#   -shop-avatars.png                the shop's two tabs
#   desktop-quests-menu-badge.png, -popup.png   a completed quest: the badge, the collect buttons
#   desktop-quests-new-skin.png      the third completed quest's avatar
#   desktop-quests-roulette.png, -roulette-won.png  the roulette mid-spin and its won wallpaper
#   web-quests-*.png                 the same on the page (tests/web/QuestsAndShop.test.mjs takes
#                                    them into build/screenshots/), when it has run
# The console scripts are scripts/screenshots/quests-first.txt and quests-later.txt; between them
# the save gets 2000 coins, a completed quest and two quests completed before it.
# Uses build/release/popboard (POPBOARD_GAME for another).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
shots="$ROOT/build/screenshots/quests"
docs="$ROOT/docs/screenshots/progression"
mkdir -p "$shots" "$docs"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

run() {  # run SCRIPT NOW
  (cd "$shots" && xvfb-run -a -s '-screen 0 1280x1024x24' "$game" --headless --render --null-audio \
    --script "$1" --data-dir "$data/profile" --seed 7 --now "$2") |
    { grep -v '"ok":true' | grep -v 'is covered by' || true; }
}

echo "quests-shots: desktop"
run "$ROOT/scripts/screenshots/quests-first.txt" 2024-05-01T10:00:00
python3 - "$data/profile/MainProfile.json" <<'PY'
import base64, json, sys
path = sys.argv[1]
save = json.loads(base64.b64decode(open(path).read()))
player = save["PlayerData"]
player["Money"] = 2000
quests = player["DailyQuestData"]
first = quests["DailyQuestDataset"][0]
first["_currentProgress"], first["_isComplete"] = first["_needProgress"], True
quests["DailyQuestDataset"][1]["_currentProgress"] = 1
quests["CountCompleteForUnlock"] = 3
open(path, "w").write(base64.b64encode(json.dumps(save, separators=(",", ":")).encode()).decode())
PY
rm -f "$data/profile/MainProfile.json.bak"
run "$ROOT/scripts/screenshots/quests-later.txt" 2024-05-01T11:00:00
cp "$shots"/desktop-quests-*.png "$docs/"
for shot in "$ROOT"/build/screenshots/web-quests-*.png; do
  [[ -e "$shot" ]] && cp "$shot" "$docs/"
done
echo "quests-shots: written to $docs"
