#!/usr/bin/env bash
# Measures the trail as it is played, not only where the camera stands still:
# for each world, the pilot walks the trail from the start as a player would
# (screen prueba/pelea: it presses the player's own actions, follows the
# trail's cells toward the arena and strikes the critters that come close),
# and beside it the player stands at the start of the same world (the world
# screen with no input). Both at 1280 x 720 on Mesa's software rasterizer,
# at fast and full detail, on four cores and on two (taskset -c 0-3 / 0-1).
#
# Each row is one world, detail and core count: the walk's median and 99th
# percentile frame time and fps, the same for standing, and the walk's fps
# as a share of standing's. Walk and stand run in turn, run for run, and the
# ratio is taken pair by pair (the median of the pairs), since the machine
# is shared and only ratios measured side by side mean anything. The load
# average is printed with each row.
#
# The rasterizer's thread count is the game's own choice unless LP_NUM_THREADS
# is set. With --threads-per-core, every run is also made with one rasterizer
# thread per core (Mesa's count left to itself) and the fps ratio of the two
# printed (game's choice / one per core).
#   tools/paseo.sh [--frames N] [--runs R] [--worlds "2 3 6"] [--cores "4 2"]
#                  [--details "fast full"] [--threads-per-core] [--shots FOLDER]
set -euo pipefail
frames=480
runs=3
worlds="2 3 6"
cores_list="4 2"
details="fast full"
per_core=0
shots=""
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --worlds) worlds="$2"; shift 2 ;;
    --cores) cores_list="$2"; shift 2 ;;
    --details) details="$2"; shift 2 ;;
    --threads-per-core) per_core=1; shift ;;
    --shots) shots="$2"; mkdir -p "$shots"; shift 2 ;;
    *) echo "usage: $0 [--frames N] [--runs R] [--worlds \"2 3 6\"] [--cores \"4 2\"] [--details \"fast full\"]" \
            "[--threads-per-core] [--shots FOLDER]" >&2
       exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro >/dev/null
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One run's statistics line: MODE(walk|stand) WORLD DETAIL CORES THREADS(game|core) [more arguments].
stats() {
  local mode="$1" w="$2" detail="$3" cores="$4" threads="$5"
  shift 5
  local screen=(--screen prueba/pelea)
  [ "$mode" = stand ] && screen=(--mode sendero)
  local cmd=(build/velandro "${screen[@]}" --world "$w" --detail "$detail" --frames "$frames" --dt 0.0166667
             --window-size 1280x720 --user-dir "$user" --data-dir "$PWD" --stats "$@")
  local env_threads=()
  [ "$threads" = core ] && env_threads=(LP_NUM_THREADS="$cores")
  env "${env_threads[@]}" taskset -c "0-$((cores - 1))" "${cmd[@]}" | tail -n 1
}
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f\n", (b > 0 ? a / b : 0)}'; }
load() { cut -d' ' -f1 /proc/loadavg; }

printf '%-5s %-4s %-5s | %7s %7s %7s | %7s %7s %7s | %9s %9s | %10s' \
  world det cores walk_med walk_p99 walk_fps stand_med stand_p99 stand_fps walk/stand tris_w/s load
[ "$per_core" = 1 ] && printf ' | %12s %12s' game/core_w game/core_s
printf '\n'
for w in $worlds; do
  for detail in $details; do
    for cores in $cores_list; do
      declare -A col=() fps_now=()
      pair_ratios="" walk_core="" stand_core="" loads=""
      for ((r = 0; r < runs; r++)); do
        for mode in walk stand; do
          shot=()
          [ -n "$shots" ] && [ "$r" = 0 ] && shot=(--screenshot "$shots/paseo-$w-$detail-$mode.png")
          line="$(stats "$mode" "$w" "$detail" "$cores" game "${shot[@]}")"
          loads+="$(load) "
          for f in frame_ms_median frame_ms_p99 fps triangles; do col[$mode-$f]+="$(echo "$line" | field $f)"$'\n'; done
          fps_now[$mode]="$(echo "$line" | field fps)"
          if [ "$per_core" = 1 ]; then
            other="$(stats "$mode" "$w" "$detail" "$cores" core | field fps)"
            if [ "$mode" = walk ]; then walk_core+="$(ratio "${fps_now[$mode]}" "$other")"$'\n'
            else stand_core+="$(ratio "${fps_now[$mode]}" "$other")"$'\n'; fi
          fi
        done
        pair_ratios+="$(ratio "${fps_now[walk]}" "${fps_now[stand]}")"$'\n'
      done
      m() { printf '%s' "${col[$1]}" | median; }
      printf '%-5s %-4s %-5s | %7s %7s %7s | %7s %7s %7s | %9s %9s | %10s' "$w" "$detail" "$cores" \
        "$(m walk-frame_ms_median)" "$(m walk-frame_ms_p99)" "$(m walk-fps)" \
        "$(m stand-frame_ms_median)" "$(m stand-frame_ms_p99)" "$(m stand-fps)" \
        "$(printf '%s' "$pair_ratios" | median)" \
        "$(printf '%.0fk/%.0fk' "$(echo "$(m walk-triangles) / 1000" | bc -l)" "$(echo "$(m stand-triangles) / 1000" | bc -l)")" \
        "$(echo "$loads" | tr ' ' '\n' | grep . | median)"
      [ "$per_core" = 1 ] && printf ' | %12s %12s' "$(printf '%s' "$walk_core" | median)" "$(printf '%s' "$stand_core" | median)"
      printf '\n'
      unset col fps_now
    done
  done
done
[ -n "$shots" ] && echo "Screenshots in $shots"
exit 0
