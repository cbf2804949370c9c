#!/usr/bin/env bash
# Writes screenshots of a trail world in play at 1280 x 720, without a display
# (SDL's offscreen driver and Mesa's software renderer):
#   FOLDER/juego-entrada.png  a small hand-made world from its entrance, with
#                             avatí, a honeycomb, a sprout, a fallen branch, a
#                             flag and a termite mound raised ahead in view;
#   FOLDER/juego-rayo.png     the same a few frames after a lightning strike.
#   tools/capturas-juego.sh FOLDER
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
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/datos/senderos/datos" "$tmp/datos/rivera/datos" "$tmp/user"
# World 1 as a short walled lane running south from the entrance.
cat > "$tmp/datos/senderos/datos/senderos.json" <<'JSON'
{"mundos": [{"mundo": 1, "espina": 10, "entrada": [3, 2], "arena": [2, 9, 4, 11], "filas": [
  "#######",
  "##...##",
  "##.E.##",
  "##C.o##",
  "##?o!##",
  "###r###",
  "###.###",
  "###.###",
  "##...##",
  "##...##",
  "##...##",
  "##...##",
  "#######"]}]}
JSON
echo "60 press rayo" > "$tmp/rayo.txt"
echo "61 release rayo" >> "$tmp/rayo.txt"
common=(--data-dir "$tmp/datos" --user-dir "$tmp/user" --screen prueba/sendero --world 1
        --frames 66 --dt 0.0166667 --window-size 1280x720 --stats)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
build/velandro "${common[@]}" --screenshot "$out/juego-entrada.png" | tail -n 1 | sed "s/^/entrance: /"
build/velandro "${common[@]}" --input-script "$tmp/rayo.txt" --screenshot "$out/juego-rayo.png" | tail -n 1 | sed "s/^/lightning: /"
echo "Screenshots in $out"
