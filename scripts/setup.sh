#!/usr/bin/env bash
# Installs what building and testing need, from Debian's packages. As root it runs apt-get;
# otherwise it names what is missing and stops.
set -euo pipefail

packages=(
    cmake g++ make
    clang llvm
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev qtwebengine5-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth
    at-spi2-core dbus x11-utils python3-pyatspi
    python3-jsonschema fonts-noto-cjk
    clang-tidy
    lintian
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: install them as root: apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
