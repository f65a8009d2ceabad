#!/usr/bin/env bash
# Builds and runs every test twice: the normal build in build/, then a clang build with
# AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer in build-asan/, where
# any finding fails the test that made it. The fuzz test runs in the first pass only: it
# builds its own sanitized sub-build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
cd build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j"$(nproc)" -LE fuzz
