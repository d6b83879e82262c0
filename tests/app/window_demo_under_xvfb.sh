#!/usr/bin/env bash
# Starts the real window build of the game under a virtual X server, taps the demo's
# button with an input script and checks in its screenshots that the burst appeared.
set -euo pipefail
KESTRO="$1"
SOURCE_DIR="$2"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

cat > "$OUT/tap.input" <<'SCRIPT'
# the blue button at the bottom right
1.0 click Canvas/PlayButton
SCRIPT

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$KESTRO" --scene Demo --seconds 2.2 --no-sound --data-dir "$OUT/data" \
  --asset-root "$SOURCE_DIR/assets" --input "$OUT/tap.input" \
  --screenshot-at "0.5:$OUT/before.png" --screenshot-at "1.4:$OUT/after.png" --log-level warning

for f in before after; do
  [ -s "$OUT/$f.png" ] || { echo "no $f.png was written"; exit 1; }
done
# The burst plays around the star, top left: that region must change after the tap.
diff=$(python3 "$SOURCE_DIR/tests/app/png_probe.py" "$OUT/before.png" "$OUT/after.png" 140 100 340 300)
echo "star region changed by $diff"
python3 -c "import sys; sys.exit(0 if float('$diff') > 2.0 else 1)" || {
  echo "the tap on the button did not start the burst"; exit 1; }
