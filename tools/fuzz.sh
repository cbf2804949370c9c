#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# in build-fuzz and runs them, each over its seed corpus in fuzz/corpus/NAME
# with its dictionary; the options after the names go to libFuzzer.
#
#   tools/fuzz.sh                                   every fuzzer, 5 seconds each (as CI runs them)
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

mkdir -p build-fuzz/hallazgos
for nombre in "${nombres[@]}"; do
  programa=build-fuzz/fuzz_$nombre
  [ -x "$programa" ] || { echo "no fuzzer named $nombre (there are: ${FUZZERS[*]})" >&2; exit 2; }
  diccionario=()
  [ -f "fuzz/$nombre.dict" ] && diccionario=(-dict="../fuzz/$nombre.dict")
  mkdir -p "build-fuzz/corpus/$nombre"
  echo "== fuzz_$nombre ${opciones[*]}"
  # From inside build-fuzz, where -jobs leaves its fuzz-N.log files.
  (cd build-fuzz && ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "./fuzz_$nombre" "${diccionario[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="hallazgos/$nombre-" "${opciones[@]}" "corpus/$nombre" "../fuzz/corpus/$nombre")
done
