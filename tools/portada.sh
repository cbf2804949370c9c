#!/usr/bin/env bash
# Makes the menu's four assets with the game's own code and writes them into
# menu/: logo-quimbrel.png, fondo.png, portada.ogv and portada-sonido.ogg.
# Runs without a display (SDL's offscreen driver and Mesa). The same run
# writes the same files; commit them after a change to the generator.
#   tools/portada.sh [velandro_portada options, e.g. --only clip --frames-dir /tmp/cuadros]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro_portada >/dev/null
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro_portada "$@"
