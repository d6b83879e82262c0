#!/usr/bin/env bash
# Plays the same headless journey from the assets folder and from the asset pack, and
# checks that both give the same scene dumps and screenshots, byte for byte.
set -euo pipefail
KESTRO="$1"
SOURCE_DIR="$2"
PACK="$3"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

for from in folder pack; do
  root="$SOURCE_DIR/assets"
  [ "$from" = pack ] && root="$PACK"
  mkdir -p "$OUT/$from"
  "$KESTRO" --headless --seed 7 --seconds 26 --no-sound --data-dir "$OUT/$from/data" \
    --asset-root "$root" --input "$SOURCE_DIR/tools/app/journey.input" \
    --dump-at "10.5:$OUT/$from/menu.json" --dump-at "25.5:$OUT/$from/late.json" \
    --screenshot-at "10.5:$OUT/$from/menu.png" --screenshot-at "14.5:$OUT/$from/late.png" \
    --log-level warning > "$OUT/$from/log.txt" 2>&1
done
for f in menu.json late.json menu.png late.png; do
  cmp "$OUT/folder/$f" "$OUT/pack/$f" || { echo "$f differs between the folder and the pack"; exit 1; }
done
diff "$OUT/folder/log.txt" "$OUT/pack/log.txt" || {
  echo "the run from the pack logged other warnings or errors than the run from the folder"; exit 1; }
echo "the folder and the pack played alike"
