#!/usr/bin/env bash
# Builds the joiner fuzzer with clang and runs it for a bounded time; any crash, sanitizer
# report or hang fails.  Usage: runfuzz.sh <this folder> <build folder> [seconds]
set -euo pipefail
src=$1
out=$2
seconds=${3:-60}
if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: the fuzzer needs clang (tools/install-deps.sh installs it)" >&2
    exit 1
fi
cmake -S "$src" -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j4

# Seeds: good replies, alone and joined, so the search starts near real traffic.
corpus=$out/corpus
mkdir -p "$corpus"
printf '\x0b\x44\x55\x66\x18\x05\x01\x00\x06\x11\x22\x33' >"$corpus/seed-find"
printf '\x17\x44\x55\x66\x18\x01\x57\x0c\x00\x01\x00\x00\x01\x01\x00\x00\x00\x00\x00\x01\x68\x11\x22\x33\x05\x44\x55\x66\x18\x01' >"$corpus/seed-mute"
printf '\x8c\x44\x55\x66\x18\x01\x10\x01\x01\x13\x11\x22\x33' >"$corpus/seed-lock-quiet"

"$out/fuzzjoiner" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$src/joiner.dict" -print_final_stats=1 "$corpus"
