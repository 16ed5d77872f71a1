#!/usr/bin/env bash
# Fuzzes Korva's RTF reader with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer for
# the given seconds (default 30), on a copy of the RTF test fixtures in tests/editor/data and of
# the seeds in fuzz/corpus/rtf, which are not fixtures. Builds with clang in build/fuzz. Exits
# non-zero when the fuzzer finds a crash; the input that caused it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build/fuzz

if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DKORVA_FUZZ=ON -DKORVA_WARNINGS_AS_ERRORS=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        >/dev/null
fi
cmake --build "$build" --target rtf_reader_fuzzer -- -j"$(nproc)"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/rtf/* tests/editor/data/*.rtf "$corpus/"
mkdir -p "$build/artifacts"
echo "fuzzing the RTF reader for $seconds s"
# A small quarantine keeps AddressSanitizer's own memory well below the fuzzer's RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32}"
QT_QPA_PLATFORM=offscreen "$build/fuzz/rtf_reader_fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$corpus"
