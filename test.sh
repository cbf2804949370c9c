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
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gl-driver.supp"
# On a loaded machine the leak checker's own tracer now and then crashes at a
# windowed test's exit, while the driver's threads wind down ("Tracer caught
# signal 11"). That is no verdict on the test, so when every failure is that
# crash, those tests run once more; any other failure fails at once.
log=build-asan/ctest-output.log
if ! ctest --test-dir build-asan -j "$jobs" --output-on-failure --output-log "$log"; then
  failed=$(grep -c . build-asan/Testing/Temporary/LastTestsFailed.log || true)
  crashes=$(grep -c "LeakSanitizer has encountered a fatal error" "$log" || true)
  if [ "${failed:-0}" -gt 0 ] && [ "${crashes:-0}" -ge "${failed:-0}" ]; then
    echo "== The leak checker itself crashed in $failed test(s); running them once more"
    ctest --test-dir build-asan --rerun-failed --output-on-failure
  else
    exit 1
  fi
fi
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

echo "== Optimized build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== Fuzzers (clang, libFuzzer; two minutes each over their corpus, side by side)"
FUZZ_BUILD_JOBS="$jobs" tools/fuzz.sh -max_total_time=120
