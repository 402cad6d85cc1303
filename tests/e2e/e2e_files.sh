#!/usr/bin/env bash
# The user's files on the real program: first start in a fresh folder, a grown and moved window,
# a collapsed panel, grabbed chips and a new palette; after the window manager's close the files
# beside the executable hold them, and the next start brings them all back.
source "$(dirname "$0")/lib.sh"

# Client-area points: the toggle of the Color panel (below Palettes 41 and Chips 97), New, chips 1 and 2.
TOGGLE_COLOR=(61 $((1 + 41 + 97 + 6)))
CMD_NEW=(176 24)
CHIP_Y=$((1 + 41 + 15 + 3))

e2e_paint 0 0 150 150 1E90FF 0 200 150 150 336699 0 400 150 150 808000

frame_extents() { # left right top bottom
  xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

# Waits until the client area has the given size.
wait_size() {
  local end=$((SECONDS + 5)) g
  while :; do
    read -r -a g <<<"$(e2e_window_geometry)"
    [ "${g[2]}x${g[3]}" = "$1x$2" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "$3: client size ${g[2]}x${g[3]}, expected $1x$2"
    sleep 0.05
  done
}

grab_here() { # waits for the colour under the pointer in the current chip, then grabs it
  e2e_wait_title "^Tintoral - $1\$"
  e2e_key ctrl+g
  e2e_wait_region_text $((GX + $2 + 3)) $((GY + CHIP_Y)) 23 24
}

# Waits for a second visible window of the program titled "Tintoral" (a dialog) and prints its id.
wait_dialog() {
  local d=""
  for _ in $(seq 1 100); do
    d=$(xdotool search --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral$' 2>/dev/null | grep -vx "$WIN" | head -n1)
    [ -n "$d" ] && break
    sleep 0.05
  done
  [ -n "$d" ] || e2e_fail "$1 did not appear"
  echo "$d"
}

restart() {
  (cd "$app" && exec ./tintoral >>"$E2E_TMP/app.log" 2>&1) &
  TINTORAL_PID=$!
  WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral' 2>/dev/null | head -n1)
  [ -n "$WIN" ] || e2e_fail "the window did not appear on a later start"
  e2e_focus
  sleep 0.3
}

# Waits for the program to end with status 0.
wait_exit() {
  for _ in $(seq 1 300); do kill -0 "$TINTORAL_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$TINTORAL_PID" 2>/dev/null && e2e_fail "the program did not close within 15 s"
  wait "$TINTORAL_PID"
  e2e_assert_eq 0 "$?" "exit status"
  TINTORAL_PID=""
}

# Closes through the window manager and waits for the program to end.
wm_close() {
  e2e_focus
  xdotool key --clearmodifiers alt+F4
  wait_exit
}

# --- first start: no settings file, no palette file ---
e2e_start
app=$(e2e_app_dir)
[ -f "$app/Tintoral.ini" ] && e2e_fail "a settings file exists before the first close"
[ -e "$app/palettes.xml" ] && e2e_fail "a palette file exists before the first save"
read -r FL FR FT FB <<<"$(frame_extents)"
read -r GX GY GW GH <<<"$(e2e_window_geometry)"
e2e_log "first start: client $GX,$GY ${GW}x$GH, frame $FL $FR $FT $FB"
e2e_assert_eq "200 150 284 639" "$((GX - FL)) $((GY - FT)) $((GW + FL + FR)) $((GH + FT + FB))" \
  "outer bounds without a settings file"

# Taller, so the magnifier has room, and off the painted colours.
xdotool windowsize "$WIN" "$GW" 760
wait_size "$GW" 760 "grown window"
xdotool windowmove "$WIN" 320 30
sleep 0.3
read -r GX GY GW GH <<<"$(e2e_window_geometry)"
e2e_click_at "${TOGGLE_COLOR[@]}"
wait_size "$GW" $((760 - 47)) "collapsed Color panel"
read -r GX GY GW GH <<<"$(e2e_window_geometry)"
e2e_log "before close: client $GX,$GY ${GW}x$GH"

# Two chips into the first palette, "Default", then a new palette holding two others.
e2e_move 50 50;  e2e_key F1; grab_here 1E90FF 11
e2e_move 50 250; e2e_key F2; grab_here 336699 43
e2e_click_at "${CMD_NEW[@]}"
dlg=$(wait_dialog "the name dialog")
xdotool windowactivate --sync "$dlg" 2>/dev/null || xdotool windowfocus --sync "$dlg"
xdotool type --clearmodifiers --delay 20 "My&Blues"
xdotool key --clearmodifiers Return
for _ in $(seq 1 100); do xdotool getwindowname "$dlg" >/dev/null 2>&1 || break; sleep 0.05; done
e2e_move 50 450; e2e_key F1; grab_here 808000 11
e2e_move 50 50;  e2e_key F2; grab_here 1E90FF 43
e2e_move 50 250; e2e_key F3
e2e_wait_title '^Tintoral - 336699$'
wm_close

# --- the files beside the executable ---
ini=$(tr -d '\r' <"$app/Tintoral.ini")
expected_ini="[Options]
X=$((GX - FL))
Y=$((GY - FT))
Width=$((GW + FL + FR))
Height=$((GH + FT + FB))
Zoom=6
PointSize=1
Grid=0
HiLite=1
HiLiteColor=128
GridColor=8388608
Hash=0
MixerPage=Hex
Smooth=0
CopyFormat=hex

[Panel1]
Closed=0

[Panel2]
Closed=0

[Panel3]
Closed=1

[Panel4]
Closed=0

[Panel5]
Closed=0"
e2e_assert_eq "$expected_ini" "$ini" "Tintoral.ini"
crs=$(grep -c $'\r$' "$app/Tintoral.ini")
e2e_assert_eq "$(wc -l <"$app/Tintoral.ini")" "$crs" "CRLF line ends in Tintoral.ini"

xmllint --noout "$app/palettes.xml" || e2e_fail "palettes.xml is not well-formed"
palettes=$(xmllint --xpath 'concat(count(//Palette), " ", //Palette[1]/@name, ":",
  //Palette[1]/*[1]/@COLOR, ",", //Palette[1]/*[2]/@COLOR, "/", count(//Palette[1]/*), " ",
  //Palette[2]/@name, ":", //Palette[2]/*[1]/@COLOR, ",", //Palette[2]/*[2]/@COLOR, "/", count(//Palette[2]/*))' \
  "$app/palettes.xml")
e2e_assert_eq "2 Default:#1E90FF,#336699/2 MyBlues:#808000,#1E90FF/2" "$palettes" "palettes.xml"
e2e_log "files: $(tr -d '\r' <"$app/Tintoral.ini" | tr '\n' ' '); $(cat "$app/palettes.xml")"

# --- second start: place, collapsed panel and the first palette come back ---
e2e_move 50 450
restart
e2e_assert_eq "$GX $GY $GW $GH" "$(e2e_window_geometry)" "client area on the second start"
# Chip 1 holds the first palette's first colour, whatever lies under the pointer.
e2e_wait_title '^Tintoral - 1E90FF$'
e2e_title_stays "Tintoral - 1E90FF" 0.3
e2e_key F2
e2e_wait_title '^Tintoral - 336699$'
e2e_key F3
e2e_move 51 451  # a live chip samples again once the pointer moves
e2e_wait_title '^Tintoral - 808000$'
# The Color panel was collapsed: its toggle reopens it at 58 pixels.
e2e_click_at "${TOGGLE_COLOR[@]}"
wait_size "$GW" $((GH + 47)) "reopened Color panel"
wm_close
e2e_log "settings and palettes came back"

# --- a palette file that cannot be created at close: the message, then the settings and the exit ---
restart
rm "$app/palettes.xml" && mkdir "$app/palettes.xml"
e2e_click_at 61 $((1 + 6))  # collapse the Palettes panel
wait_size "$GW" $((GH + 47 - 30)) "collapsed Palettes panel"
e2e_focus
xdotool key --clearmodifiers alt+F4
msg=$(wait_dialog "the message for the palette file")
kill -0 "$TINTORAL_PID" 2>/dev/null || e2e_fail "the program ended before its message was seen"
xdotool windowactivate --sync "$msg" 2>/dev/null || xdotool windowfocus --sync "$msg"
xdotool key --clearmodifiers Return
wait_exit
tr -d '\r' <"$app/Tintoral.ini" | grep -qx 'Height='$((GH + 47 - 30 + FT + FB)) || e2e_fail "the settings were not saved"
grep -A1 -F '[Panel1]' "$app/Tintoral.ini" | grep -q $'^Closed=1\r$' || e2e_fail "the collapsed Palettes panel was not saved"
[ -d "$app/palettes.xml" ] || e2e_fail "the folder in place of the palette file was touched"
e2e_log "closed with the message and saved the settings"
