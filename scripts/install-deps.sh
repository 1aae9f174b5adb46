#!/bin/sh
# Installs, on Debian 12, the packages needed to build and test vultix-convert
# that are not installed yet.  Run as root.
set -eu

packages="cmake ninja-build g++ python3 libgtest-dev \
clang-22 libclang-22-dev libclang-cpp22-dev llvm-22-dev llvm-22-tools \
libclang-rt-22-dev"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing="$missing $p"
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
fi
