#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# in build-fuzz and runs them side by side, each over its seed corpus in
# fuzz/corpus/NAME with its dictionary; the options after the names go to
# libFuzzer. Each fuzzer's output is shown whole once it is done.
#
#   tools/fuzz.sh                                   every fuzzer, 5 seconds each
#   tools/fuzz.sh -max_total_time=120               as test.sh (and CI) runs them
#   tools/fuzz.sh guardado -runs=1000000 -jobs=3 -workers=3
#
# What a run finds new goes to build-fuzz/corpus/NAME, never into the tree;
# a crash, a hang or a sanitizer report stops it (exit status not 0) and
# leaves its input in build-fuzz/hallazgos/. Put that input into
# fuzz/corpus/NAME once the fault is mended, so every later run tries it.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZERS=(guardado input_script archivo_senderos archivo_niveles)

nombres=()
while [ $# -gt 0 ] && [[ "$1" != -* ]]; do nombres+=("$1"); shift; done
[ ${#nombres[@]} -eq 0 ] && nombres=("${FUZZERS[@]}")
opciones=("$@")
[ ${#opciones[@]} -eq 0 ] && opciones=(-max_total_time=5)

jobs=${FUZZ_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVELANDRO_FUZZ=ON -DVELANDRO_TESTS=OFF -DVELANDRO_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers -j "$jobs"

mkdir -p build-fuzz/hallazgos build-fuzz/salidas
for nombre in "${nombres[@]}"; do
  [ -x "build-fuzz/fuzz_$nombre" ] || { echo "no fuzzer named $nombre (there are: ${FUZZERS[*]})" >&2; exit 2; }
done

raiz=$(pwd)
correr() {
  local nombre=$1
  local diccionario=()
  [ -f "fuzz/$nombre.dict" ] && diccionario=(-dict="$raiz/fuzz/$nombre.dict")
  mkdir -p "build-fuzz/corpus/$nombre" "build-fuzz/salidas/$nombre"
  # Each from a folder of its own, where -jobs leaves its fuzz-N.log files.
  (cd "build-fuzz/salidas/$nombre" && ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$raiz/build-fuzz/fuzz_$nombre" "${diccionario[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$raiz/build-fuzz/hallazgos/$nombre-" "${opciones[@]}" "$raiz/build-fuzz/corpus/$nombre" \
      "$raiz/fuzz/corpus/$nombre")
}

# All at once: the run takes as long as the longest fuzzer, not their sum.
declare -A procesos
for nombre in "${nombres[@]}"; do
  correr "$nombre" >"build-fuzz/salidas/$nombre.log" 2>&1 &
  procesos[$nombre]=$!
done
fallidos=()
for nombre in "${nombres[@]}"; do
  estado=0
  wait "${procesos[$nombre]}" || estado=$?
  echo "== fuzz_$nombre ${opciones[*]} (exit status $estado)"
  cat "build-fuzz/salidas/$nombre.log"
  [ "$estado" -eq 0 ] || fallidos+=("$nombre")
done
if [ ${#fallidos[@]} -gt 0 ]; then
  echo "fuzzers that failed: ${fallidos[*]} (their inputs are in build-fuzz/hallazgos/)" >&2
  exit 1
fi
