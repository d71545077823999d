#!/usr/bin/env bash
# Draw calls per screen, from the game's own frame statistics (--frame-stats): the hub, its popups
# (categories, mini-games, shop and its tabs, settings), the hub on a mod of eight opponents, the
# playground's three tabs, the gacha, the battle's pause panel and the battle through a whole song,
# headless on the virtual clock. Prints one line per screen: the stretch's average and largest draw
# calls and items (a popup draws over its scene, so its figure is the stretch's largest).
#
#   tests/bench/screens/draw_calls.sh BEATBOUT CONTENT_DIR [SIZE] [OUT_DIR]
#
# GAME_ARGS adds options to every run (GAME_ARGS=--partial-redraw: only what changed is redrawn).
set -u
bin=$1 content=$2 size=${3:-1080x2400} out=${4:-$(mktemp -d)}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
mkdir -p "$out"

run() {  # label scene-to-measure seconds "script lines" game-args...
  local label=$1 scene=$2 seconds=$3 lines=$4
  shift 4
  local script data stats
  script=$(mktemp) data=$(mktemp -d) stats="$out/$label.stats"
  { printf 'wait-scene %s 30\nwait 1\n' "$scene"; printf '%b' "$lines"; printf 'wait %s\nquit\n' "$seconds"; } > "$script"
  # shellcheck disable=SC2086  # GAME_ARGS splits into options
  "$bin" --content "$content" --data-dir "$data" --offline --headless --window "$size" --script "$script" \
    --frame-stats "$stats" ${GAME_ARGS:-} "$@" > "$out/$label.log" 2>&1
  # The last stretch of the scene measured (a popup opened late is in it).
  local line
  line=$(grep "^scene $scene:" "$stats" | tail -1)
  printf '%-22s %s\n' "$label" "$(sed -E 's/.*(draw calls avg [0-9.]+ max [0-9]+); (items avg [0-9.]+ max [0-9]+).*/\1; \2/' <<< "$line")"
  rm -rf "$script" "$data"
}

run hub SelectMod 2 ''
run hub-categories SelectMod 2 'tap CategoryBanner\nwait 1\n'
run hub-minigames SelectMod 2 'tap MiniGameButton\nwait 1\n'
run hub-shop SelectMod 2 'tap ShopButton\nwait 1\n'
run hub-settings SelectMod 2 'tap SettingsButton\nwait 1\n'
run hub-rainbow SelectMod 2 'tap Mod_Rainbow\nwait 1\n'
run shop-notes SelectMod 2 'tap ShopButton\nwait 1\ntap ShopTabNote\nwait 1\n'
run shop-effects SelectMod 2 'tap ShopButton\nwait 1\ntap ShopTabEffect\nwait 1\n'
run playground-test1 TestScene 2 '' --scene TestScene --song coward
run playground-test2 TestScene 2 'tap Test2Toggle\nwait 1\n' --scene TestScene --song coward
run playground-test3 TestScene 2 'tap Test3Toggle\nwait 1\n' --scene TestScene --song coward
run gacha GachaScene 3 '' --scene GachaScene
run battle-pause BattleScene 2 'wait 2\ntap PauseButton\nwait 1\n' --scene BattleScene --song coward
run battle BattleScene 200 '' --scene BattleScene --song coward
echo "statistics and logs in $out"
