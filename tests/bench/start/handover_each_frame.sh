#!/usr/bin/env bash
# The frame thread's time of each frame of the hand-over to the hub and of the hub's first frames,
# two builds side by side, in a real window under Xvfb (software GL). Each build runs RUNS times,
# taking turns so a loaded machine weighs on both alike, with a fresh data folder each time (a
# player's first start). A frame's time runs from its start to the end of its end-of-frame work,
# right before the swap (--frame-log, "swap-ready"). The hand-over is the start scene's last LAST
# frames (its catalog check, the loader's 0.5 s wait and the scene load); the hub's first HUB
# frames follow. Each row gives the median over the runs, then the worst; the foot gives each
# build's worst frame over the rows and the ratio after / before.
#
#   [SIZE=1080x1920] [RUNS=3] [LAST=40] [HUB=5] tests/bench/start/handover_each_frame.sh CONTENT BEFORE AFTER
set -u
[ $# -eq 3 ] || { echo "usage: $0 CONTENT_DIR BEATBOUT_BEFORE BEATBOUT_AFTER" >&2; exit 2; }
content=$1 before=$2 after=$3
size=${SIZE:-1080x1920} runs=${RUNS:-3} last=${LAST:-40} hub=${HUB:-5}
command -v xvfb-run >/dev/null || { echo "handover_each_frame: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((r = 1; r <= runs; ++r)); do
  for b in before after; do
    bin=$before
    [ $b = after ] && bin=$after
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --content "$content" \
      --data-dir "$work/data-$b-$r" --window "$size" --max-seconds 4 --frame-log "$work/frames-$b-$r" \
      >"$work/log-$b-$r" 2>&1 || echo "handover_each_frame: the $b build ended with an error (run $r)" >&2
  done
done
python3 - "$work" "$runs" "$last" "$hub" <<'PY'
import statistics, sys
work, runs, last, hub = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
def rows(path):
    start, hubs = [], []
    for line in open(path):
        f = line.split()  # frame N SCENE #I work W ms swap-ready S ms draw D ms
        if len(f) < 9 or f[0] != "frame": continue
        if f[2] == "StartScene" and not hubs: start.append(float(f[8]))
        elif f[2] == "SelectMod": hubs.append(float(f[8]))
    out = {}
    for k in range(min(last, len(start))): out[("start", -(k + 1))] = start[-(k + 1)]
    for k in range(min(hub, len(hubs))): out[("hub", k)] = hubs[k]
    return out
data = {b: [rows(f"{work}/frames-{b}-{r}") for r in range(1, runs + 1)] for b in ("before", "after")}
keys = [("start", -k) for k in range(last, 0, -1)] + [("hub", k) for k in range(hub)]
print(f"frame thread per frame, ms (median of {runs} runs / worst run)")
print(f"{'frame':<14}{'before':>18}{'after':>18}{'ratio':>8}")
worst = {"before": 0.0, "after": 0.0}
for key in keys:
    cells, med = [], {}
    for b in ("before", "after"):
        v = [d[key] for d in data[b] if key in d]
        if not v: cells.append(f"{'-':>18}"); continue
        med[b] = statistics.median(v)
        worst[b] = max(worst[b], max(v))
        cells.append(f"{med[b]:>10.2f} / {max(v):>5.1f}")
    name = f"start {key[1]}" if key[0] == "start" else f"hub #{key[1]}"
    ratio = f"{med['after'] / med['before']:>8.2f}" if len(med) == 2 and med["before"] > 0 else f"{'':>8}"
    print(f"{name:<14}{cells[0]}{cells[1]}{ratio}")
print(f"worst frame of the hand-over and the hub's first {hub}: before {worst['before']:.2f} ms, "
      f"after {worst['after']:.2f} ms, ratio {worst['after'] / max(worst['before'], 1e-9):.2f}")
over = {b: sum(1 for d in data[b] for k in keys if k in d and d[k] > 16.7) for b in data}
print(f"frames over 16.7 ms (all runs): before {over['before']}, after {over['after']}")
PY
