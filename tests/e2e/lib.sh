# Helpers for the end-to-end scripts; source it from a script run under with-xvfb.
# Needs TINTORAL (the built program) and, for painting, PAINT_ROOT.
set -uo pipefail

E2E_NAME=$(basename "${0:-e2e}" .sh)
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tintoral-e2e.XXXXXX")
TINTORAL_PID=""
WIN=""

e2e_cleanup() {
  if [ -n "$TINTORAL_PID" ] && kill -0 "$TINTORAL_PID" 2>/dev/null; then
    kill "$TINTORAL_PID" 2>/dev/null
    wait "$TINTORAL_PID" 2>/dev/null
  fi
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL [$E2E_NAME]: $*" >&2
  if [ -n "$WIN" ]; then echo "  window title: '$(xdotool getwindowname "$WIN" 2>/dev/null)'" >&2; fi
  exit 1
}

e2e_log() { echo "[$E2E_NAME] $*"; }

e2e_assert_eq() { # expected actual message
  [ "$1" = "$2" ] || e2e_fail "$3: expected '$1', got '$2'"
}

# Starts a private copy of the program, so its settings and palette files are its own; sets WIN.
# Files put in $E2E_TMP/app beforehand are the ones it starts with.
e2e_start() {
  [ -n "${TINTORAL:-}" ] && [ -x "$TINTORAL" ] || e2e_fail "TINTORAL is not an executable: '${TINTORAL:-}'"
  mkdir -p "$E2E_TMP/app"
  cp "$TINTORAL" "$E2E_TMP/app/tintoral"
  (cd "$E2E_TMP/app" && exec ./tintoral "$@" >"$E2E_TMP/app.log" 2>&1) &
  e2e_wait_window $!
}

# Runs a command line that starts the program (an installed one, say) and waits for its window; sets WIN.
e2e_launch() {
  "$@" >"$E2E_TMP/app.log" 2>&1 &
  e2e_wait_window $!
}

e2e_wait_window() { # pid
  TINTORAL_PID=$1
  WIN=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral' 2>/dev/null | head -n1)
  if [ -z "$WIN" ]; then
    cat "$E2E_TMP/app.log" >&2
    e2e_fail "the program's window did not appear"
  fi
  e2e_focus
}

# Waits for the program to end and checks its exit status (default 0).
e2e_wait_exit() {
  local expected="${1:-0}" rc
  for _ in $(seq 1 300); do kill -0 "$TINTORAL_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$TINTORAL_PID" 2>/dev/null && e2e_fail "the program did not end within 15 s"
  wait "$TINTORAL_PID"; rc=$?
  TINTORAL_PID=""
  e2e_assert_eq "$expected" "$rc" "exit status"
}

e2e_app_dir() { echo "$E2E_TMP/app"; }

e2e_title() { xdotool getwindowname "$WIN"; }

# Waits until the title matches an extended regex; fails after the timeout (seconds, default 5).
e2e_wait_title() {
  local re="$1" limit="${2:-5}" t
  local end=$((SECONDS + limit))
  while :; do
    t=$(e2e_title)
    [[ "$t" =~ $re ]] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "title did not match /$re/ within ${limit}s (last: '$t')"
    sleep 0.05
  done
}

# Checks that the title keeps its text for a while (seconds, default 0.5).
e2e_title_stays() {
  local expected="$1" limit="${2:-0.5}" t n
  n=$(awk -v l="$limit" 'BEGIN { print int(l / 0.05) + 1 }')
  for _ in $(seq 1 "$n"); do
    t=$(e2e_title)
    [ "$t" = "$expected" ] || e2e_fail "title changed from '$expected' to '$t'"
    sleep 0.05
  done
}

e2e_focus() {
  xdotool windowactivate --sync "$WIN" 2>/dev/null || xdotool windowfocus --sync "$WIN"
}

# Closes the program through the window manager (Alt+F4); a loaded machine can drop the key before
# the window has the focus, so it asks up to three times. Fails (returns 1) if it is still running.
e2e_wm_close() {
  local try
  for try in 1 2 3; do
    e2e_focus
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 1 140); do kill -0 "$TINTORAL_PID" 2>/dev/null || return 0; sleep 0.05; done
  done
  return 1
}

# xdotool adds the frame offsets twice under a reparenting window manager; xwininfo does not.
e2e_window_geometry() { # prints X Y W H of the client area on the screen
  xwininfo -id "$WIN" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2}
    /^ *Width/{w=$2} /^ *Height/{h=$2} END{gsub(/ /,"",x); gsub(/ /,"",y); gsub(/ /,"",w); gsub(/ /,"",h); print x, y, w, h}'
}

