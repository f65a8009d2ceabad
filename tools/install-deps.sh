#!/usr/bin/env bash
# Installs everything the build, the program and the tests need (Debian, as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config \
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-serialport-dev libgl-dev \
    qt6-qpa-plugins fonts-liberation \
    clang libclang-rt-14-dev \
    xvfb xauth openbox xdotool x11-utils libxcb1-dev >/dev/null
