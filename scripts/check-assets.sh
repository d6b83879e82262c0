#!/usr/bin/env bash
# Remakes every generated asset from its program under tools/ and fails when the tree then
# differs from what is committed: art, scenes and sounds can never drift from their programs.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in espeak-ng sox; do
  if ! command -v "$tool" >/dev/null; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends espeak-ng sox
    break
  fi
done
python3 tools/make_all.py
# Anything the programs write (assets/, the web's text table) must be as committed.
if ! git diff --exit-code --stat || [ -n "$(git status --porcelain --untracked-files=all)" ]; then
  git status --short >&2
  echo "the tree differs from what tools/make_all.py makes: change the program, not the file," \
    "then rerun python3 tools/make_all.py and commit what it writes" >&2
  exit 1
fi
echo "the tree matches tools/make_all.py"
