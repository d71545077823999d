#!/usr/bin/env bash
# The frame thread's time per frame from the start of the game to the hub, in a real window under
# Xvfb (software GL): for the start scene and the hub's stretch, the p50/p95/max, the first frame,
# how many frames took over 16.7 ms and the three slowest (#index in the stretch, 0 the first).
# Several builds take turns in one run (RUNS each) so a loaded machine weighs on each alike.
#
#   [SIZE=1080x1920] [RUNS=3] tests/bench/start/handover_frames.sh CONTENT_DIR BEATBOUT [BEATBOUT...]
set -u
content=$1
shift
size=${SIZE:-1080x1920} runs=${RUNS:-3}
command -v xvfb-run >/dev/null || { echo "handover_frames: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((r = 1; r <= runs; ++r)); do
  i=0
  for bin in "$@"; do
    i=$((i + 1))
    stats=$work/stats-$i-$r
    # A fresh data folder each time: the first start of a player, as the game defines its timings.
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --content "$content" \
      --data-dir "$work/data-$i-$r" --window "$size" --max-seconds 9 --frame-stats "$stats" >"$work/log-$i-$r" 2>&1
    awk -v b="$i" -v r="$r" '$1 == "scene" && ($2 == "StartScene:" || $2 == "SelectMod:") && !seen[$2]++ {
           match($0, /frame work .*/)
           printf "build %s run %s %-12s %s frames; %s\n", b, r, $2, $3, substr($0, RSTART, RLENGTH)
         }' "$stats"
  done
done
