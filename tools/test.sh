#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (plain and sanitized, see check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check.sh
