#!/bin/bash
# Judged press moments against the heard position in a real window: plays a battle under Xvfb with
# SDL's disk audio driver (a sound card that runs at its rate in real time), presses lane keys
# through XTest (xdotool) every ~150 ms once the music plays, and prints, from the game's timing
# log, judged minus heard (ms) for each window size: mean, p50, p99 and max of |.|.
#   tests/bench/battle/timing-real-window.sh [BUILD_DIR] [CONTENT_DIR] [PRESSES]
set -euo pipefail
build=${1:-build/debug}
# The content scripts/content makes at the repository's root.
content=${2:-$(dirname "$(realpath "$0")")/../../../content}
presses=${3:-200}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "timing-real-window: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
[ -d "$content/pack" ] || { echo "timing-real-window: no content in $content (run scripts/content BUILD_DIR)" >&2; exit 2; }
game=$(realpath "$build/src/app/beatbout")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_size() {
  local size=$1 w=${1%x*} h=${1#*x}
  local log=$work/timing-$size.jsonl
  cat > "$work/press.sh" <<INNER
#!/bin/bash
set -u
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw "$game" --content "$content" --data-dir "$work/data-$size" \
  --window $size --scene BattleScene --song coward --timing-log "$log" --max-seconds 90 >"$work/game-$size.log" 2>&1 &
pid=\$!
for i in \$(seq 100); do
  win=\$(xdotool search --name Beatbout 2>/dev/null | head -1) && [ -n "\$win" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "\$win" 2>/dev/null || true
sleep 8   # loading and the five-second countdown
keys=(a s w d)
for i in \$(seq 0 $((presses - 1))); do
  k=\${keys[\$((i % 4))]}
  xdotool keydown --window "\$win" \$k; sleep 0.03; xdotool keyup --window "\$win" \$k
  sleep 0.\$((10 + RANDOM % 10))
done
kill \$pid 2>/dev/null; wait \$pid 2>/dev/null
exit 0
INNER
  chmod +x "$work/press.sh"
  xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$work/press.sh"
  python3 - "$log" "$size" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
d = sorted(r["judgedMs"] - r["heardMs"] for r in rows)
if not d:
    print(f"{sys.argv[2]}: no presses logged"); sys.exit(1)
a = sorted(abs(x) for x in d)
q = lambda v, p: v[min(len(v) - 1, int(p * (len(v) - 1)))]
print(f"{sys.argv[2]}: {len(d)} presses; judged - heard, ms: mean {sum(d)/len(d):+.3f} p50 {q(d,0.5):+.3f} "
      f"p99 {q(d,0.99):+.3f} min {d[0]:+.3f} max {d[-1]:+.3f}; |.| p99 {q(a,0.99):.3f} max {a[-1]:.3f}")
PY
}

for size in 540x960 1080x1920; do run_size "$size"; done
