#!/usr/bin/env bash
# A FIFO in place of the settings file, of the palette file or of both is never opened for reading:
# the window comes up in the usual start time, the program closes normally, and the FIFOs stay.
source "$(dirname "$0")/lib.sh"

# Sets TOOK to the milliseconds from the start to the window on the screen.
timed_start() {
  local t0
  t0=$(date +%s%N)
  e2e_start
  TOOK=$(( ($(date +%s%N) - t0) / 1000000 ))
}

rm -rf "$E2E_TMP/app"
timed_start
usual=$TOOK
e2e_wm_close || e2e_fail "a plain start did not close"
wait "$TINTORAL_PID"; TINTORAL_PID=""
e2e_log "a plain start shows its window in $usual ms"

for fifos in Tintoral.ini palettes.xml "Tintoral.ini palettes.xml"; do
  rm -rf "$E2E_TMP/app"
  mkdir -p "$E2E_TMP/app"
  for f in $fifos; do mkfifo "$E2E_TMP/app/$f"; done
  # The window search gives up after 20 s; a start held up by a FIFO never gets that far.
  timed_start
  took=$TOOK
  [ "$took" -le $((usual + 3000)) ] || e2e_fail "FIFO as $fifos: the window took $took ms (a plain start: $usual ms)"
  e2e_wait_title '^Tintoral - [0-9A-F]{6}$'
  e2e_wm_close || e2e_fail "FIFO as $fifos: the program did not close"
  wait "$TINTORAL_PID"; status=$?; TINTORAL_PID=""
  e2e_assert_eq 0 "$status" "FIFO as $fifos: exit status"
  for f in $fifos; do [ -p "$E2E_TMP/app/$f" ] || e2e_fail "FIFO as $fifos: $f is no longer a FIFO"; done
  e2e_log "FIFO as $fifos: window in $took ms, closed, FIFO kept"
done
