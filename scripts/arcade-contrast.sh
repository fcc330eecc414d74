#!/usr/bin/env bash
# How far apart a lit target and a decoy look without colour: the luminance contrast of the two
# in a rendered frame of an arcade level in play (the GL renderer under a virtual X display).
# For each seed (each draws its own board type) the game is played to the first round, the frame
# is photographed and the `bubbles` console command tells where each target and decoy lies. Each
# bubble's luminance is the mean WCAG relative luminance of the pixels of a small patch at the top
# of its dome (the ring around a target lies outside the patch, so the figure is the bubble's own);
# the contrast is (L1 + 0.05) / (L2 + 0.05) of the darkest target against the lightest decoy of
# the frame, the worst pair a player can meet on that board. "ringContrast" takes the brightest
# tenth of a patch as wide as a target and its ring (the ring's pixels) in place of its body.
#   scripts/arcade-contrast.sh [SEEDS]   (default 6 seeds: 1..SEEDS)
# Prints one JSON line per seed and a summary line {"boards", "minContrast", "meanContrast",
# "minRingContrast"}; the
# frames (and their greyscale copies) stay in build/contrast/. Needs xvfb-run and ImageMagick's
# convert. Uses build/release/popboard (built first unless POPBOARD_SKIP_BUILD=1) or POPBOARD_GAME.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seeds="${1:-6}"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
out="$ROOT/build/contrast"
if [[ "${POPBOARD_SKIP_BUILD:-0}" != 1 && -z "${POPBOARD_GAME:-}" ]]; then
  build_preset release popboard
fi
for tool in xvfb-run convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "arcade-contrast: $tool not found" >&2; exit 1; }
done
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

cat >"$data/play.txt" <<'EOF'
wait 4
tap ScreenMenuArcadeMode/playButton
wait 1
bubbles
screenshot frame.png
EOF

for ((seed = 1; seed <= seeds; ++seed)); do
  mkdir -p "$data/$seed"
  (cd "$data/$seed" && xvfb-run -a -s '-screen 0 1280x1024x24' "$game" --headless --render --size 450x800 --scene game_arcade \
    --script "$data/play.txt" --data-dir "$data/$seed/save" --seed "$seed" >answers.txt 2>/dev/null)
  cp "$data/$seed/frame.png" "$out/arcade-$seed.png"
  convert "$out/arcade-$seed.png" -colorspace Gray "$out/arcade-$seed-grey.png"
  python3 - "$data/$seed/answers.txt" "$out/arcade-$seed.png" "$seed" <<'PY'
import json, subprocess, sys
answers, frame, seed = sys.argv[1], sys.argv[2], sys.argv[3]
bubbles = next(json.loads(l)["bubbles"] for l in open(answers) if l.startswith('{"bubbles"'))
width = int(subprocess.run(["identify", "-format", "%w", frame], capture_output=True, text=True, check=True).stdout)
scale = width / 720.0  # canvas units to pixels (the canvas is 720 wide on a 9:16 window)
def linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
def luminances(x, y, half):
    px, py = int(x * scale) - half, int(y * scale) - half
    text = subprocess.run(["convert", frame, "-crop", f"{2 * half + 1}x{2 * half + 1}+{px}+{py}", "+repage", "-depth", "8", "txt:-"],
                          capture_output=True, text=True, check=True).stdout
    values = []
    for line in text.splitlines()[1:]:
        rgb = line.split("(")[1].split(")")[0].split(",")[:3]
        r, g, b = (linear(float(v)) for v in rgb)
        values.append(0.2126 * r + 0.7152 * g + 0.0722 * b)
    return values
def luminance(x, y):
    values = luminances(x, y, 4)
    return sum(values) / len(values)
def ring(x, y):
    # The brightest tenth of a patch as wide as the bubble and its ring: the ring's pixels.
    values = sorted(luminances(x, y, 14))
    top = values[len(values) * 9 // 10:]
    return sum(top) / len(top)
raised = [b for b in bubbles if b["canPop"] and b["onCanvas"]]
targets = [luminance(b["x"], b["y"]) for b in raised if b["isSuccess"]]
decoys = [luminance(b["x"], b["y"]) for b in raised if not b["isSuccess"]]
rings = [ring(b["x"], b["y"]) for b in raised if b["isSuccess"]]
if not targets or not decoys:
    sys.exit(f"arcade-contrast: seed {seed}: the frame shows {len(targets)} targets and {len(decoys)} decoys")
board = bubbles[0]["path"].split("/")[1]
contrast = (min(targets) + 0.05) / (max(decoys) + 0.05)
print(json.dumps({"seed": int(seed), "board": board, "targets": len(targets), "decoys": len(decoys), "darkestTarget": round(min(targets), 3),
                  "lightestDecoy": round(max(decoys), 3), "contrast": round(contrast, 2),
                  "ringContrast": round((min(rings) + 0.05) / (max(decoys) + 0.05), 2)}))
PY
done | tee "$out/contrast.jsonl"
python3 - "$out/contrast.jsonl" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
print(json.dumps({"boards": sorted({r["board"] for r in rows}), "minContrast": min(r["contrast"] for r in rows),
                  "meanContrast": round(sum(r["contrast"] for r in rows) / len(rows), 2),
                  "minRingContrast": min(r["ringContrast"] for r in rows)}))
PY
