#!/usr/bin/env bash
# The program starts under a window manager and shows its window.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_title '^Tintoral'
kill -0 "$TINTORAL_PID" || e2e_fail "the program exited"
e2e_log "window $WIN titled '$(e2e_title)'"
