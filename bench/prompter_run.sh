#!/usr/bin/env bash
# A real prompting run of korva under Xvfb: CPU time of the process (from /proc), frame pacing
# (the frame log korva writes when KORVA_FRAME_LOG is set) and resident memory.
#   bench/prompter_run.sh [one|small] [WIDTHxHEIGHT] [seconds]
# "small" adds the small output window, mirrored. (Xvfb offers one monitor, so the second
# monitor's output cannot be part of a real run here; bench_scroll measures it in-process.)
# SHOT=file.png also saves a screenshot of the whole desktop at the end of the measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
outputs="${1:-one}"
size="${2:-1920x1080}"
seconds="${3:-20}"
korva="$PWD/build/release/bin/korva"
width="${size%x*}"
height="${size#*x}"

work=$(mktemp -d)
trap 'kill $korva_pid $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
mkdir -p "$work/program" && cp "$korva" "$(dirname "$korva")"/Korva_*.html "$work/program/"

Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$work/display" 2>/dev/null &
xvfb_pid=$!
while [[ ! -s "$work/display" ]]; do sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

script="$work/script.rtf"
{
    printf '{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs72 '
    for line in $(seq 1 2000); do printf 'Line %d: good evening, and welcome to the news at ten.\\par ' "$line"; done
    printf '}'
} >"$script"

KORVA_FRAME_LOG="$work/frames.log" "$work/program/korva" "$script" >/dev/null 2>&1 &
korva_pid=$!
for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name "^Korva - " 2>/dev/null | head -n1 || true)
    [[ -n $main ]] && break
    sleep 0.1
done
xdotool windowactivate --sync "$main"
if [[ $outputs == small ]]; then
    # Settings tab at 1920 × 1080: Small Window Output Settings, then its Mirrored button.
    xdotool mousemove 983 923 click 1
    sleep 0.3
    xdotool mousemove 1057 950 click 1
    sleep 0.3
    xdotool windowactivate --sync "$main"
fi
xdotool key --clearmodifiers F8
sleep 2

ticks() { awk '{ print $14 + $15 }' "/proc/$korva_pid/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
: >"$work/frames.log.mark"
frames_before=$(wc -l <"$work/frames.log")
sleep "$seconds"
end=$(ticks)
[[ -n "${SHOT:-}" ]] && import -window root "$SHOT" # a screenshot of the run, when asked for
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$korva_pid/status")
xdotool key --clearmodifiers Escape

cpu=$(awk -v s="$start" -v e="$end" -v hz="$hz" -v t="$seconds" 'BEGIN { printf "%.1f", (e - s) / hz / t * 100 }')
echo "outputs: $outputs, screen $size, $seconds s of scrolling"
echo "CPU of the korva process (utime + stime from /proc/PID/stat): $cpu % of one core"
tail -n +"$((frames_before + 1))" "$work/frames.log" | awk '
    NR > 1 { d = ($1 - last) / 1000; print d } { last = $1 }' | sort -n | awk '
    { v[NR] = $1 } END {
        if (NR == 0) { print "no frames logged"; exit }
        printf "frames: %d, interval median %.2f ms, p99 %.2f ms, max %.2f ms\n", NR + 1, v[int(NR / 2) + 1], v[int(NR * 0.99) + 1], v[NR] }'
echo "resident memory: $((rss / 1024)) MB"
