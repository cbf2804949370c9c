#!/usr/bin/env bash
# Screenshots of the front end at 1280 x 720, drawn by the real renderer
# (OpenGL on SDL's offscreen video driver, no display needed), as PNG files in
# the folder given:
#
#   tools/capturas-menu.sh FOLDER [DATA_DIR]
#
#   menu-intro.png      the maker's logo, fully faded in;
#   menu-botones.png    the menu with both block-letter buttons, the pointer over SENDERO;
#   menu-nombre.png     the name layer of a first start, a name half typed;
#   menu-nombre-vacio.png  the same before a letter is typed: the caret at the placeholder's start;
#   menu-jugadores.png  the player choice, three profiles;
#   menu-sin-actual.png the player choice a save of four profiles and no current one opens with;
#   menu-mundos.png     the trail's world choice for a profile that reached world 3;
#   menu-salir.png      the question Escape asks on the bare menu.
#
# Each run starts from launch and skips what comes before with a press, as a
# player would. The menu's assets come from the game's data folder, or from
# DATA_DIR. The build is made first if needed.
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

# A save with profiles; the first is current and has reached trail world 3.
guardado() {  # FOLDER
  mkdir -p "$1"
  cat > "$1/velandro-g1.cfg" <<'CFG'
[general]

jugadores=["Ana", "José", "Mbarete"]
actual="Ana"

[jugador:Ana]

sendero_mundo_max=3
CFG
}

shot() {  # NAME FRAMES USER_DIR SCRIPT
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/velandro "${datos[@]}" --window-size 1280x720 \
    --frames "$2" --dt 0.0166667 --user-dir "$3" --input-script "$4" --screenshot "$out/$1.png"
  echo "$out/$1.png"
}

# Frame 2 skips the logo, frame 6 the clip; the buttons are out by frame 30.
skip=$'2 key space down\n2 key space up\n6 key space down\n6 key space up\n'

echo "" > "$tmp/nada.txt"
shot menu-intro 50 "$tmp/u-intro" "$tmp/nada.txt"

guardado "$tmp/u-botones"
printf '%s40 mouse_motion 640 660\n' "$skip" > "$tmp/botones.txt"
shot menu-botones 60 "$tmp/u-botones" "$tmp/botones.txt"

printf '%s30 text Jos\xc3\xa9\n' "$skip" > "$tmp/nombre.txt"
shot menu-nombre 60 "$tmp/u-nombre" "$tmp/nombre.txt"

printf '%s' "$skip" > "$tmp/nombre-vacio.txt"
shot menu-nombre-vacio 30 "$tmp/u-nombre-vacio" "$tmp/nombre-vacio.txt"

guardado "$tmp/u-jugadores"
printf '%s30 mouse_motion 80 42\n31 mouse_button left down 80 42\n32 mouse_button left up 80 42\n' "$skip" \
  > "$tmp/jugadores.txt"
shot menu-jugadores 60 "$tmp/u-jugadores" "$tmp/jugadores.txt"

guardado "$tmp/u-mundos"
printf '%s30 mouse_motion 640 660\n31 mouse_button left down 640 660\n32 mouse_button left up 640 660\n' "$skip" \
  > "$tmp/mundos.txt"
shot menu-mundos 60 "$tmp/u-mundos" "$tmp/mundos.txt"

# Four profiles, and a current one that is none of them.
mkdir -p "$tmp/u-sin-actual"
cat > "$tmp/u-sin-actual/velandro-g1.cfg" <<'CFG'
[general]

jugadores=["Ana", "José", "Mbarete", "Lu"]
actual="Zoe"
CFG
printf '%s' "$skip" > "$tmp/sin-actual.txt"
shot menu-sin-actual 40 "$tmp/u-sin-actual" "$tmp/sin-actual.txt"

guardado "$tmp/u-salir"
printf '%s30 key escape down\n30 key escape up\n' "$skip" > "$tmp/salir.txt"
shot menu-salir 50 "$tmp/u-salir" "$tmp/salir.txt"
