#!/usr/bin/env bash
# Monitors added and removed while the program runs: a pixel reads its colour while a monitor
# shows it and the failure value while none does; the rest of the desktop is unaffected.
source "$(dirname "$0")/lib.sh"

command -v xrandr >/dev/null || e2e_fail "xrandr is not installed"
mkdir -p "$E2E_TMP/app"
# Tall enough for the magnified view: without room for it nothing is sampled.
printf '[Options]\r\nX=300\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
e2e_paint 800 100 200 200 00FF00  100 700 100 100 0000FF

# The program samples only when the pointer moves, so keep it moving between two pixels.
wait_title_moving() { # x y regex
  local x="$1" y="$2" re="$3" t i=0
  local end=$((SECONDS + 8))
  while :; do
    xdotool mousemove "$((x + i % 2))" "$y"
    i=$((i + 1))
    sleep 0.1
    t=$(e2e_title)
    [[ "$t" =~ $re ]] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "at $x,$y the title did not match /$re/ (last: '$t'); monitors: $(xrandr --listmonitors | tr '\n' ' ')"
  done
}

wait_title_moving 900 200 '^Tintoral - 00FF00$'
wait_title_moving 150 750 '^Tintoral - 0000FF$'

# Two monitors side by side cover the same desktop.
xrandr --setmonitor left 640/169x1024/271+0+0 screen >/dev/null || e2e_fail "setmonitor left"
xrandr --setmonitor right 640/169x1024/271+640+0 none >/dev/null || e2e_fail "setmonitor right"
wait_title_moving 900 200 '^Tintoral - 00FF00$'

# The right monitor goes away: its pixels lie outside every monitor now.
xrandr --delmonitor right >/dev/null || e2e_fail "delmonitor right"
wait_title_moving 900 200 '^Tintoral - FFFFFFFF$'
wait_title_moving 150 750 '^Tintoral - 0000FF$'

# And comes back.
xrandr --setmonitor right 640/169x1024/271+640+0 none >/dev/null || e2e_fail "setmonitor right again"
wait_title_moving 900 200 '^Tintoral - 00FF00$'

kill -0 "$TINTORAL_PID" || e2e_fail "the program exited"
if grep -v -e 'propagateSizeHints' -e 'XDG_RUNTIME_DIR' "$E2E_TMP/app.log" | grep -q .; then
  cat "$E2E_TMP/app.log" >&2
  e2e_fail "the program wrote errors"
fi
e2e_log "layout changes followed"
