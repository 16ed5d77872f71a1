#!/usr/bin/env bash
# Builds Korva (release, warnings as errors) and runs the whole test suite; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/format.sh --check
scripts/build.sh ci
# The end-to-end tests mostly wait on the X server: twice the cores keeps the machine busy.
ctest --preset ci --parallel "$(($(nproc) * 2))"
scripts/fuzz.sh 30 rtf
scripts/fuzz.sh 15 ini
scripts/fuzz.sh 10 container
scripts/fuzz.sh 10 profile
