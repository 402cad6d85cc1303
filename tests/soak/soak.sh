#!/usr/bin/env bash
# Long run: a private copy of the program under its own X server, the pointer always moving,
# panels, chips, mixer pages and palettes worked every few seconds, RSS read each minute.
# Passes when the RSS at the end is within SOAK_RSS_SLACK_KB of the RSS after the first minute,
# the program wrote no errors, closed cleanly, and left both of its files well-formed.
# Usage: tests/soak/soak.sh [build-dir]   (SOAK_MINUTES, default 10; SOAK_REPORT=file for the figures;
# SOAK_KEEP=folder keeps the program's files, its output and a screenshot per minute)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ -z "${SOAK_INNER:-}" ]; then
  build=$(cd "${1:-$root/build}" && pwd) || exit 2
  export TINTORAL=${TINTORAL:-$build/tintoral} PAINT_ROOT=${PAINT_ROOT:-$build/tests/e2e/paint_root}
  export SOAK_INNER=1
  exec "$root/tests/e2e/with-xvfb" --wm -- bash "$0"
fi
source "$root/tests/e2e/lib.sh"
command -v xmllint >/dev/null || e2e_fail "xmllint is not installed (libxml2-utils)"

minutes=${SOAK_MINUTES:-10}
slack_kb=${SOAK_RSS_SLACK_KB:-4096}
report=${SOAK_REPORT:-}
keep=${SOAK_KEEP:-}
[ -n "$keep" ] && mkdir -p "$keep"
# Lines the environment adds to every Qt program's output; they are not the program's errors.
noise='XDG_RUNTIME_DIR|propagateSizeHints'

# Client-area points of the window's controls (all panels open).
TOGGLE_X=61; TOGGLE_Y=(7 48 145 203)          # Palettes, Chips, Color, Mixer
MIXER_TOP=197; TAB_X=12; TAB_Y=(29 65 103 138)
CMD_NEW=(176 24); CMD_DELETE=(248 24)

mkdir -p "$E2E_TMP/app"
# Tall enough for the magnified view: with no room for it nothing is sampled.
printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=760\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
rects=()
for row in $(seq 0 9); do
  for col in $(seq 0 5); do
    rects+=($((col * 60)) $((row * 100)) 60 100 "$(printf '%02X%02X%02X' $((col * 51)) $((row * 28)) $(((col * 37 + row * 53) % 256)))")
  done
done
e2e_paint "${rects[@]}"
e2e_start
app=$(e2e_app_dir)
palettes_at_start=$(grep -o '<Palette[ >/]' "$app/palettes.xml" 2>/dev/null | wc -l)

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$TINTORAL_PID/status" 2>/dev/null; }

# A Lissajous path over the painted area and off it, walked a few points per call.
mapfile -t path < <(awk 'BEGIN { for (i = 0; i < 1000; i++) { t = i * 0.05;
  printf "%d %d\n", 200 + 190 * sin(t), 500 + 480 * sin(1.37 * t + 0.4) } }')
