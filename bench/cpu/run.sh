#!/usr/bin/env bash
# Builds and runs the CPU benchmark, offscreen and on a real X server (Xvfb), each figure
# over the given seconds (default 60).
#   bash bench/cpu/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target cpubench_gain >/dev/null
secs=${1:-60}
QT_QPA_PLATFORM=offscreen ./build/bench/cpu/cpubench_gain "$secs"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    ./build/bench/cpu/cpubench_gain "$secs"
