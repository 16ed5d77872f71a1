# Shared steps of the benchmarks that run the real korva under Xvfb. Source it from bench/.

# run_start <WIDTHxHEIGHT>: a private home, a copy of the program, Xvfb at that size with openbox,
# and korva on a script of 2,000 paragraphs writing its frame log to $work/frames.log. Sets $work,
# $korva_pid and $main (the main window).
run_start() {
    korva="$PWD/build/release/bin/korva"
    work=$(mktemp -d)
    trap 'kill ${korva_pid:-} ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null; rm -rf "$work"' EXIT
    export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
    mkdir -p "$work/program" && cp "$korva" "$(dirname "$korva")"/korva_glprobe "$(dirname "$korva")"/Korva_*.html "$work/program/"

    Xvfb -displayfd 1 -screen 0 "${1}x24" -nolisten tcp >"$work/display" 2>/dev/null &
    xvfb_pid=$!
    while [[ ! -s "$work/display" ]]; do sleep 0.1; done
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1

    # Short lines by default; SCRIPT=wide: long paragraphs whose lines fill the width.
    local script="$work/script.rtf" sentence='Line %d: good evening, and welcome to the news at ten.'
    [[ ${SCRIPT:-} == wide ]] && sentence='Paragraph %d: good evening, and welcome to the news at ten, where tonight we look at the weather, the markets, the roads and the week ahead in sport, with our reporters across the country.'
    {
        printf '{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs72 '
        for line in $(seq 1 2000); do printf "$sentence\\\\par " "$line"; done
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
}

# run_go: F8, then two seconds for the capture and the first frames.
run_go() {
    xdotool key --clearmodifiers F8
    sleep 2
}