p=0
sweep() { # n points
  local i x y
  for ((i = 0; i < $1; i++)); do
    read -r x y <<<"${path[p]}"
    p=$(((p + 1) % ${#path[@]}))
    xdotool mousemove "$x" "$y"
    sleep 0.02
  done
}

# The palette name dialog: a second window of the program titled exactly "Tintoral".
dialog() {
  xdotool search --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral$' 2>/dev/null | grep -vx "$WIN" | head -n1
}
wait_dialog() { # appear|vanish
  local d i
  for i in $(seq 1 60); do
    d=$(dialog)
    if [ "$1" = appear ] && [ -n "$d" ]; then echo "$d"; return 0; fi
    if [ "$1" = vanish ] && [ -z "$d" ]; then return 0; fi
    sleep 0.05
  done
  return 1
}

created=0 deleted=0 palette_ui=1 toggles=0 grabs=0 pages=0
new_palette() {
  local d
  e2e_click_at "${CMD_NEW[@]}"
  if ! d=$(wait_dialog appear); then
    palette_ui=0
    e2e_log "no palette name dialog appeared; palettes are left out of this run"
    return
  fi
  xdotool windowactivate --sync "$d" 2>/dev/null || xdotool windowfocus --sync "$d"
  xdotool type --clearmodifiers --delay 10 "Soak $created"
  xdotool key --clearmodifiers Return
  wait_dialog vanish || e2e_fail "the palette name dialog stayed open"
  created=$((created + 1))
}
delete_palette() {
  e2e_click_at "${CMD_DELETE[@]}"
  deleted=$((deleted + 1))
}

start=$SECONDS
end=$((start + minutes * 60))
next_sample=$((start + 60))
samples=()
step=0
while [ $SECONDS -lt $end ]; do
  kill -0 "$TINTORAL_PID" 2>/dev/null || { cat "$E2E_TMP/app.log" >&2; e2e_fail "the program exited after $((SECONDS - start)) s"; }
  sweep 25
  case $((step % 6)) in
    0) # a panel closed and opened again
      t=${TOGGLE_Y[$((step / 6 % 4))]}
      e2e_click_at "$TOGGLE_X" "$t"; sleep 0.2; sweep 5
      e2e_click_at "$TOGGLE_X" "$t"; sleep 0.2
      toggles=$((toggles + 1)) ;;
    1|4) # a chip selected and grabbed or released
      e2e_key "F$((step * 7 % 16 + 1))" ctrl+g
      sweep 5
      e2e_key Left Up Right Down
      grabs=$((grabs + 1)) ;;
    2) # another mixer page
      e2e_click_at "$TAB_X" $((MIXER_TOP + ${TAB_Y[$((step / 6 % 4))]}))
      pages=$((pages + 1)) ;;
    3) [ "$palette_ui" = 1 ] && new_palette ;;
    5) [ "$palette_ui" = 1 ] && [ $created -gt $deleted ] && delete_palette ;;
  esac
  step=$((step + 1))
  if [ $SECONDS -ge $next_sample ]; then
    samples+=("$(rss)")
    e2e_log "minute ${#samples[@]}: RSS ${samples[-1]} kB"
    [ -n "$keep" ] && e2e_screenshot "$keep/minute${#samples[@]}.png"
    next_sample=$((next_sample + 60))
  fi
done
final=$(rss)
[ -n "$final" ] || e2e_fail "no RSS at the end"

# Close through the window manager, as a user would, and wait for the program to finish.
e2e_focus
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 200); do kill -0 "$TINTORAL_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$TINTORAL_PID" 2>/dev/null && e2e_fail "the program did not close within 10 s"
wait "$TINTORAL_PID"
status=$?
TINTORAL_PID=""

[ -n "$keep" ] && cp "$app/Tintoral.ini" "$app/palettes.xml" "$E2E_TMP/app.log" "$keep/" 2>/dev/null
first=${samples[0]:-$final}
max=$final
for s in "${samples[@]}"; do [ "$s" -gt "$max" ] && max=$s; done
errors=$(grep -Ev "$noise" "$E2E_TMP/app.log" | grep -c .)
ini_bad=$(tr -d '\r' <"$app/Tintoral.ini" | grep -Evc '^$|^\[[^]]+\]$|^[^=[]+=.*$')
grep -q '^\[Options\]' "$app/Tintoral.ini" || ini_bad=$((ini_bad + 1))
xml_ok=1
xmllint --noout "$app/palettes.xml" 2>"$E2E_TMP/xmllint.log" || xml_ok=0
palettes_at_end=$(grep -o '<Palette[ >/]' "$app/palettes.xml" 2>/dev/null | wc -l)

summary="soak: $minutes min, $step steps ($toggles panel toggles, $grabs chip grabs, $pages page switches, $created palettes created, $deleted deleted)
soak: RSS after 1 min $first kB, at the end $final kB, max $max kB, samples: ${samples[*]}
soak: exit status $status, error lines $errors, Tintoral.ini bad lines $ini_bad, palettes.xml well-formed $xml_ok, palettes $palettes_at_start at start, $palettes_at_end at close"
echo "$summary"
[ -n "$report" ] && echo "$summary" >"$report"

fails=()
[ "$status" -eq 0 ] || fails+=("exit status $status")
[ $((final - first)) -le "$slack_kb" ] || fails+=("RSS grew by $((final - first)) kB")
[ "$errors" -eq 0 ] || { grep -Ev "$noise" "$E2E_TMP/app.log" | head -20 >&2; fails+=("$errors error lines"); }
[ "$ini_bad" -eq 0 ] || { cat -A "$app/Tintoral.ini" >&2; fails+=("Tintoral.ini is malformed"); }
[ "$xml_ok" -eq 1 ] || { cat "$E2E_TMP/xmllint.log" >&2; fails+=("palettes.xml is malformed"); }
[ "$palettes_at_end" -eq $((palettes_at_start + created - deleted)) ] || fails+=("palette count $palettes_at_end, expected $((palettes_at_start + created - deleted))")
[ ${#fails[@]} -eq 0 ] || e2e_fail "$(IFS=';'; echo "${fails[*]}")"
e2e_log "passed"
