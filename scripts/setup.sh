#!/usr/bin/env bash
# Installs what the project needs from Debian's packages, in two tiers:
#   bash scripts/setup.sh run    building the suite and running the host shell (make run)
#   bash scripts/setup.sh test   that, and what the whole test suite, CI and packaging add
#                                (make test, .ci/run; the default)
# As root it runs apt-get for what is missing; otherwise it names what is missing, with the
# command that installs it, and stops.
set -euo pipefail

tier=${1:-test}

# Building and running: the compiler, CMake and Qt's development files and tools (rcc,
# lrelease, lupdate); Python runs the tests' and the translation's scripts.
run_packages=(
    cmake g++ make
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev
    python3
)
# The whole test suite, CI and packaging: clang and llvm (the clang, sanitizer and fuzz builds),
# Qt WebEngine (the web views draw pages), Google Benchmark, Xvfb and the AT-SPI bus (the web
# engine's and the screen reader's tests), the schema validator, a CJK font (the Chinese
# layouts), clang-tidy, and what the package check runs (dpkg-shlibdeps, lintian).
test_packages=(
    clang llvm
    qtwebengine5-dev
    libbenchmark-dev
    xvfb xauth
    at-spi2-core dbus x11-utils python3-pyatspi
    python3-jsonschema fonts-noto-cjk
    clang-tidy
    dpkg-dev lintian
)

case $tier in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "setup: unknown tier '$tier' (run or test)" >&2
    exit 2
    ;;
esac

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
    echo "setup: missing packages for '$tier': ${missing[*]}" >&2
    echo "setup: install them as root: apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
