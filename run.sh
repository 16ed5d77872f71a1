#!/usr/bin/env bash
# Builds Korva (release) and starts it with the arguments given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh release
exec build/release/bin/korva "$@"
