#!/usr/bin/env bash
# The game in a page: serves build/web and the pack of the content it was built with on 127.0.0.1,
# opens it in headless Chromium over the DevTools protocol and runs two scripts by the page's address:
# the perfect battle of the built-in song (every counter as on desktop, the coins stored), then the
# page again in the same browser profile (its IndexedDB): the coins and the best are still there;
# then a battle whose tab is hidden for a while (another tab in front): the battle is paused; then
# the playground with its section tab shown, back to the hub and quit (every scene torn down).
# Last, the inline build in a fresh profile (nothing cached) while the server spoils three of the
# playground's downloads once each (a body cut halfway, a stalled transfer, a changed byte): the
# catalog retries the cut, times the stall out and retries it, fetches the changed file again, and
# the playground still opens. Then input the browser itself delivers (DevTools touch and key events,
# not the script's taps): a touch on PLAY opens the playground, Escape goes back to the hub.
# All of it twice when the threads build is there (build/web/threads): served with the cross-origin
# isolation headers the page runs that build, served without them the inline one.
# Exits 77 (skipped) when there is no browser build (scripts/web build makes one) or no Chromium.
#   web-scenario.sh SOURCE_DIR
set -euo pipefail  # pipefail: a run's status passes through its tee
src=$(readlink -f "${1:-$(dirname "$0")/../..}")
page=$src/build/web
if [ ! -f "$page/beatbout.wasm" ] || [ ! -f "$page/content-folder.txt" ]; then
  echo "web-scenario: no browser build in $page (scripts/web build makes one): skipped"
  exit 77
fi
for tool in chromium node python3; do
  command -v "$tool" >/dev/null || { echo "web-scenario: $tool is missing: skipped"; exit 77; }
done
content=$(cat "$page/content-folder.txt")
[ -d "$content/pack" ] || { echo "web-scenario: the page's content pack $content/pack is gone"; exit 1; }

work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

serve() {  # serve [--no-isolation]: (re)starts the server, sets $base
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; server=; fi
  : >"$work/serve.log"
  python3 "$src/scripts/web-serve.py" "$page" "$content/pack" --extra "$src/tests" --port 0 --log-requests \
    "$@" >"$work/serve.log" 2>&1 &
  server=$!
  base=
  for _ in $(seq 100); do grep -q '^serving' "$work/serve.log" && break; sleep 0.1; done
  base=$(sed -n 's/^serving //p' "$work/serve.log")
  [ -n "$base" ] || { echo "web-scenario: the server did not start"; cat "$work/serve.log"; exit 1; }
}

run() {  # run SCRIPT [ARG...]: one page run, the script and arguments in its address
  local url="${base}?script=/extra/$1"; shift
  for a in "$@"; do url+="&arg=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$a")"; done
  NODE_OPTIONS= node --experimental-websocket "$src/tests/web/page-run.mjs" --url "$url" --profile "$profile" \
    --timeout 300 --expect-log "beatbout: the $build build" ${runner_args[@]+"${runner_args[@]}"} | tee "$work/run.log"
  # A thread beyond the page's worker pool waits for a worker made meanwhile, or forever.
  if grep -q "more job queues than the page's worker pool holds" "$work/run.log"; then
    echo "web-scenario: the page started more threads than its pool holds"
    exit 1
  fi
}

# check BUILD [SERVER OPTION]: the four runs against one build, in a browser profile of its own.
check() {
  build=$1; shift
  serve "$@"
  profile=$work/profile-$build
  echo "web-scenario: the $build build, page at $base (content $content)"
  runner_args=()
  run scenario/scripts/battle-perfect.txt --scene BattleScene --song coward
  # An address may not pick the data folder (the page plays on the player's saved game): were the
  # argument taken, the coins would be looked for in an empty folder.
  runner_args=(--expect-log "argument --data-dir is not taken from the address")
  run web/coins-kept.txt --data-dir /elsewhere
  runner_args=()
  runner_args=(--hide-at 6 --show-at 9)
  run web/hidden-tab-pause.txt --scene BattleScene --song coward
  runner_args=()
  run web/playground-leave.txt
  # Each build loads its own module, data and workers (the other build's files would load as well
  # when they are alike, and break when they are not).
  local own=/ other=/threads/ need=(beatbout.js beatbout.wasm beatbout.data) f
  if [ "$build" = threads ]; then own=/threads/ other=/; need+=(beatbout.worker.js); fi
  for f in "${need[@]}"; do
    grep -q "^GET $own$f 200" "$work/serve.log" || { echo "web-scenario: the $build build never loaded $own$f"; exit 1; }
    if grep -q "^GET $other$f " "$work/serve.log"; then echo "web-scenario: the $build build loaded $other$f"; exit 1; fi
  done
}

if [ -f "$page/threads/beatbout.wasm" ]; then
  check threads
else
  echo "web-scenario: no threads build in $page/threads: only the inline build"
fi
check inline --no-isolation

serve --no-isolation --fault 'cut:/pack/files/*.png' --fault 'stall:/pack/files/*.char.json' --fault 'flip:/pack/files/*.xml'
profile=$work/profile-spoiled
echo "web-scenario: spoiled downloads, page at $base"
runner_args=()
run web/downloads-spoiled.txt
spoiled=$(grep -c '^fault: ' "$work/serve.log" || true)
[ "$spoiled" -eq 3 ] || { echo "web-scenario: $spoiled of 3 downloads were spoiled (the playground fetched other files?)"; exit 1; }
for line in 'Transferred a partial file.*retry 1 of' 'Timeout was reached: slower than.*retry 1 of' \
            'SHA-256 of the download does not match the index; fetching it whole once more'; do
  grep -q "asset catalog: files/.*$line" "$work/run.log" || { echo "web-scenario: no catalog line like '$line'"; exit 1; }
done
# PLAY's centre on the default 540x960 viewport.
runner_args=(--input-at 6:touch:270,895 --input-at 20:key:Escape)
run web/real-input.txt
echo "web-scenario: passed"
