#!/usr/bin/env bash
# Process start to first rendered frame (and exit), the game against a bare SDL window, side by
# side in one run, under Xvfb. Usage: tests/bench/start/measure-start.sh [runs]
# Needs the bench preset built: cmake --preset bench && cmake --build --preset bench
set -euo pipefail
cd "$(dirname "$0")/../../.."
runs=${1:-10}
game=build/bench/src/app/beatbout
bare=build/bench/tests/bench/start/bench_bare_window
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
time_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
xvfb-run -a -s '-screen 0 1080x1920x24' bash -c "
  $(declare -f time_ms)
  g=0; b=0
  for i in \$(seq $runs); do
    b=\$((b + \$(time_ms $bare)))
    g=\$((g + \$(time_ms $game --data-dir $data --max-seconds 0.001)))
  done
  echo \"bare SDL window: \$((b / $runs)) ms, game first frame: \$((g / $runs)) ms, ratio \$(echo \"scale=2; \$g / \$b\" | bc)\"
"
