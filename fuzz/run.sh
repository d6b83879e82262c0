#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan) and runs each for a bounded time:
#   fuzz/run.sh                 every target for 30 s
#   fuzz/run.sh 600 scene_file  one target for ten minutes
# A crash stops the run with its input saved under build-fuzz/crashes/<target>/ and a
# non-zero exit. New inputs the fuzzer finds stay in build-fuzz/corpus/<target>/ for the
# next run.
#
# A new reader gets fuzz/<name>_fuzz.cpp, fuzz/dict/<name>.dict and a line in SEEDS below
# naming the files it starts from.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-30}"
shift || true
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"

declare -A SEEDS=(
  [scene_file]="assets/scenes/*.json"
  [skeleton]="assets/skeletons/*/*.json assets/games/*/skeletons/*.json"
  [app_config]="assets/config.json"
  [settings]="fuzz/seeds/settings/*.json"
  [input_script]="tools/*/*.input fuzz/seeds/input_script/*"
  [xml_texts]="assets/Game/multilanguage-text.xml"
  [language_records]="assets/Game/multilanguage-strings.json assets/Game/multilanguage-sounds.json"
  [remote_config]="fuzz/seeds/remote_config/*.json"
  [analytics_lines]="fuzz/seeds/analytics_lines/*.jsonl"
  [paragraph_pieces]="assets/Game/privacy-policy-*.txt"
)

# FUZZ_QUICK_BUILD=1 (CI's short runs) compiles at -O1 with line tables only: about a quarter
# less compile time, the same checks and symbolized stacks, slower runs.
if [ "${FUZZ_QUICK_BUILD:-0}" = 1 ]; then
  build_type=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only"
    -DKESTRO_UNITY_BUILD=ON)
else
  build_type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja "${build_type[@]}" \
  -DKESTRO_FUZZ=ON -DKESTRO_BUILD_TESTS=OFF -DKESTRO_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_targets

# The scene dictionary also holds every registered component type and field name.
scene_dict="$BUILD_DIR/scene_file.dict"
{
  cat fuzz/dict/scene_file.dict
  grep -rhoE '(add<[A-Za-z0-9_:]+>|\.field)\("[A-Za-z0-9_]+"' engine game |
    sed -E 's/.*\("([A-Za-z0-9_]+)"/"\1"/' | sort -u
} >"$scene_dict"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for t in "${targets[@]}"; do
  corpus="$BUILD_DIR/corpus/$t"
  crashes="$BUILD_DIR/crashes/$t"
  seeds="$BUILD_DIR/seeds/$t"
  mkdir -p "$corpus" "$crashes" "$seeds"
  # shellcheck disable=SC2086  # the globs are meant to expand
  for s in ${SEEDS[$t]:-}; do [ -f "$s" ] && cp "$s" "$seeds/"; done
  dict="fuzz/dict/$t.dict"
  [ "$t" = scene_file ] && dict="$scene_dict"
  echo "== $t: $SECONDS_EACH s"
  if ! "$BUILD_DIR/fuzz/${t}_fuzz" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -dict="$dict" -artifact_prefix="$crashes/" -print_final_stats=1 \
      "$corpus" "$seeds" 2>"$BUILD_DIR/$t.log"; then
    tail -60 "$BUILD_DIR/$t.log"
    echo "FUZZ FAILURE in $t: the input is in $crashes/" >&2
    failed=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD_DIR/$t.log" | sed "s/^/   /"
  fi
done
exit $failed
