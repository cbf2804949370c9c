#!/usr/bin/env bash
# Writes screenshots at 1280 x 720 of trail bosses in mid-fight and of the
# trail's ending with the moon down, as the pilot plays each world from its
# entrance (the screens prueba/pelea and prueba/final):
# FOLDER/jefe-N.png for each world N asked (default 1 5 8), FOLDER/final.png.
# Runs without a display (SDL's offscreen driver and Mesa's software renderer).
#   tools/capturas-jefes.sh FOLDER [WORLD...]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 FOLDER [WORLD...]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
out="$1"
shift
mundos=("$@")
[ ${#mundos[@]} -gt 0 ] || mundos=(1 5 8)
mkdir -p "$out"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
run() {
  # The screen quits by itself at its moment; the frame cap is only a bound.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --seed 7 --frames 40000 --dt 0.0166667 \
    --window-size 1280x720 --user-dir "$user" "$@" --stats | tail -n 1
}
for n in "${mundos[@]}"; do
  # 2.5 s into the fight with the world's boss.
  run --screen prueba/pelea --world "$n" --screenshot "$out/jefe-$n.png" | sed "s/^/boss of world $n: /"
done
# World 8's boss beaten, Kerana met, the moon down and the closing words up.
run --screen prueba/final --world 8 --screenshot "$out/final.png" | sed "s/^/finale: /"
echo "Screenshots in $out"
