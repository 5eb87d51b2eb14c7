#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, build folder build-san, which ./fuzz shares) and runs them all
# there. A sanitizer report fails the test it occurs in, and so the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/sanitizer_env.sh
san_make
cd "$san_build"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
