#!/usr/bin/env bash
# A long autoplay of the release build, with its resident memory over time.
# zemo-soak plays a new castle by itself for TICKS ticks and writes what it
# tapped as a script; the real game replays the script headless, printing a
# mark at the start and after each expedition, and the resident memory (VmRSS)
# of the game is read at each mark. The table and the drift after the first
# SETTLE expeditions are printed at the end.
#   scripts/soak.sh BUILD_DIR [TICKS] [SEED] [SETTLE] [ROWS] [NO_PROMO]
set -euo pipefail
build=$1
ticks=${2:-1000000}
seed=${3:-1}
settle=${4:-10}
rows=${5:-30}
promo=${6:+--no-promo}
# A folder in memory where there is one: the game fsyncs every flush, and the
# soak measures memory, not the disk.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/zemo-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$build/tools/soak/zemo-soak" --ticks "$ticks" --seed "$seed" --data-dir "$work/data" \
  --script-out "$work/soak.txt" $promo
# Each printed mark is a sample: [expedition, seconds since start, VmRSS kB].
exec 3< <(exec "$build/zemo" --headless --script "$work/soak.txt" --data-dir "$work/data" \
  --seed "$seed" $promo 2>"$work/zemo.err")
pid=$!
start=$(date +%s.%N)
n=0
while read -r _ <&3; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  echo "$n $(echo "$(date +%s.%N) - $start" | bc) $rss" >>"$work/samples"
  n=$((n + 1))
done
rc=0
wait "$pid" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "soak: the game exited with $rc" >&2
  tail -n 20 "$work/zemo.err" >&2
  exit 1
fi
awk -v settle="$settle" -v rows="$rows" -v ticks="$ticks" '
  { e[NR] = $1; t[NR] = $2; r[NR] = $3 / 1024.0 }
  END {
    n = NR
    printf "soak: %d ticks, %d expeditions, %.0f s\n", ticks, e[n], t[n]
    printf "%12s %10s %10s\n", "expedition", "seconds", "RSS MB"
    step = int((n + rows - 1) / rows); if (step < 1) step = 1
    for (i = 1; i <= n; i++)
      if ((i - 1) % step == 0 || i == n || e[i] == settle)
        printf "%12d %10.1f %10.1f\n", e[i], t[i], r[i]
    s = settle + 1
    if (s > n) { print "soak: fewer than " settle " expeditions; no drift to report"; exit }
    lo = r[s]; hi = r[s]
    for (i = s; i <= n; i++) { if (r[i] < lo) lo = r[i]; if (r[i] > hi) hi = r[i] }
    printf "RSS at start %.1f MB, after %d expeditions %.1f MB, at the end %.1f MB\n", r[1], settle, r[s], r[n]
    if (n > s)
      printf "after expedition %d: within %.1f MB (%.1f to %.1f MB), %+.1f KB an expedition\n", \
        settle, hi - lo, lo, hi, (r[n] - r[s]) * 1024 / (e[n] - e[s])
  }' "$work/samples"
