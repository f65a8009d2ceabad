#!/usr/bin/env bash
# Builds and runs the start-up benchmark on a real X server (Xvfb) and offscreen.
#   bash bench/startup/run.sh [runs of each]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target startupbench >/dev/null
runs=${1:-10}
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    ./build/bench/startup/startupbench "$runs"
QT_QPA_PLATFORM=offscreen ./build/bench/startup/startupbench "$runs"
