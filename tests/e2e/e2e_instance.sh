#!/usr/bin/env bash
# One copy per folder of files: a second start with the same files brings the running window to
# the front and exits 0, and the running copy keeps its palettes; a copy with other files runs
# beside it; a lock left by a killed copy does not stop the next start.
source "$(dirname "$0")/lib.sh"

app="$E2E_TMP/app"
mkdir -p "$app"
printf '<Palettes><Palette name="Mine"><Color COLOR="#336699"/></Palette></Palettes>' >"$app/palettes.xml"
E2E_NO_PALETTES=1 e2e_start
e2e_wait_title '^Tintoral - 336699$'  # chip 1 holds the palette's colour
e2e_key F2
e2e_check_samples 1E90FF
e2e_key ctrl+g
FIRST_PID=$TINTORAL_PID FIRST_WIN=$WIN
[ -f "$app/.tintoral.lock" ] || e2e_fail "no lock file in the files folder"

# A copy with a folder of its own is another instance; it takes the focus.
mkdir -p "$E2E_TMP/other"
cp "$TINTORAL" "$E2E_TMP/other/tintoral"
(cd "$E2E_TMP/other" && exec ./tintoral >"$E2E_TMP/other.log" 2>&1) &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null; wait "$other_pid" 2>/dev/null; e2e_cleanup' EXIT
other_win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$other_pid" --name '^Tintoral' 2>/dev/null | head -n1)
[ -n "$other_win" ] || { cat "$E2E_TMP/other.log" >&2; e2e_fail "a copy with other files did not start"; }
xdotool windowactivate --sync "$other_win" 2>/dev/null

# Second start behind the other window, then second start while minimised.
wait_active() { # window, message
  for _ in $(seq 1 100); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0; sleep 0.05; done
  e2e_fail "$2: active window $(xdotool getactivewindow 2>/dev/null), expected $1"
}
second_start() { # what the first window was doing
  local rc
  (cd "$app" && exec timeout 20 ./tintoral >"$E2E_TMP/second.log" 2>&1)
  rc=$?
  [ "$rc" = 0 ] || { cat "$E2E_TMP/second.log" >&2; e2e_fail "second start ($1): exit status $rc"; }
  wait_active "$FIRST_WIN" "second start ($1)"
  xwininfo -id "$FIRST_WIN" | grep -q 'Map State: IsViewable' || e2e_fail "second start ($1): the window is not shown"
  kill -0 "$FIRST_PID" 2>/dev/null || e2e_fail "second start ($1): the first copy ended"
  e2e_assert_eq "$(printf '%s\n' "$FIRST_WIN" "$other_win" | sort -n | tr '\n' ' ' | sed 's/ $//')" "$(xdotool search --onlyvisible --name '^Tintoral' | sort -n | tr '\n' ' ' | sed 's/ $//')" \
    "second start ($1): the program's windows"
}
second_start "behind another window"
e2e_log "a second start raised the window from behind another"
xdotool windowminimize --sync "$FIRST_WIN"
second_start "minimised"
e2e_log "a second start restored the minimised window"
# It samples again after the restore, and the grabbed chip is still there.
e2e_key F3
e2e_move 60 60
e2e_wait_title '^Tintoral - 1E90FF$'
e2e_key F2
e2e_wait_title '^Tintoral - 1E90FF$'

kill "$other_pid"; wait "$other_pid" 2>/dev/null
e2e_wm_close || e2e_fail "the first copy did not close"
wait "$TINTORAL_PID"; e2e_assert_eq 0 "$?" "exit status of the first copy"
TINTORAL_PID=""
colours=$(xmllint --xpath 'concat(//Palette[1]/@name, ":", //Palette[1]/*[1]/@COLOR, ",", //Palette[1]/*[2]/@COLOR, "/", count(//Palette))' "$app/palettes.xml")
e2e_assert_eq "Mine:#336699,#1E90FF/1" "$colours" "palettes after the second starts"
[ -e "$app/.tintoral.lock" ] && e2e_fail "the lock file outlived a normal close"

# A copy killed outright leaves its lock behind; the next start takes it over.
e2e_launch bash -c "cd '$app' && exec ./tintoral"
kill -KILL "$TINTORAL_PID"; wait "$TINTORAL_PID" 2>/dev/null
TINTORAL_PID=""
[ -f "$app/.tintoral.lock" ] || e2e_fail "no stale lock after the kill"
e2e_launch bash -c "cd '$app' && exec ./tintoral"
e2e_wait_title '^Tintoral - 336699$'
e2e_log "the start after a killed copy took over its lock"
