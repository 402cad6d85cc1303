#!/usr/bin/env bash
# No ending loses the user's work. After a grab and a move of the window, each of a close through the
# window manager, SIGTERM, SIGINT, SIGHUP and a killed X server leaves the grabbed colour in
# palettes.xml and the new place in Tintoral.ini; the signals end with status 0. A SIGKILL a second
# after a grab still finds the grab in palettes.xml.
source "$(dirname "$0")/lib.sh"
# With job control, a program started in the background keeps the default SIGINT, as from a terminal.
set -m

CHIP_Y=$((1 + 41 + 15 + 3))

frame_extents() { # left right top bottom; none without a window manager
  local e
  e=$(xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  echo "${e:-0 0 0 0}"
}

# A fresh folder, the colour at (100, 100) grabbed into chip 1, the window moved to X Y;
# sets OUTER to the outer place the settings must keep.
work() {
  rm -rf "$E2E_TMP/app"
  WIN=""
  e2e_start
  e2e_move 100 100
  e2e_wait_title '^Tintoral - 1E90FF$'
  e2e_key F1 ctrl+g
  local g
  read -r -a g <<<"$(e2e_window_geometry)"
  e2e_wait_region_text $((g[0] + 11 + 3)) $((g[1] + CHIP_Y)) 23 24
  xdotool windowmove "$WIN" "$1" "$2"
  local end=$((SECONDS + 5)) moved
  while :; do
    read -r -a moved <<<"$(e2e_window_geometry)"
    [ "${moved[0]} ${moved[1]}" != "${g[0]} ${g[1]}" ] && break
    [ $SECONDS -ge $end ] && e2e_fail "the window did not move"
    sleep 0.05
  done
  sleep 0.3
  read -r -a g <<<"$(e2e_window_geometry)"
  local fl fr ft fb
  read -r fl fr ft fb <<<"$(frame_extents)"
  OUTER="$((g[0] - fl)) $((g[1] - ft))"
}

# Waits up to 15 s for the program to end; sets STATUS to its exit status.
ended() {
  for _ in $(seq 1 300); do kill -0 "$TINTORAL_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$TINTORAL_PID" 2>/dev/null && e2e_fail "$1: the program did not end within 15 s"
  wait "$TINTORAL_PID"
  STATUS=$?
  TINTORAL_PID=""
}

check_palettes() {
  grep -q '<Palette name="Default"><Color COLOR="#1E90FF"/></Palette>' "$E2E_TMP/app/palettes.xml" 2>/dev/null ||
    e2e_fail "$1: the grab is not in palettes.xml ($(cat "$E2E_TMP/app/palettes.xml" 2>&1))"
}

check_files() {
  check_palettes "$1"
  local x y
  x=$(tr -d '\r' <"$E2E_TMP/app/Tintoral.ini" | sed -n 's/^X=//p')
  y=$(tr -d '\r' <"$E2E_TMP/app/Tintoral.ini" | sed -n 's/^Y=//p')
  e2e_assert_eq "$OUTER" "$x $y" "$1: the window's place in Tintoral.ini"
}

e2e_paint 0 0 200 200 1E90FF

work 400 60
e2e_wm_close || e2e_fail "close: the program did not close"
ended close
e2e_assert_eq 0 "$STATUS" "close: exit status"
check_files close
e2e_log "close kept the grab and the place"

for signal in TERM INT HUP; do
  work $((300 + ${#signal} * 40)) 80
  kill -s "$signal" "$TINTORAL_PID"
  ended "SIG$signal"
  e2e_assert_eq 0 "$STATUS" "SIG$signal: exit status"
  check_files "SIG$signal"
  e2e_log "SIG$signal kept the grab and the place"
done

# Killed outright: the grab was written within about a second of being made.
work 350 90
sleep 1.5
kill -s KILL "$TINTORAL_PID"
ended SIGKILL
check_palettes SIGKILL
e2e_log "SIGKILL a second after the grab kept the grab"

# The X server goes: a server of its own, with no window manager, so that this script's one stays.
tmp_display="$E2E_TMP/display"
exec 3>"$tmp_display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb2.log" 2>&1 &
xvfb2=$!
exec 3>&-
for _ in $(seq 1 200); do [ -s "$tmp_display" ] && break; sleep 0.05; done
[ -s "$tmp_display" ] || e2e_fail "the second X server did not start"
outer_display=$DISPLAY
export DISPLAY=":$(head -n1 "$tmp_display" | tr -d '[:space:]')"
e2e_paint 0 0 200 200 1E90FF
work 500 70
kill -s KILL "$xvfb2"
wait "$xvfb2" 2>/dev/null
ended "X server killed"
[ "$STATUS" -ne 0 ] || e2e_fail "X server killed: the program reported success"
check_files "X server killed"
export DISPLAY=$outer_display
e2e_log "a killed X server kept the grab and the place (exit status $STATUS)"
