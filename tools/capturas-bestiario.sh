#!/usr/bin/env bash
# Writes both bestiaries, every critter and boss of a mode standing in rows
# with its kind beneath it, at 1280 x 720: FOLDER/bestiario-sendero.png and
# FOLDER/bestiario-rivera.png (and bestiario-rivera-izquierda.png, facing
# left), with the draw counts of each.
# Runs without a display (SDL's offscreen driver and Mesa's software renderer).
#   tools/capturas-bestiario.sh FOLDER
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
out="$1"
mkdir -p "$out"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
for modo in sendero rivera; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --screen bestiario --mode "$modo" \
    --frames 3 --window-size 1280x720 --user-dir "$user" \
    --screenshot "$out/bestiario-$modo.png" --stats | tail -n 1 | sed "s/^/$modo: /"
done
# The riverbank creatures facing left, as play mirrors them.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --screen bestiario --mode rivera --facing left \
  --frames 3 --window-size 1280x720 --user-dir "$user" \
  --screenshot "$out/bestiario-rivera-izquierda.png" --stats | tail -n 1 | sed "s/^/rivera, facing left: /"
echo "Screenshots in $out"
