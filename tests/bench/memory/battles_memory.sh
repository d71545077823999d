#!/usr/bin/env bash
# Resident memory over a long session: one process plays BATTLES battles in a row (a few seconds of
# each, then L skips to the next unlocked song and K back, alternately, so every battle loads and
# decodes a song's tracks afresh while the run's other content stays the same), headless on the
# virtual clock with the GL of the offscreen driver (textures count as resident memory there).
# KEYS=L makes every skip go forward instead, through the unlocked songs. Prints the resident memory at the end of each battle and the largest seen
# during it, then the last battle's figure against the first battle's peak.
# The game runs from a copy beside settings whose advertisement manager is in test mode: an
# interstitial between two battles (every 90 s of game clock) would otherwise wait for a tap on
# its close button that the script never gives. Set WRAP to run the game under a tool
# (WRAP="heaptrack -o FILE").
#
#   [KEYS=LK] [KEEP=1] tests/bench/memory/battles_memory.sh BEATBOUT CONTENT_DIR [BATTLES=30] [SONG=coward]
set -u
bin=$1 content=$2 battles=${3:-30} song=${4:-coward}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "files in $work" || rm -rf "$work"' EXIT
settings=$(cd "$(dirname "$0")/../../../resources/settings" && pwd)
mkdir -p "$work/game/resources"
cp -r "$settings" "$work/game/resources/settings"
sed -i 's/"isTest": *false/"isTest": true/' "$work/game/resources/settings/AdNetworkManager.json"
cp "$bin" "$work/game/beatbout"
{
  echo "wait-scene BattleScene 30"
  for ((i = 1; i < battles; ++i)); do
    echo "wait 6"
    keys=${KEYS:-LK}
    echo "key press ${keys:$(( (i - 1) % ${#keys} )):1}"
    echo "wait 1"
    echo "wait-scene BattleScene 30"
  done
  echo "wait 6"
  echo "quit"
} > "$work/script"
${WRAP:-} "$work/game/beatbout" --content "$content" --data-dir "$work/data" --offline --headless --window 540x960 --dt 0.05 \
  --scene BattleScene --song "$song" --script "$work/script" --frame-stats "$work/stats" > "$work/log" 2>&1
status=$?
[ $status -eq 0 ] || { echo "the run failed (status $status):"; tail -5 "$work/log"; exit 1; }
awk '/^scene BattleScene:/ {
       n++
       match($0, /resident last [0-9.]+ MB max [0-9.]+ MB/)
       split(substr($0, RSTART, RLENGTH), f, " ")
       last = f[3]; max = f[6]
       if (n == 1) firstPeak = max
       printf "battle %2d: resident %7.1f MB, peak %7.1f MB\n", n, last, max
     }
     END {
       if (n) printf "after %d battles: %.1f MB resident, %+.1f MB against the first battle'"'"'s peak (%.1f MB)\n", n, last, last - firstPeak, firstPeak
     }' "$work/stats"