# --sync waits for a motion, which never comes when the pointer is already there.
e2e_move() {
  [ "$(e2e_pointer)" = "$1 $2" ] && return 0
  xdotool mousemove --sync "$1" "$2"
}

e2e_pointer() { # prints X Y
  xdotool getmouselocation --shell | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# Waits until the pointer is at "X Y"; the program moves it after it has read the key.
e2e_wait_pointer() {
  local expected="$1" message="$2" limit="${3:-5}" got
  local end=$((SECONDS + limit))
  while :; do
    got=$(e2e_pointer)
    [ "$got" = "$expected" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "$message: pointer expected at '$expected', got '$got'"
    sleep 0.05
  done
}

# Sends key chords (xdotool names: ctrl+g, F2, Left) to the focused program window.
e2e_key() {
  e2e_focus
  xdotool key --clearmodifiers "$@"
}

e2e_type() {
  e2e_focus
  xdotool type --clearmodifiers --delay 20 "$1"
}

# Clicks the left button at a point given in window coordinates.
e2e_click_at() {
  local g; read -r -a g <<<"$(e2e_window_geometry)"
  e2e_move $((g[0] + $1)) $((g[1] + $2))
  xdotool click 1
}

# paint_root X Y W H RRGGBB [...]: known colours on the root window, kept as its background.
e2e_paint() {
  [ -n "${PAINT_ROOT:-}" ] && [ -x "$PAINT_ROOT" ] || e2e_fail "PAINT_ROOT is not an executable"
  "$PAINT_ROOT" "$@" || e2e_fail "paint_root $* failed"
}

e2e_screenshot() { import -window root "$1" || e2e_fail "screenshot failed"; }

e2e_pixel() { # file X Y -> RRGGBB
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Waits until the screen pixel at X Y shows RRGGBB (the window repaints after its title changes).
e2e_wait_pixel() {
  local x="$1" y="$2" expected="$3" message="$4" limit="${5:-5}" got
  local end=$((SECONDS + limit))
  while :; do
    got=$(import -window root -crop "1x1+${x}+${y}" +repage png:- 2>/dev/null | convert png:- -format '%[hex:p{0,0}]' info: | cut -c1-6)
    [ "$got" = "$expected" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "$message: pixel $x,$y expected $expected, got $got"
    sleep 0.05
  done
}

# Number of distinct colours in a screen rectangle (X Y W H): 1 for a plain area, more with text.
e2e_region_colours() {
  import -window root -crop "${3}x${4}+${1}+${2}" +repage png:- 2>/dev/null | convert png:- -format '%k' info:
}

# Waits until a screen rectangle (X Y W H) holds more than one colour, e.g. a caption appeared.
e2e_wait_region_text() {
  local limit="${5:-5}" end=$((SECONDS + ${5:-5}))
  while [ "$(e2e_region_colours "$1" "$2" "$3" "$4")" -le 1 ]; do
    [ $SECONDS -ge $end ] && e2e_fail "no text appeared in $3x$4+$1+$2 within ${limit}s"
    sleep 0.05
  done
}

e2e_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# Waits until the clipboard holds the expected text.
e2e_wait_clipboard() {
  local expected="$1" limit="${2:-5}" got
  local end=$((SECONDS + limit))
  while :; do
    got=$(e2e_clipboard)
    [ "$got" = "$expected" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "clipboard: expected '$expected', got '$got'"
    sleep 0.05
  done
}

# Checks that the window samples: a block painted in RRGGBB under the pointer reaches the title.
e2e_check_samples() {
  e2e_paint 0 0 120 120 "$1"
  e2e_move 60 60
  e2e_wait_title "^Tintoral - $1\$" 10
}

# Checks the window's magnified view over paint_root's checkerboard (see view_check.py); prints
# its OK line or fails. Arguments: name (for E2E_SHOT_DIR), grid 0/1, zoom, pointer X and Y.
e2e_check_view() {
  local shot="$E2E_TMP/view.ppm" g result
  read -r -a g <<<"$(e2e_window_geometry)"
  sleep 0.3
  import -window root -crop "${g[2]}x${g[3]}+${g[0]}+${g[1]}" +repage -depth 8 "$shot" || e2e_fail "screenshot failed"
  [ -n "${E2E_SHOT_DIR:-}" ] && convert "$shot" "$E2E_SHOT_DIR/${1// /_}.png"
  result=$(python3 "$(dirname "${BASH_SOURCE[0]}")/view_check.py" "$shot" "$2" "$3" "$4" "$5")
  case "$result" in OK*) e2e_log "$1: $result" ;; *) e2e_fail "$1: $result" ;; esac
}
