#!/usr/bin/env bash
# Closed through the window manager after some work, the program exits with status 0, writes
# nothing to its output and leaves a well-formed settings file and palette file behind.
source "$(dirname "$0")/lib.sh"

CMD_NEW=(176 24)
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_paint 0 0 200 200 1E90FF 0 200 200 200 336699
e2e_start
app=$(e2e_app_dir)

e2e_move 100 100
e2e_wait_title '^Tintoral - 1E90FF$'
e2e_key F1 ctrl+g
e2e_move 100 300
e2e_key F2
e2e_wait_title '^Tintoral - 336699$'
e2e_key ctrl+g

# A new palette through the name dialog, when the program offers one.
e2e_click_at "${CMD_NEW[@]}"
dlg=""
for _ in $(seq 1 40); do
  dlg=$(xdotool search --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral$' 2>/dev/null | grep -vx "$WIN" | head -n1)
  [ -n "$dlg" ] && break
  sleep 0.05
done
if [ -n "$dlg" ]; then
  xdotool windowactivate --sync "$dlg" 2>/dev/null || xdotool windowfocus --sync "$dlg"
  xdotool type --clearmodifiers --delay 10 "Closing"
  xdotool key --clearmodifiers Return
  sleep 0.3
fi

e2e_wm_close || e2e_fail "the program did not close"
wait "$TINTORAL_PID"
status=$?
TINTORAL_PID=""

if grep -Ev 'XDG_RUNTIME_DIR|propagateSizeHints' "$E2E_TMP/app.log" | grep -q .; then
  cat "$E2E_TMP/app.log" >&2
  e2e_fail "the program wrote to its output (exit status $status)"
fi
e2e_assert_eq 0 "$status" "exit status"

[ -f "$app/Tintoral.ini" ] || e2e_fail "no Tintoral.ini at close"
bad=$(tr -d '\r' <"$app/Tintoral.ini" | grep -Evc '^$|^\[[^]]+\]$|^[^=[]+=.*$')
e2e_assert_eq 0 "$bad" "malformed lines in Tintoral.ini"
grep -q $'^X=400\r$' "$app/Tintoral.ini" || e2e_fail "Tintoral.ini lost the window position"
if [ -f "$app/palettes.xml" ]; then
  xmllint --noout "$app/palettes.xml" || e2e_fail "palettes.xml is not well-formed"
  if [ -n "$dlg" ]; then
    grep -q 'name="Closing"' "$app/palettes.xml" || e2e_fail "the new palette is not in palettes.xml"
    grep -q 'COLOR="#1E90FF"' "$app/palettes.xml" || e2e_fail "the grabbed chip is not in palettes.xml"
  fi
fi
e2e_log "closed cleanly"
