#!/usr/bin/env bash
# Screens drawn by two builds of the game, compared pixel by pixel: the hub, the playground, the
# battle and the gacha at 540x960 and 1080x1920, headless on the virtual clock (both builds see the
# same frames). Prints one line per screen; exit 1 when any screen differs beyond the tolerance.
#
#   tests/bench/screens/compare_screens.sh BEFORE_BEATBOUT AFTER_BEATBOUT CONTENT_DIR [TOLERANCE] [OUT_DIR]
#
# SIZES="540x960 1080x2400" picks other window sizes. A screen's taps (comma-separated node names,
# "-" for none) run one second apart before the shot, so popups are compared over their scene.
# Every frame is drawn (as in a window), not only the one shot. BEFORE_ARGS / AFTER_ARGS are added
# to each build's command line (one build against itself: AFTER_ARGS=--partial-redraw).
# bench_png_diff comes from the bench build (build/bench/tests/bench/screens/bench_png_diff), or
# set PNG_DIFF.
set -u
before=$1 after=$2 content=$3 tolerance=${4:-0} out=${5:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
diff_tool=${PNG_DIFF:-$here/../../../build/bench/tests/bench/screens/bench_png_diff}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
mkdir -p "$out"
status=0

shoot() {  # binary label size scene seconds taps extra scene-args... ; the script waits, taps and shoots
  local bin=$1 png=$2 size=$3 wait_scene=$4 seconds=$5 taps=$6 extra=$7
  shift 7
  local script data tap
  script=$(mktemp) data=$(mktemp -d)
  {
    printf 'wait-scene %s 20\n' "$wait_scene"
    if [ "$taps" != - ]; then
      for tap in ${taps//,/ }; do printf 'wait 1\ntap %s\n' "$tap"; done
    fi
    printf 'wait %s\nscreenshot %s\nquit\n' "$seconds" "$png"
  } > "$script"
  # shellcheck disable=SC2086
  "$bin" --content "$content" --data-dir "$data" --offline --headless --window "$size" --script "$script" \
    --frame-stats /dev/null $extra "$@" > "$png.log" 2>&1
  rm -rf "$script" "$data"
}

for size in ${SIZES:-540x960 1080x1920}; do
  while read -r name scene seconds taps args; do
    [ -z "$name" ] && continue
    # shellcheck disable=SC2086
    shoot "$before" "$out/$name-$size-before.png" "$size" "$scene" "$seconds" "$taps" "${BEFORE_ARGS:-}" $args
    # shellcheck disable=SC2086
    shoot "$after" "$out/$name-$size-after.png" "$size" "$scene" "$seconds" "$taps" "${AFTER_ARGS:-}" $args
    printf '%-22s ' "$name $size"
    "$diff_tool" "$out/$name-$size-before.png" "$out/$name-$size-after.png" "$tolerance" || status=1
  done <<'SCREENS'
hub SelectMod 3 -
hub-categories SelectMod 3 CategoryBanner
hub-settings SelectMod 3 SettingsButton
hub-shop SelectMod 3 ShopButton
playground TestScene 3 - --scene TestScene --song coward
battle BattleScene 9 - --scene BattleScene --song coward
gacha GachaScene 3 - --scene GachaScene
SCREENS
done
echo "screenshots in $out"
exit $status
