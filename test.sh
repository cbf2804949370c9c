#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the
# optimized build and under AddressSanitizer + UndefinedBehaviorSanitizer;
# then runs the fuzzers side by side for two minutes each over their corpus
# (a crash fails).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=dummy

echo "== Sanitized build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELANDRO_SANITIZE=ON -DVELANDRO_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# The GL driver's own leftovers at exit are passed over, for the game run with a window too.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gl-driver.supp" \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure

echo "== Optimized build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== Fuzzers (clang, libFuzzer; two minutes each over their corpus, side by side)"
FUZZ_BUILD_JOBS="$jobs" tools/fuzz.sh -max_total_time=120
