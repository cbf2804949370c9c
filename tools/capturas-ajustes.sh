#!/usr/bin/env bash
# Screenshots of the AJUSTES layer at 1280 x 720, drawn by the real renderer
# (OpenGL on SDL's offscreen video driver, no display needed), as PNG files in
# the folder given:
#
#   tools/capturas-ajustes.sh FOLDER [DATA_DIR]
#
#   ajustes-menu.png    the layer opened from the main menu's AJUSTES, for a
#                       player with the speed assist at 70%;
#   ajustes-pausa.png   the same layer from the riverbank's pause overlay, the
#                       HUD's assist mark beneath it;
#   ajustes-sin-dano.png  the menu's layer after no damage was switched on by keyboard.
#   controles-menu.png  its CONTROLES page (the trail's actions), by keyboard;
#   controles-esperando.png  the trail's SALTAR waiting for its new key;
#   controles-cambio.png  SALTAR given F, lightning's key: the two swapped;
#   controles-rechazo.png  SALTAR's empty second slot given lightning's Space: refused;
#   controles-pausa.png  the CONTROLES page from the riverbank's pause overlay
#                       (the riverbank's actions), a slot changed to G.
#
# Each run starts from launch and skips what comes before with a press, as a
# player would. The build is made first if needed.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 FOLDER [DATA_DIR]" >&2
  exit 2
fi
out=$1
cd "$(dirname "$0")/.."
mkdir -p "$out"
out=$(cd "$out" && pwd)
datos=()
if [ $# -eq 2 ]; then datos=(--data-dir "$(cd "$2" && pwd)"); fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A save with one profile, Ana, playing at 70% speed.
guardado() {  # FOLDER
  mkdir -p "$1"
  cat > "$1/velandro-g1.cfg" <<'CFG'
[general]

jugadores=["Ana"]
actual="Ana"

[jugador:Ana]

asistencia_velocidad=70
CFG
}

shot() {  # NAME FRAMES USER_DIR SCRIPT [OPTIONS...]
  local nombre=$1 cuadros=$2 usuario=$3 guion=$4
  shift 4
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro "${datos[@]}" --window-size 1280x720 \
    --frames "$cuadros" --dt 0.0166667 --user-dir "$usuario" --input-script "$guion" \
    --screenshot "$out/$nombre.png" "$@" >/dev/null
  echo "$out/$nombre.png"
}

# Frame 2 skips the logo, frame 6 the clip; the buttons are out by frame 30.
skip=$'2 key space down\n2 key space up\n6 key space down\n6 key space up\n'
# AJUSTES stands at the top right.
abrir=$'30 mouse_motion 1200 42\n31 mouse_button left down 1200 42\n32 mouse_button left up 1200 42\n'

guardado "$tmp/u-menu"
printf '%s%s' "$skip" "$abrir" > "$tmp/menu.txt"
shot ajustes-menu 60 "$tmp/u-menu" "$tmp/menu.txt"

# Down twice to the assists' row, right once to SIN DAÑO, and Enter.
guardado "$tmp/u-sin-dano"
printf '%s%s40 key down down\n40 key down up\n42 key down down\n42 key down up\n44 key right down\n44 key right up\n46 key return down\n46 key return up\n' \
  "$skip" "$abrir" > "$tmp/sin-dano.txt"
shot ajustes-sin-dano 60 "$tmp/u-sin-dano" "$tmp/sin-dano.txt"

# P pauses; right twice to AJUSTES, and Enter.
guardado "$tmp/u-pausa"
printf '40 key p down\n40 key p up\n45 key right down\n45 key right up\n47 key right down\n47 key right up\n50 key return down\n50 key return up\n' \
  > "$tmp/pausa.txt"
shot ajustes-pausa 70 "$tmp/u-pausa" "$tmp/pausa.txt" --mode rivera --seed 1

# Down three times to CONTROLES, and Enter.
controles=$'40 key down down\n40 key down up\n42 key down down\n42 key down up\n44 key down down\n44 key down up\n46 key return down\n46 key return up\n'
guardado "$tmp/u-controles"
printf '%s%s%s' "$skip" "$abrir" "$controles" > "$tmp/controles.txt"
shot controles-menu 60 "$tmp/u-controles" "$tmp/controles.txt"

# Down four rows to SALTAR's first key, and Enter: it waits.
saltar=$'50 key down down\n50 key down up\n52 key down down\n52 key down up\n54 key down down\n54 key down up\n56 key down down\n56 key down up\n58 key return down\n58 key return up\n'
guardado "$tmp/u-esperando"
printf '%s%s%s%s' "$skip" "$abrir" "$controles" "$saltar" > "$tmp/esperando.txt"
shot controles-esperando 70 "$tmp/u-esperando" "$tmp/esperando.txt"

# F, lightning's key: swapped.
guardado "$tmp/u-cambio"
printf '%s%s%s%s62 key f down\n62 key f up\n' "$skip" "$abrir" "$controles" "$saltar" > "$tmp/cambio.txt"
shot controles-cambio 70 "$tmp/u-cambio" "$tmp/cambio.txt"

# Then right to SALTAR's empty second slot, Enter, and Space (lightning's now): refused.
guardado "$tmp/u-rechazo"
printf '%s%s%s%s62 key f down\n62 key f up\n64 key right down\n64 key right up\n66 key return down\n66 key return up\n68 key space down\n68 key space up\n' \
  "$skip" "$abrir" "$controles" "$saltar" > "$tmp/rechazo.txt"
shot controles-rechazo 76 "$tmp/u-rechazo" "$tmp/rechazo.txt"

# The riverbank's pause: P, right twice to AJUSTES, Enter, down three times to
# CONTROLES, Enter; then Enter on the first slot and G.
guardado "$tmp/u-controles-pausa"
printf '40 key p down\n40 key p up\n45 key right down\n45 key right up\n47 key right down\n47 key right up\n50 key return down\n50 key return up\n%s' \
  "$(printf '%s' "$controles" | sed 's/^40 /54 /; s/^42 /56 /; s/^44 /58 /; s/^46 /60 /')" > "$tmp/controles-pausa.txt"
printf '\n64 key return down\n64 key return up\n66 key g down\n66 key g up\n' >> "$tmp/controles-pausa.txt"
shot controles-pausa 75 "$tmp/u-controles-pausa" "$tmp/controles-pausa.txt" --mode rivera --seed 1
