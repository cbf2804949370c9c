#!/usr/bin/env bash
# Writes two screenshots of every riverbank level at 1280 x 720, one near its
# entry and one near its boss: FOLDER/rivera-N-entrada.png and
# FOLDER/rivera-N-jefe.png for N = 1 ... 8, with each run's frame statistics.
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
trap 'rm -rf "$user"' EXIT
comun=(--frames 90 --dt 0.0166667 --window-size 1280x720 --user-dir "$user" --stats)
for n in 1 2 3 4 5 6 7 8; do
  # A second and a half of game: he has landed and the title is still up.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --mode rivera --world "$n" "${comun[@]}" \
    --screenshot "$out/rivera-$n-entrada.png" | tail -n 1 | sed "s/^/world $n, entry: /"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --screen prueba/rivera-jefe --world "$n" \
    "${comun[@]}" --screenshot "$out/rivera-$n-jefe.png" | tail -n 1 | sed "s/^/world $n, boss: /"
done
echo "Screenshots in $out"
