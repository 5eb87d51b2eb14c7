#!/usr/bin/env bash
# Installs what the build, the tests and the program need, when missing.
# Idempotent; uses sudo only when not root.
set -euo pipefail

packages=(qt6-base-dev cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
          libsqlite3-dev xvfb xauth
          fonts-wqy-microhei fonts-wqy-zenhei fonts-arphic-uming  # the faces of 微软雅黑, 黑体, 宋体
          clang-14 libclang-rt-14-dev llvm-14)  # the sanitizer build and the fuzz targets

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: missing packages ${missing[*]} and no apt-get to install them" >&2
  exit 1
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
