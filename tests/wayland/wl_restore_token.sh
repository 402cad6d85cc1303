#!/usr/bin/env bash
# The desktop's restore token goes into the settings file as soon as sharing starts, and the next
# start uses it: the desktop then shares again without asking (here: while it would refuse).
source "$(dirname "$0")/wl_lib.sh"

wl_colours_start 1E90FF
wl_start 700 20
wl_move 300 300
e2e_wait_title '^Tintoral - 1E90FF$'
token=$(tr -d '\r' <"$WL_APP/Tintoral.ini" | sed -n '/^\[ScreenCast\]$/,/^\[/s/^RestoreToken=//p')
[[ "$token" =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] || e2e_fail "no restore token in the settings file: '$token'"
# Ended without closing the window: the token was written when it came.
kill "$TINTORAL_PID"; wait "$TINTORAL_PID" 2>/dev/null; TINTORAL_PID=""
grep -q "RestoreToken=$token" "$WL_APP/Tintoral.ini" || e2e_fail "the token did not survive the end"

restores=$(wl_counter restores)
wl_ctl SetPolicy refuse >/dev/null
wl_start 700 20
wl_move 320 300
e2e_wait_title '^Tintoral - 1E90FF$'
[ "$(wl_counter restores)" -gt "$restores" ] || e2e_fail "the second start asked the desktop anew"
grep -q "^RestoreToken=[0-9a-f-]\{36\}" "$WL_APP/Tintoral.ini" || e2e_fail "the settings file lost the token"
e2e_log "token $token written at once and used at the next start"
