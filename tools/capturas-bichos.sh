#!/usr/bin/env bash
# Writes screenshots of trail critters awake and coming at Velandro, mid-play,
# at 1280 x 720: FOLDER/bichos-N.png for worlds 1, 3 and 7 (or those given).
# The screen prueba/bichos puts him back three cells of the path short of
# the world's first critter on the path; the picture is taken 1.8 s later.
# Runs without a display (SDL's offscreen driver and Mesa's software renderer).
#   tools/capturas-bichos.sh FOLDER [WORLD...]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 FOLDER [WORLD...]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
out="$1"
shift
mundos=("$@")
[ ${#mundos[@]} -gt 0 ] || mundos=(1 3 7)
mkdir -p "$out"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
for n in "${mundos[@]}"; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --screen prueba/bichos --world "$n" \
    --frames 110 --dt 0.0166667 --window-size 1280x720 --user-dir "$user" \
    --screenshot "$out/bichos-$n.png" --stats | tail -n 1 | sed "s/^/world $n: /"
done
echo "Screenshots in $out"
