#!/usr/bin/env bash
# music-switch.sh BEATBOUT CONTENT DATA_DIR: the music switch as a new player meets it. The music goes
# off in the hub and the game is killed (SIGKILL: no quit, no pause); the next runs keep it off in the
# hub, the playground and the battle, where effects still sound; switched on again, the preview plays.
# Between the runs the stored switch is read from the encrypted file by tests/support/objectfile.py,
# which knows nothing of the game's code.
set -uo pipefail
bin=$1 content=$2 data=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scripts=$here/scripts
file="$data/(Vask.Audio.Data).vsk"
read -r password salt iv < <(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["passwordHash"], d["saltKey"], d["viKey"])' "$root/resources/settings/Device.json")
stored() { python3 "$root/tests/support/objectfile.py" decode "$file" "$password" "$salt" "$iv" 2>/dev/null; }
fail() { echo "FAILED: $*"; exit 1; }
run() {  # run SCRIPT [ARGS...]: one headless run that must pass its script (its output in DATA/SCRIPT.log)
  local script=$1
  shift
  "$bin" --headless --data-dir "$data" --content "$content" --script "$scripts/$script" --max-seconds 600 "$@" \
    >"$data/$script.log" 2>&1 || { grep -E "expected|error" "$data/$script.log"; fail "$script"; }
}

rm -rf "$data" && mkdir -p "$data"
"$bin" --headless --data-dir "$data" --content "$content" --script "$scripts/music-off.txt" --max-seconds 6000 >"$data/first-run.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  [ "$(stored)" = '{"enableMusic":false,"enableSound":true}' ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || fail "the first run ended by itself: $(tail -n 5 "$data/first-run.log")"
wait "$pid" 2>/dev/null
[ "$(stored)" = '{"enableMusic":false,"enableSound":true}' ] || fail "stored after the kill: '$(stored)'"
grep -q "File saved, event OnApplicationQuit" "$data/first-run.log" && fail "the first run quit"

run music-stays-off.txt
run music-off-battle.txt --scene BattleScene --song coward
run music-on.txt
grep -q "File saved, event OnApplicationQuit" "$data/music-on.txt.log" || fail "quitting did not save the switches"
[ "$(stored)" = '{"enableMusic":true,"enableSound":true}' ] || fail "stored after switching on: '$(stored)'"
echo "music switch: off survives a kill, holds on every screen, on again plays"
