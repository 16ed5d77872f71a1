#!/usr/bin/env bash
# Builds Korva (release, warnings as errors) and runs the whole test suite; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/build.sh ci
ctest --preset ci
scripts/fuzz.sh 30
