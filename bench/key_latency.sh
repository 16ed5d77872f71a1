#!/usr/bin/env bash
# From a key reaching the prompter window to the frame that carries out its command, in a real run
# of korva under Xvfb. The frame log (KORVA_FRAME_LOG) has a line "key <µs>" for each key the
# prompter gets and a line "<µs>" at the start of each frame; the frame that follows a key applies
# it (commands change the scroll state directly, and that frame renders from it).
#   bench/key_latency.sh [keys] [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
keys="${1:-60}"
size="${2:-1920x1080}"
source bench/run_lib.sh
run_start "$size"
run_go

# Up and Down by turns, at intervals out of step with the frames.
for i in $(seq "$keys"); do
    if ((i % 2)); then xdotool key Up; else xdotool key Down; fi
    sleep 0.237
done
sleep 0.5
xdotool key --clearmodifiers Escape
sleep 1

echo "screen $size, $keys keys (Up and Down by turns) during the run"
awk '
    $1 == "key" { pending[++n] = $2; next }
    { while (done < n) { done++; print ($1 - pending[done]) / 1000 } last = $1 }' "$work/frames.log" | sort -n | awk '
    { v[NR] = $1 } END {
        if (NR == 0) { print "no keys logged"; exit }
        printf "key to the frame that applies it: median %.2f ms, p99 %.2f ms, max %.2f ms over %d keys\n",
            v[int(NR / 2) + 1], v[int(NR * 0.99) + 1], v[NR], NR }'
grep -v '^key' "$work/frames.log" | awk 'NR > 1 { print ($1 - last) / 1000 } { last = $1 }' | sort -n | awk '
    { v[NR] = $1 } END { printf "frame interval in the same run: median %.2f ms\n", v[int(NR / 2) + 1] }'
