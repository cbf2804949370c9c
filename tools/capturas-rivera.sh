#!/usr/bin/env bash
# Writes screenshots of every riverbank level at 1280 x 720, with each run's
# frame statistics: near its entry and near its boss (FOLDER/rivera-N-entrada.png,
# rivera-N-jefe.png), and played from the entry: running and jumping with the
# HUD and what he picked up (rivera-N-juego.png), paused there (rivera-N-pausa.png),
# the same run on the touch buttons (rivera-N-tactil.png) and, after running off
# the level's left end three times, at game over (rivera-N-fin.png); N = 1 ... 8.
# Runs without a display (SDL's offscreen driver and Mesa's software renderer).
#   tools/capturas-rivera.sh FOLDER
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
comun=(--frames 90 --dt 0.0166667 --window-size 1280x720 --user-dir "$user" --stats)
guiones="$(mktemp -d)"
trap 'rm -rf "$user" "$guiones"' EXIT
# Two and a half seconds run from the entry, jumping at these frames (found
# for each level so that he lives through them and picks up a few avatí).
saltos=("" "53 89 141" "17 77 143" "11 35 73" "23 107 145" "5 65 131" "23 83 107" "55 75 125" "35 83 135")
guion() {  # world, kind (juego, pausa, tactil)
  local n="$1" f
  echo "1 press rivera_derecha"
  if [ "$2" = tactil ]; then
    # A finger on the right button too (once the window has its size and the
    # HUD its layout), and the jumps on the jump button.
    echo "10 touch_down 0 222 624"
    for f in ${saltos[$n]}; do echo "$f touch_down 1 1184 624"; echo "$((f + 22)) touch_up 1 1184 624"; done
  else
    for f in ${saltos[$n]}; do echo "$f press rivera_saltar"; echo "$((f + 22)) release rivera_saltar"; done
  fi
  if [ "$2" = pausa ]; then echo "148 key p down"; fi
}
# Off the left end into the water, three times over.
printf '1 press rivera_izquierda\n' >"$guiones/fin.txt"
jugar() {  # world, script, frames, name
  rm -f "$user"/*.cfg
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --mode rivera --world "$1" --frames "$3" \
    --dt 0.0166667 --window-size 1280x720 --user-dir "$user" --stats --input-script "$guiones/$2.txt" \
    --screenshot "$out/rivera-$1-$4.png" | tail -n 1 | sed "s/^/world $1, $4: /"
}
for n in 1 2 3 4 5 6 7 8; do
  # A second and a half of game: he has landed and the title is still up.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --mode rivera --world "$n" "${comun[@]}" \
    --screenshot "$out/rivera-$n-entrada.png" | tail -n 1 | sed "s/^/world $n, entry: /"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --screen prueba/rivera-jefe --world "$n" \
    "${comun[@]}" --screenshot "$out/rivera-$n-jefe.png" | tail -n 1 | sed "s/^/world $n, boss: /"
  for k in juego pausa tactil; do
    guion "$n" "$k" >"$guiones/$k.txt"
    jugar "$n" "$k" 150 "$k"
  done
  jugar "$n" fin 720 fin
done
echo "Screenshots in $out"
