#!/usr/bin/env bash
# Installs the Debian packages Korva needs to build and run (and, with "test", to run its
# tests). As root it calls apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev libqt6opengl6-dev qt6-svg-dev libgl-dev libhidapi-dev pkgconf
                fonts-wqy-microhei
                qt6-translations-l10n)
test_packages=(xvfb xauth x11-utils xdotool openbox imagemagick libreoffice-writer-nogui poppler-utils clang libclang-rt-14-dev
               clang-format)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "test" ]]; then
    wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    echo "Korva needs these Debian packages. Install them as root, then run this again:" >&2
    echo "  apt-get update && $command" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends ${missing[*]}
