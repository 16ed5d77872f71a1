#!/usr/bin/env bash
# Builds Korva (release) and runs the whole test suite; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/build.sh release
ctest --preset release
scripts/fuzz.sh 30
