#!/usr/bin/env bash
# The web test: builds the web version (reusing build-web/ and its library prefix), makes
# the native headless screenshots it is compared with, and plays the journey in Debian's
# chromium with puppeteer-core. A missing prerequisite fails the test with the reason.
#
#   tests/web/run_web_test.sh NATIVE_KESTRO
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build/game/kestro}"
out="${KESTRO_WEB_TEST_OUT:-build-web/test}"
fail() { echo "FAIL the web test cannot run: $*"; echo "0 passed, 1 failed"; exit 1; }

for tool in emcc node npm python3 /usr/bin/chromium; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: run scripts/install-web-deps.sh"
done
dpkg -L node-acorn >/dev/null 2>&1 || fail "node-acorn is missing: run scripts/install-web-deps.sh"
[ -x "$native" ] || fail "the native game $native is not built"
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm install --no-audit --no-fund >/dev/null 2>&1) ||
    fail "npm install of puppeteer-core failed in tests/web"
fi
scripts/web-libs.sh || fail "the web libraries did not build (scripts/web-libs.sh)"
scripts/web-build.sh >/dev/null || fail "the web build failed (scripts/web-build.sh)"

mkdir -p "$out/native"
"$native" --headless --seed 7 --screen 1280x720 --seconds 11 --no-sound \
  --data-dir "$out/native-data" \
  --screenshot-at "1.0:$out/native/intro.png" --screenshot-at "10.5:$out/native/menu.png" \
  >/dev/null 2>&1 || fail "the native headless run for the reference screenshots failed"
exec node tests/web/journey.js build-web/game/site "$out/native" "$out"
