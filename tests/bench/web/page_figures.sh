#!/usr/bin/env bash
# The page's figures beside the desktop's, in one run: the download (wasm + data + js, gzip -9) of
# each page build, the time from the tap to the hub, and the frame thread's work per frame in the
# perfect battle of the built-in song (p50/p95, --frame-stats). The page runs in headless Chromium
# (software WebGL); the desktop release build in an Xvfb window (software GL). The builds take turns
# (RUNS each), so a loaded machine weighs on each alike.
#
#   [RUNS=3] tests/bench/web/page_figures.sh SOURCE_DIR DESKTOP_BEATBOUT
# Needs build/web (scripts/web build; build/web/threads too for the threads build) and xvfb-run.
set -euo pipefail
src=$(readlink -f "$1")
desktop=$(readlink -f "$2")
runs=${RUNS:-3}
page=$src/build/web
content=$(cat "$page/content-folder.txt")
work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

gz() { gzip -9 -c "$1" | wc -c; }
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1e6 }'; }
echo "== download (raw / gzip -9, MB)"
for dir in "$page" "$page/threads"; do
  [ -f "$dir/beatbout.wasm" ] || continue
  total=0 line=""
  for f in beatbout.wasm beatbout.data beatbout.js beatbout.worker.js; do
    [ -f "$dir/$f" ] || continue
    z=$(gz "$dir/$f"); total=$((total + z))
    line+=" ${f#beatbout.} $(mb "$(stat -c %s "$dir/$f")")/$(mb "$z")"
  done
  echo "$( [ "$dir" = "$page" ] && echo inline || echo threads ):$line; compressed total $(mb $total) (page html $(stat -c %s "$page/beatbout.html") B)"
done
echo "desktop: binary $(mb "$(stat -c %s "$desktop")") MB (+ system libraries), builtin $(du -sm "$content/builtin" | cut -f1) MB"

serve() {  # serve [--no-isolation]
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; fi
  python3 "$src/scripts/web-serve.py" "$page" "$content/pack" --extra "$work" --port 0 "$@" >"$work/serve.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do grep -q '^serving' "$work/serve.log" && break; sleep 0.1; done
  base=$(sed -n 's/^serving //p' "$work/serve.log")
}
cp "$src/tests/scenario/scripts/battle-perfect.txt" "$work/battle.txt"
printf 'wait-scene SelectMod 30\nwait 1\nquit\n' >"$work/hub.txt"

page_run() {  # page_run BUILD SCRIPT STATS [ARG...]: a fresh profile each time
  local build=$1 script=$2 stats=$3 url; shift 3
  url="${base}?script=/extra/$script&arg=--frame-stats&arg=/stats.txt"
  for a in "$@"; do url+="&arg=$a"; done
  rm -rf "$work/profile"
  NODE_OPTIONS= node --experimental-websocket "$src/tests/web/page-run.mjs" --url "$url" --profile "$work/profile" \
    --timeout 300 --expect-log "beatbout: the $build build" --pull "/stats.txt=$stats" >"$stats.log" 2>&1 || {
    echo "$build: $script failed"; tail -5 "$stats.log"; }
}
desktop_run() {  # desktop_run STATS [ARG...]
  local stats=$1; shift
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 540x960x24" "$desktop" --content "$content" \
    --data-dir "$work/data-$RANDOM" --window 540x960 --frame-stats "$stats" "$@" >"$stats.log" 2>&1 || true
}
# The start scene's frames at their p50 interval, then the hub's first frame.
to_hub() {
  awk '$1 == "scene" && $2 == "StartScene:" && !s { s = 1; match($0, /interval p50 [0-9.]+/); split(substr($0, RSTART, RLENGTH), a, " "); t = $3 * a[3] }
       $1 == "scene" && $2 == "SelectMod:" && !h { h = 1; match($0, /first [0-9.]+/); split(substr($0, RSTART, RLENGTH), b, " "); t += b[2] }
       END { if (h) printf "%.2f s", t / 1000; else printf "no hub" }' "$1"
}
battle() {
  awk '$1 == "scene" && $2 == "BattleScene:" { match($0, /frame work p50 [0-9.]+ ms p95 [0-9.]+/); w = substr($0, RSTART, RLENGTH)
       match($0, /interval p50 [0-9.]+ ms p95 [0-9.]+/); i = substr($0, RSTART, RLENGTH); f = $3 }
       END { printf "%s frames, %s ms; %s ms", f, w, i }' "$1"
}
for ((r = 1; r <= runs; ++r)); do
  for build in threads inline desktop; do
    case $build in
      threads) [ -f "$page/threads/beatbout.wasm" ] || continue; serve ;;
      inline) serve --no-isolation ;;
    esac
    if [ $build = desktop ]; then
      desktop_run "$work/hub-$build-$r" --max-seconds 6
      desktop_run "$work/battle-$build-$r" --scene BattleScene --song coward --max-seconds 90
    else
      page_run $build hub.txt "$work/hub-$build-$r"
      page_run $build battle.txt "$work/battle-$build-$r" --scene BattleScene --song coward
    fi
    tapped=$(sed -n 's/.*exit status 0 \([0-9]*\) ms after the tap.*/\1/p' "$work/hub-$build-$r.log" 2>/dev/null | head -1)
    echo "run $r $build: tap -> hub $(to_hub "$work/hub-$build-$r")${tapped:+ (tap -> quit after the hub + 1 s: $tapped ms)}; battle $(battle "$work/battle-$build-$r")"
  done
done
