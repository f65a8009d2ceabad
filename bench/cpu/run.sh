#!/usr/bin/env bash
# Builds and runs the CPU benchmark of the gain view's meter polling (about a minute).
#   bash bench/cpu/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target cpubench_gain >/dev/null
QT_QPA_PLATFORM=offscreen ./build/bench/cpu/cpubench_gain "${1:-60}"
