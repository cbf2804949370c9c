#!/usr/bin/env bash
# Screenshots of the riverbank's creatures at 1280 x 720, without a display
# (SDL's offscreen driver and Mesa's software renderer), and what the most
# crowded level costs with every critter awake:
#   FOLDER/bichos-N-F.png   every critter of level N (1, 4, 7) woken around
#                           the player (prueba/rivera-bichos), at frames 100
#                           and 200: walkers, chargers and stalkers facing
#                           both ways, hoppers and fliers about;
#   FOLDER/jefe-N.png       the boss of level N (1, 5, 8) fighting: the Teju
#                           Jagua's fireballs, the Kurupi's lasso, the Tau's
#                           dark shots (prueba/rivera-jefe);
#   FOLDER/final-F.png      world 8's end (prueba/rivera-final): the moon
#                           coming down over Kerana, then the closing words;
# and one line of frame statistics per level with every critter awake,
# headless (the game's update and the draw lists, no rasterizing).
#   tools/capturas-criaturas.sh FOLDER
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
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
comun=(--dt 0.0166667 --window-size 1280x720 --seed 7)
for n in 1 4 7; do
  for f in 100 200; do
    rm -rf "$user"/*
    build/velandro --screen prueba/rivera-bichos --world "$n" --frames "$f" "${comun[@]}" --user-dir "$user" \
      --screenshot "$out/bichos-$n-$f.png" >/dev/null
  done
done
for n in 1 5 8; do
  rm -rf "$user"/*
  build/velandro --screen prueba/rivera-jefe --world "$n" --frames 125 "${comun[@]}" --user-dir "$user" \
    --screenshot "$out/jefe-$n.png" >/dev/null
done
for f in 480 640; do
  rm -rf "$user"/*
  build/velandro --screen prueba/rivera-final --world 8 --frames "$f" "${comun[@]}" --user-dir "$user" \
    --screenshot "$out/final-$f.png" >/dev/null
done
for n in 1 2 3 4 5 6 7 8; do
  rm -rf "$user"/*
  build/velandro --headless --screen prueba/rivera-bichos --world "$n" --frames 600 --user-dir "$user" --stats |
    grep -E '^Prueba|^\{' | tr '\n' ' ' | sed "s/^/world $n: /"
  echo
done
echo "Screenshots in $out"
