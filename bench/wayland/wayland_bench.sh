#!/usr/bin/env bash
# The program on a Wayland desktop against itself on X11, on this machine's test desktops:
#  1. latency: a colour change under a still pointer, from the frame's arrival to the title
#     (wayland_latency, on the headless mutter desktop of the tests);
#  2. CPU of the program while the pointer moves over changing colours at the same rate on both:
#     on the mutter desktop (pointer moved through mutter's remote-desktop interface, frames and
#     pointer from the portal) and under Xvfb with openbox (pointer moved with xdotool).
# usage: wayland_bench.sh BUILD_DIR [SECONDS] [MOVES_PER_SECOND]   (run as root or as a normal user)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: wayland_bench.sh BUILD_DIR [SECONDS] [MOVES_PER_SECOND]}" && pwd)
seconds=${2:-10}
rate=${3:-60}
work=$(mktemp -d /tmp/tintoral-wlbench.XXXXXX)
chmod 755 "$work"
state="$work/desktop.env"
cleanup() { "$root/tests/wayland/testbed.sh" down "$state"; rm -rf "$work"; }
trap cleanup EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
cpu_pct() { # pid seconds: the process's CPU over that time, % of one core
  local t0 t1; t0=$(ticks "$1"); sleep "$2"; t1=$(ticks "$1")
  awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}
# Vertical stripes 7 pixels wide in eight colours across the pointer's path (x 50..650, y 300..500,
# clear of the window at x 700), which moves 7 pixels a step: every sample is a new colour, so the
# title counts the samples.
stripes=(FF0000 00FF00 0000FF FFFF00 00FFFF FF00FF 808080 1E90FF)

"$root/tests/wayland/testbed.sh" up mutter "$state" >/dev/null || exit 1
source "$state"
export DISPLAY XAUTHORITY
as_user() {
  if [ "$(id -u)" -eq 0 ]; then exec setpriv --reuid="$TB_USER" --regid="$TB_USER" --init-groups -- env -i "${TB_ENV[@]}" "$@"; fi
  exec env -i "${TB_ENV[@]}" "$@"
}
cp "$build/bench/wayland_latency" "$build/tests/wayland/wl_colours" "$build/tintoral" "$work/"
mkdir -p "$work/app"
cp "$work/tintoral" "$work/app/"
printf '[Options]\r\nX=700\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$work/app/Tintoral.ini"
[ "$(id -u)" -eq 0 ] && chown -R "$TB_USER:" "$work"

echo "== latency (Wayland, still pointer)"
(as_user "$work/wayland_latency" "$work/wl_colours" 40)

echo "== CPU while the pointer moves, $rate moves/s for $seconds s"
mkfifo "$work/colours.fifo"
(as_user env QT_QPA_PLATFORM=wayland "$work/wl_colours") <"$work/colours.fifo" >"$work/colours.log" 2>&1 &
colours=$!
exec 8>"$work/colours.fifo"
echo "clear 000000" >&8
for i in $(seq 0 85); do echo "fill $((50 + i * 7)) 300 7 200 ${stripes[$((i % 8))]}" >&8; done
(as_user "$work/app/tintoral") >"$work/app.log" 2>&1 &
program=$!
for _ in $(seq 100); do [[ "$(xdotool search --all --onlyvisible --pid $program --name '^Tintoral' getwindowname 2>/dev/null)" == "Tintoral"* ]] && break; sleep 0.1; done
cat >"$work/mover.py" <<EOP
import dbus, time, sys
o = dbus.SessionBus().get_object("org.freedesktop.impl.portal.desktop.tintoraltest", "/org/tintoral/Test")
n = int(sys.argv[1]); period = 1.0 / float(sys.argv[2]); t = time.monotonic()
for i in range(n):
    o.MovePointer(float(50 + (i * 7) % 600), float(300 + (i * 3) % 200), dbus_interface="org.tintoral.Test")
    t += period
    time.sleep(max(0.0, t - time.monotonic()))
EOP
(as_user /usr/bin/python3 "$work/mover.py" 60 30)  # the desktop reports the pointer once it moves
sleep 2
idle_wl=$(cpu_pct $program "$seconds")
win=$(xdotool search --all --onlyvisible --pid $program --name '^Tintoral' 2>/dev/null | head -n1)
(as_user /usr/bin/python3 "$work/mover.py" $((seconds * rate + rate)) "$rate") &
mover=$!
sleep 1
xprop -spy -id "$win" WM_NAME >"$work/titles.wl" 2>/dev/null &
spy=$!
active_wl=$(cpu_pct $program "$seconds")
kill $spy
wait $mover
samples_wl=$(( $(wc -l <"$work/titles.wl") / seconds ))
kill $program $colours 2>/dev/null
exec 8>&-

x11=$("$root/tests/e2e/with-xvfb" --wm -- bash -c '
  set -u
  work=$1 seconds=$2 rate=$3 paint=$4; shift 4
  args=(0 0 1280 1024 000000); i=0
  for i in $(seq 0 85); do args+=($((50 + i * 7)) 300 7 200 ${@:$((i % 8 + 1)):1}); done
  "$paint" "${args[@]}"
  mkdir -p "$work/x11app"; cp "$work/tintoral" "$work/x11app/"
  printf "[Options]\r\nX=700\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n" >"$work/x11app/Tintoral.ini"
  "$work/x11app/tintoral" >/dev/null 2>&1 & p=$!
  xdotool search --all --sync --onlyvisible --pid $p --name "^Tintoral" >/dev/null
  ticks() { awk "{ print \$14 + \$15 }" /proc/$1/stat; }
  moves() { local n=$1 cmd=() k; for k in $(seq 0 $((n - 1))); do cmd+=(mousemove $((50 + (k * 7) % 600)) $((300 + (k * 3) % 200)) sleep $(awk -v r=$rate "BEGIN { printf \"%.4f\", 1 / r }")); done; xdotool "${cmd[@]}"; }
  moves 30; sleep 2
  t0=$(ticks $p); sleep "$seconds"; t1=$(ticks $p)
  pct() { awk -v d=$(($2 - $1)) -v hz=$(getconf CLK_TCK) -v s=$seconds "BEGIN { printf \"%.1f\", 100 * d / hz / s }"; }
  idle=$(pct $t0 $t1)
  w=$(xdotool search --all --onlyvisible --pid $p --name "^Tintoral" | head -n1)
  moves $((seconds * rate + rate)) & m=$!; sleep 1
  xprop -spy -id "$w" WM_NAME >"$work/titles.x11" 2>/dev/null & s=$!
  t0=$(ticks $p); sleep "$seconds"; t1=$(ticks $p)
  active=$(pct $t0 $t1)
  kill $s; wait $m; kill $p
  echo "$idle $active $(( $(wc -l <"$work/titles.x11") / seconds ))"
' _ "$work" "$seconds" "$rate" "$build/tests/e2e/paint_root" "${stripes[@]}")
read -r idle_x active_x samples_x <<<"$x11"
printf '%-8s idle %5s %%   moving %5s %%   (%% of one core)   samples (title changes) while moving: %s/s\n' \
  Wayland "$idle_wl" "$active_wl" "$samples_wl" X11 "$idle_x" "$active_x" "$samples_x"
echo "moving: Wayland / X11 = $(awk -v w="$active_wl" -v x="$active_x" 'BEGIN { printf "%.2f", w / x }')"
