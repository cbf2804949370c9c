#!/usr/bin/env bash
# Writes a screenshot of every trail world, seen from its entrance with the
# camera behind Velandro, at 1280 x 720: FOLDER/sendero-1.png ... sendero-8.png.
# Runs without a display (SDL's offscreen driver and Mesa's software renderer).
#   tools/capturas-senderos.sh FOLDER [SEED]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 FOLDER [SEED]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
out="$1"
semilla="${2:-1970}"
mkdir -p "$out"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
for n in 1 2 3 4 5 6 7 8; do
  # Two seconds of game: the camera settles behind him before the picture.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --mode sendero --world "$n" --semilla "$semilla" \
    --frames 120 --dt 0.0166667 --window-size 1280x720 --user-dir "$user" \
    --screenshot "$out/sendero-$n.png" --stats | tail -n 1 | sed "s/^/world $n: /"
done
echo "Screenshots in $out"
