#!/usr/bin/env bash
# Per-tick counts of the real window on a private Xvfb over a noisy desktop: widget paints, screen
# reads, Qt's X requests and system calls while the pointer moves, on each mixer page; then the
# system calls over 10 s with the pointer still.
# Usage: bench/tick_counts.sh BUILD-DIR   (the tick_counts program of a benchmark build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: tick_counts.sh BUILD-DIR}")
if [ -z "${TICK_COUNTS_INNER:-}" ]; then
  TICK_COUNTS_INNER=1 exec "$here/tests/e2e/with-xvfb" --wm -- "$0" "$build"
fi
prog="$build/bench/tick_counts"
work=$(mktemp -d "${TMPDIR:-/tmp}/tick-counts.XXXXXX")
trap 'rm -rf "$work"' EXIT
convert -size 1280x1024 plasma:fractal -seed 7 "$work/noise.png" 2>/dev/null || convert -size 1280x1024 plasma:fractal "$work/noise.png"
display -window root "$work/noise.png" 2>/dev/null || true
xdotool mousemove 300 400

# System calls of N ticks, less those of setting up: two runs, the difference over the extra ticks.
calls() {  # calls FILE -> "name count" lines
  awk '/^-+/ {body = !body; next} body && NF >= 5 {print $NF, $4}' "$1"
}
have_strace=1
command -v strace >/dev/null || { have_strace=0; echo "tick_counts: no strace (scripts/install-bench-deps installs it): no system call counts"; }
for page in ${PAGES:-0 1 2 3}; do
  echo "== page $page =="
  "$prog" --ticks 400 --page "$page" --list
  [ "$have_strace" -eq 1 ] || continue
  # Each run's start-up differs a little, which the difference spreads over the ticks: three pairs,
  # the one with the middle total shown by call.
  for pair in 1 2 3; do
    strace -f -c -o "$work/short" "$prog" --ticks 200 --page "$page" >/dev/null
    strace -f -c -o "$work/long" "$prog" --ticks 600 --page "$page" >/dev/null
    join <(calls "$work/short" | sort) <(calls "$work/long" | sort) -a 2 -e 0 -o 0,1.2,2.2 |
      awk '{d = ($3 - $2) / 400; total += d; if (d >= 0.05) printf "  %-18s %.2f\n", $1, d} END {printf "system calls a tick %.1f\n", total}' >"$work/pair$pair"
  done
  middle=$(for pair in 1 2 3; do echo "$(tail -n 1 "$work/pair$pair" | awk '{print $NF}') $pair"; done | sort -n | sed -n 2p)
  head -n -1 "$work/pair${middle#* }"
  echo "system calls a tick ${middle% *} (three pairs: $(for pair in 1 2 3; do tail -n 1 "$work/pair$pair" | awk '{print $NF}'; done | sort -n | paste -sd ' '))"
done

[ "$have_strace" -eq 1 ] || exit 0
echo "== pointer still, 10 s =="
"$prog" --still 14 >"$work/still.out" &
pid=$!
sleep 2.5
timeout -s INT 10 strace -f -c -p "$pid" -o "$work/idle" >/dev/null 2>&1 || true
wait "$pid" || true
calls "$work/idle" | awk '{total += $2; printf "  %-18s %d\n", $1, $2} END {printf "system calls in 10 s %d\n", total}'
