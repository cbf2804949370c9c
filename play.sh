#!/usr/bin/env bash
# Installs what is missing, builds the optimized game and runs it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target velandro
exec build/velandro "$@"
