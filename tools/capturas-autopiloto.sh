#!/usr/bin/env bash
# Writes a series of screenshots of one autopilot run per mode, at 1280 x 720:
# the trail's world 1 and the riverbank's world 4, each taken at the same run's
# frames F (FOLDER/autopiloto-sendero-F.png, autopiloto-rivera-F.png), from the
# entry along the trail's bends and through the critters to the boss fight and
# the portal; and the trail's world 8 as Kerana's moon comes down
# (autopiloto-sendero8-F.png). Each picture is
# its own run of the same deterministic play (--dt, --seed), stopped at F.
# Runs without a display (SDL's offscreen driver and Mesa's software renderer).
#   tools/capturas-autopiloto.sh FOLDER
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
foto() {  # mode, world, frame[, name suffix]
  local u="$user/$1-$2-$3"  # a save folder of its own: the runs go side by side
  mkdir -p "$u"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --mode "$1" --world "$2" --autopilot \
    --frames "$3" --dt 0.0166667 --seed 5 --window-size 1280x720 --user-dir "$u" \
    --screenshot "$out/autopiloto-$1${4:-}-$3.png" | grep -a "Autopiloto" | sed "s/^/$1 $2, frame $3: /" || true
}
for f in 300 600 900 1500 2100 2700 3300; do foto sendero 1 "$f" & done
foto sendero 8 4800 8 &
for f in 600 1800 3000; do foto rivera 4 "$f" & done
wait
echo "Screenshots in $out"
