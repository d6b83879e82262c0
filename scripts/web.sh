#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds the web version of the game into
# build-web/ and serves it on this machine alone (127.0.0.1), printing the address.
#
#   scripts/web.sh              build and serve on http://127.0.0.1:8080/
#   scripts/web.sh --lan        serve on the local network too, for a phone on the same Wi-Fi
#   scripts/web.sh --port N     another port
#   scripts/web.sh --build-only build, do not serve
set -euo pipefail
cd "$(dirname "$0")/.."

lan=0
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) lan=1 ;;
    --port) port="$2"; shift ;;
    --build-only) serve=0 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "scripts/web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh
scripts/install-web-deps.sh
scripts/web-libs.sh
scripts/web-build.sh

if [ "$serve" -eq 0 ]; then exit 0; fi
if [ "$lan" -eq 1 ]; then
  exec python3 tools/web/serve.py build-web/game/site --host 0.0.0.0 --port "$port"
fi
exec python3 tools/web/serve.py build-web/game/site --host 127.0.0.1 --port "$port"
