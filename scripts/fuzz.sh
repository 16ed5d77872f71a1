#!/usr/bin/env bash
# Fuzzes one of Korva's readers with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
#   scripts/fuzz.sh [seconds] [rtf|ini|container|profile]   (default 30 s, the RTF reader)
# The RTF reader runs on a copy of the fixtures in tests/editor/data and of the seeds in
# fuzz/corpus/rtf, the INI reader (session files, controller profiles) on fuzz/corpus/ini, the
# document container reader on fuzz/corpus/container, the controller profile reader on
# fuzz/corpus/profile and the INI seeds. Builds
# with clang in build/fuzz. Exits non-zero when the fuzzer finds a crash; the input that caused it
# is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
reader="${2:-rtf}"
build=build/fuzz

case "$reader" in
rtf) seeds=(fuzz/corpus/rtf/* tests/editor/data/*.rtf) ;;
ini) seeds=(fuzz/corpus/ini/*) ;;
container) seeds=(fuzz/corpus/container/*) ;;
profile) seeds=(fuzz/corpus/profile/* fuzz/corpus/ini/*) ;;
*)
    echo "unknown reader: $reader (rtf, ini, container or profile)" >&2
    exit 2
    ;;
esac
target="${reader}_reader_fuzzer"

if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DKORVA_FUZZ=ON -DKORVA_WARNINGS_AS_ERRORS=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        >/dev/null
fi
cmake --build "$build" --target "$target" -- -j"$(nproc)"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "${seeds[@]}" "$corpus/"
mkdir -p "$build/artifacts"
echo "fuzzing the $reader reader for $seconds s"
# A small quarantine keeps AddressSanitizer's own memory well below the fuzzer's RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32}"
QT_QPA_PLATFORM=offscreen "$build/fuzz/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$corpus"
