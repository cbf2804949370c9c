#!/usr/bin/env bash
# Measures every trail world at 1280 x 720 on Mesa's software rasterizer (SDL's
# offscreen driver), in the opening view and three views along the trail, and
# prints one row per world and view: fps with all cores, fps with four
# (LP_NUM_THREADS=4 taskset -c 0-3), mean frame ms and p99 (all cores),
# triangles per frame (main and shadow passes) and draw calls (plus shadow
# calls). Writes each view's screenshot at both details into FOLDER
# (velocidad-W-V-fast.png, velocidad-W-V-full.png) and the share of pixels
# that differ between them (a channel off by more than 8 of 255).
#
# With --base BINARY (a build of an earlier commit that has the prueba/vista
# screen), the same views are measured with it in turn, run for run, and the
# ratio of fps printed beside: the machine is shared, so absolute figures are
# noisy and the ratios are what to quote. Both binaries read this checkout's
# data (--data-dir), so the base may be built anywhere.
#   tools/velocidad.sh [--base BINARY] [--frames N] [--runs R] [--worlds "2 3 6"] FOLDER
set -euo pipefail
base=""
frames=300
runs=1
worlds="1 2 3 4 5 6 7 8"
while [ $# -gt 1 ]; do
  case "$1" in
    --base) base="$(realpath "$2")"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --worlds) worlds="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: $0 [--base BINARY] [--frames N] [--runs R] [--worlds \"1 2 ...\"] FOLDER" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
out="$1"
mkdir -p "$out"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro velandro_diferencia >/dev/null
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One run's statistics line: BINARY WORLD VIEW CORES(all|4) [more arguments].
stats() {
  local bin="$1" w="$2" v="$3" cores="$4"
  shift 4
  local cmd=("$bin" --screen prueba/vista --world "$w" --view "$v" --frames "$frames" --dt 0.0166667
             --window-size 1280x720 --user-dir "$user" --data-dir "$PWD" --stats "$@")
  if [ "$cores" = 4 ]; then
    LP_NUM_THREADS=4 taskset -c 0-3 "${cmd[@]}" | tail -n 1
  else
    "${cmd[@]}" | tail -n 1
  fi
}
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# The fps of R runs, median, and the last run's line.
measure() {
  local bin="$1" w="$2" v="$3" cores="$4"
  shift 4
  local fps_list="" line=""
  for ((r = 0; r < runs; r++)); do
    line="$(stats "$bin" "$w" "$v" "$cores" "$@")"
    fps_list+="$(echo "$line" | field fps)"$'\n'
  done
  echo "$(printf '%s' "$fps_list" | median) $line"
}

printf '%-5s %-4s | %8s %8s %8s %8s %9s %11s' world view fps_all fps_4 ms p99 triangles calls+shadow
[ -n "$base" ] && printf ' | %8s %8s %9s %7s %7s' base_all base_4 base_tris x_all x_4
printf ' | %s\n' "differs"
for w in $worlds; do
  for v in 0 1 2 3; do
    read -r fa la < <(measure build/velandro "$w" "$v" all --screenshot "$out/velocidad-$w-$v-fast.png")
    read -r f4 _ < <(measure build/velandro "$w" "$v" 4)
    stats build/velandro "$w" "$v" all --detail full --screenshot "$out/velocidad-$w-$v-full.png" >/dev/null
    ms="$(echo "$la" | field frame_ms_mean)"
    p99="$(echo "$la" | field frame_ms_p99)"
    tris="$(echo "$la" | field triangles)"
    calls="$(echo "$la" | field draw_calls)+$(echo "$la" | field shadow_draw_calls)"
    printf '%-5s %-4s | %8s %8s %8s %8s %9s %11s' "$w" "$v" "$fa" "$f4" "$ms" "$p99" "$tris" "$calls"
    if [ -n "$base" ]; then
      read -r ba lb < <(measure "$base" "$w" "$v" all)
      read -r b4 _ < <(measure "$base" "$w" "$v" 4)
      btris="$(echo "$lb" | field triangles)"
      printf ' | %8s %8s %9s %7s %7s' "$ba" "$b4" "$btris" \
        "$(awk -v a="$fa" -v b="$ba" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')" \
        "$(awk -v a="$f4" -v b="$b4" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')"
    fi
    printf ' | %s\n' "$(build/velandro_diferencia "$out/velocidad-$w-$v-fast.png" "$out/velocidad-$w-$v-full.png" || echo '?')"
  done
done
echo "Screenshots in $out"
