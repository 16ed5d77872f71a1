#!/usr/bin/env bash
# A real prompting run of korva under Xvfb: CPU time of the process (from /proc), frame pacing
# (the frame log korva writes when KORVA_FRAME_LOG is set) and resident memory.
#   bench/prompter_run.sh [one|small] [WIDTHxHEIGHT] [seconds] [speed]
# The speed is the prompter's speed index (1..40; 8 moves the text 2 pixels a frame, 120 pixels a
# second at 60 frames per second, a comfortable reading pace); it is reached with Up after Go.
# "small" adds the small output window, mirrored. (Xvfb offers one monitor, so the second
# monitor's output cannot be part of a real run here; bench_scroll measures it in-process.)
# SHOT=file.png also saves a screenshot of the whole desktop at the end of the measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
outputs="${1:-one}"
size="${2:-1920x1080}"
seconds="${3:-20}"
speed="${4:-8}"
source bench/run_lib.sh
run_start "$size"
if [[ $outputs == small ]]; then
    # Settings tab at 1920 × 1080: Small Window Output Settings, then its Mirrored button.
    xdotool mousemove 983 923 click 1
    sleep 0.3
    xdotool mousemove 1057 950 click 1
    sleep 0.3
    xdotool windowactivate --sync "$main"
fi
run_go
for _ in $(seq 2 "$speed"); do xdotool key Up; done

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks "$korva_pid")
server_start=$(ticks "$xvfb_pid")
frames_before=$(wc -l <"$work/frames.log")
sleep "$seconds"
end=$(ticks "$korva_pid")
server_end=$(ticks "$xvfb_pid")
[[ -n "${SHOT:-}" ]] && import -window root "$SHOT" # a screenshot of the run, when asked for
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$korva_pid/status")
xdotool key --clearmodifiers Escape

percent() { awk -v s="$1" -v e="$2" -v hz="$hz" -v t="$seconds" 'BEGIN { printf "%.1f", (e - s) / hz / t * 100 }'; }
cpu=$(percent "$start" "$end")
echo "outputs: $outputs, screen $size, speed $speed, $seconds s of scrolling"
echo "CPU of the korva process (utime + stime from /proc/PID/stat): $cpu % of one core"
echo "CPU of the X server (Xvfb) meanwhile, for comparison: $(percent "$server_start" "$server_end") % of one core"
tail -n +"$((frames_before + 1))" "$work/frames.log" | grep -v '^key' | awk '
    NR > 1 { d = ($1 - last) / 1000; print d } { last = $1 }' | sort -n | awk '
    { v[NR] = $1 } END {
        if (NR == 0) { print "no frames logged"; exit }
        printf "frames: %d, interval median %.2f ms, p99 %.2f ms, max %.2f ms\n", NR + 1, v[int(NR / 2) + 1], v[int(NR * 0.99) + 1], v[NR] }'
echo "resident memory: $((rss / 1024)) MB"
