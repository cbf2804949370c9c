#!/usr/bin/env bash
# Screenshots of the pause and game-over overlays, drawn by the real renderer
# (OpenGL on SDL's offscreen video driver, no display needed), as PNG files in
# the folder given:
#
#   tools/capturas-overlays.sh FOLDER
#
# Each picture is one "prueba/…" screen (app/PruebaDeCarteles): the riverbank
# pause overlay, the same with the pointer over MENÚ, the trail one with its
# camera button under the HUD's veil, game over with and without the trade
# button, a button held pressed, and the riverbank overlay on a 1920 × 1080
# window to see the interface scale. The build is made first if needed.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
out=$1
cd "$(dirname "$0")/.."
mkdir -p "$out"
out=$(cd "$out" && pwd)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null

user_dir=$(mktemp -d)
trap 'rm -rf "$user_dir"' EXIT

shot() {  # NAME SCREEN SIZE
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro --screen "$2" --window-size "$3" \
    --frames 6 --dt 0.016666 --user-dir "$user_dir" --screenshot "$out/$1.png"
  echo "$out/$1.png"
}

shot pausa prueba/pausa 1280x720
shot pausa-encima prueba/pausa-encima 1280x720
shot pausa-sendero prueba/pausa-sendero 1280x720
shot fin prueba/fin 1280x720
shot fin-sin-canje prueba/fin-sin-canje 1280x720
shot fin-apretado prueba/fin-apretado 1280x720
shot pausa-1920x1080 prueba/pausa 1920x1080
