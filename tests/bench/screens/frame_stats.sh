#!/usr/bin/env bash
# Frame time, draw calls and overdraw of the hub, the playground and the battle in a real window
# under Xvfb (software GL), SECONDS of each, for one or more builds of the game. The builds take
# turns screen by screen in one run, so a loaded machine weighs on each alike; the last column
# gives each build's interval p95 against the first build's. The interval is capped by the
# refresh (16.7 ms), which hides the rasterizer's cost while it fits; "cpu" is the process's CPU
# time (all threads: the software GL rasterizes on its own) per frame over the whole run, with its
# ratio to the first build's. Not --offline: that opens the playground
# with its "no connection" popup over it.
#
# A BEATBOUT may carry options after the path, in one argument: "build/release/src/app/beatbout
# --partial-redraw" against "build/release/src/app/beatbout" compares the partial redraw with
# drawing every frame whole in one build.
#
#   [SIZE=1080x1920] [SECONDS_EACH=12] [SCREENS="SelectMod TestScene BattleScene"]
#   tests/bench/screens/frame_stats.sh CONTENT_DIR BEATBOUT [BEATBOUT...]
set -u
content=$1
shift
size=${SIZE:-1080x1920} seconds=${SECONDS_EACH:-12}
screens=${SCREENS:-SelectMod TestScene BattleScene}
command -v xvfb-run >/dev/null || { echo "frame_stats: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf "%-12s %-5s %s\n" screen build "stretch of the screen (the one with the most frames)"
for screen in $screens; do
  base=""
  i=0
  for bin in "$@"; do
    i=$((i + 1))
    stats=$work/$screen-$i.txt
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" /usr/bin/time -f "%U %S" -o "$work/cpu-$screen-$i" \
      $bin --content "$content" \
      --data-dir "$work/data-$i" --window "$size" --scene "$screen" --song coward \
      --max-seconds "$seconds" --frame-stats "$stats" >"$work/log-$screen-$i" 2>&1
    line=$(awk -v s="$screen" '$1 == "scene" && $2 == s":" { n = $3 + 0; if (n > best) { best = n; l = $0 } }
                               END { print l }' "$stats" 2>/dev/null)
    [ -n "$line" ] || { echo "$screen build $i: no stretch (see below)"; tail -3 "$work/log-$screen-$i"; continue; }
    p95=$(sed -E 's/.*interval p50 [0-9.]+ ms p95 ([0-9.]+) ms.*/\1/' <<<"$line")
    frames=$(awk -F';' '{ n = 0; for (f = 1; f <= NF; ++f) if ($f ~ / frames$/) { split($f, a, " "); n += a[1] } } END { print n }' \
      <(grep '^scene ' "$stats" | sed 's/^scene [^:]*: //'))
    cpu=$(awk -v n="$frames" '{ printf "%.2f", ($1 + $2) * 1000 / n }' "$work/cpu-$screen-$i")
    [ -z "$base" ] && base=$p95 && basecpu=$cpu
    ratio=$(awk -v a="$p95" -v b="$base" 'BEGIN { printf "%.2f", a / b }')
    cratio=$(awk -v a="$cpu" -v b="$basecpu" 'BEGIN { printf "%.2f", a / b }')
    printf "%-12s %-5s %s  [p95 x%s; cpu %s ms/frame x%s]\n" "$screen" "$i" "${line#scene }" "$ratio" "$cpu" "$cratio"
  done
done
