#!/usr/bin/env bash
# The frame thread's time of the frames around each scene change of a run that goes from start-up to
# the hub, to the playground and into a battle, two builds side by side, in a real window under Xvfb
# (software GL; xdotool taps PLAY in the hub and PLAY BATTLE in the playground, at their places on a
# portrait screen). Headless runs would not do: their lockstep makes a frame wait for the background
# work it polls. Each build runs RUNS times, taking turns so a loaded machine weighs on both alike,
# on a fresh data folder (a player's first start). For each change: the worst of the previous scene's
# last LAST frames (the loader's wait), then the new scene's first frames, median over the runs /
# worst run, with the ratio after / before; the foot counts the rows over 16.7 ms.
#
#   [SIZE=1080x1920] [RUNS=3] [LAST=40] [FIRST=3] [BEFORE_ARGS=] [AFTER_ARGS=]
#   tests/bench/start/changes_each_frame.sh CONTENT BEFORE AFTER
set -u
[ $# -eq 3 ] || { echo "usage: $0 CONTENT_DIR BEATBOUT_BEFORE BEATBOUT_AFTER" >&2; exit 2; }
content=$1 before=$2 after=$3
size=${SIZE:-1080x1920} runs=${RUNS:-3} last=${LAST:-40} first=${FIRST:-3}
for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || { echo "changes_each_frame: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One run (a script of its own: xvfb-run starts a new shell): the hub comes some 2 s after start, the
# playground's panel about 1 s after PLAY.
cat >"$work/drive" <<'DRIVE'
#!/usr/bin/env bash
# drive BINARY CONTENT DATA FRAMES SIZE [ARGS...]
bin=$1 content=$2 data=$3 frames=$4 size=$5
shift 5
w=${size%x*} h=${size#*x}
"$bin" --content "$content" --data-dir "$data" --window "$size" --max-seconds 16 --frame-log "$frames" "$@" \
  >"$frames.log" 2>&1 &
pid=$!
sleep 5
xdotool mousemove $((w / 2)) $((h * 930 / 1000)) click 1
sleep 5
xdotool mousemove $((w * 824 / 1000)) $((h * 677 / 1000)) click 1
wait $pid
DRIVE
chmod +x "$work/drive"
for ((r = 1; r <= runs; ++r)); do
  for b in before after; do
    bin=$before args=${BEFORE_ARGS:-}
    [ $b = after ] && bin=$after args=${AFTER_ARGS:-}
    # shellcheck disable=SC2086
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$work/drive" "$bin" "$content" "$work/data-$b-$r" \
      "$work/frames-$b-$r" "$size" $args ||
      echo "changes_each_frame: the $b build ended with an error (run $r; $(tail -1 "$work/frames-$b-$r.log"))" >&2
  done
done
python3 - "$work" "$runs" "$last" "$first" <<'PY'
import os, statistics, sys
work, runs, last, first = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
def rows(path):
    scenes = []  # [name, [ms...]] in order
    for line in open(path):
        f = line.split()  # frame N SCENE #I work W ms swap-ready S ms draw D ms
        if len(f) < 9 or f[0] != "frame": continue
        if not scenes or scenes[-1][0] != f[2]: scenes.append([f[2], []])
        scenes[-1][1].append(float(f[8]))
    out = {}
    for (a, fa), (b, fb) in zip(scenes, scenes[1:]):
        change = f"{a} -> {b}"
        out[(change, "wait")] = max(fa[-last:])
        for k in range(min(first, len(fb))): out[(change, f"#{k}")] = fb[k]
    return out
data = {b: [rows(f"{work}/frames-{b}-{r}") for r in range(1, runs + 1) if os.path.exists(f"{work}/frames-{b}-{r}")]
        for b in ("before", "after")}
keys = []
for d in data["before"] + data["after"]:
    for k in d:
        if k not in keys: keys.append(k)
print(f"frame thread per frame, ms (median of {runs} runs / worst run); 'wait': the worst of the last {last} frames before the change")
print(f"{'change':<28}{'frame':<7}{'before':>16}{'after':>16}{'ratio':>8}")
for key in keys:
    cells, med = [], {}
    for b in ("before", "after"):
        v = [d[key] for d in data[b] if key in d]
        if not v: cells.append(f"{'-':>16}"); continue
        med[b] = statistics.median(v)
        cells.append(f"{med[b]:>8.1f} / {max(v):>5.1f}")
    ratio = f"{med['after'] / med['before']:>8.2f}" if len(med) == 2 and med["before"] > 0 else f"{'':>8}"
    print(f"{key[0]:<28}{key[1]:<7}{cells[0]}{cells[1]}{ratio}")
over = {b: sum(1 for d in data[b] for v in d.values() if v > 16.7) for b in data}
print(f"rows over 16.7 ms (all runs): before {over['before']}, after {over['after']}")
PY
