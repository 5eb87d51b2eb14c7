#!/usr/bin/env bash
# Configures and builds into a folder: build.sh [folder] [cmake options...]
# BUILD_TARGET names one target to build (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
fi
if [ -n "${BUILD_TARGET:-}" ]; then
  cmake --build "$dir" --parallel "$(nproc)" --target "$BUILD_TARGET"
else
  cmake --build "$dir" --parallel "$(nproc)"
fi
