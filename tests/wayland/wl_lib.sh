# Helpers for the tests on the headless Wayland desktop; source it from a test script.
# Needs TINTORAL (the built program), WL_COLOURS (the colour client) and WL_STATE (the state file
# the desktop's start wrote, see testbed.sh). The X tools here run as the caller and reach the
# program's window through the desktop's Xwayland.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

[ -f "${WL_STATE:-}" ] || e2e_fail "no Wayland desktop: WL_STATE '${WL_STATE:-}' is missing"
# shellcheck disable=SC1090
source "$WL_STATE"
export DISPLAY XAUTHORITY
chmod 755 "$E2E_TMP"
WL_APP="$E2E_TMP/app"
WL_COLOURS_PID=""
WL_PAINTED=0

wl_cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "--- the program said:" >&2; tail -n 20 "$E2E_TMP/app.log" >&2 2>/dev/null
    echo "--- the portal backend said:" >&2; tail -n 12 "$TB_RUNTIME/backend.log" >&2 2>/dev/null
  fi
  if [ -n "$WL_COLOURS_PID" ] && kill -0 "$WL_COLOURS_PID" 2>/dev/null; then kill "$WL_COLOURS_PID"; fi
  [ -n "${WL_PORTAL_CHANGED:-}" ] && wl_portal_offers ScreenCast RemoteDesktop
  # What a test changed on the shared desktop goes back to how the next test expects it.
  wl_ctl SetPolicy accept >/dev/null 2>&1
  e2e_cleanup
}
trap wl_cleanup EXIT

# Runs a command as the desktop's user, in the desktop's session, in place of the shell (so that
# "wl_as_user ... &" leaves the command's own PID in $!).
wl_exec_as_user() {
  local extra=()
  # A sanitizer build reports as it would in the caller's environment.
  for v in ASAN_OPTIONS UBSAN_OPTIONS; do [ -n "${!v:-}" ] && extra+=("$v=${!v}"); done
  if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --reuid="$TB_USER" --regid="$TB_USER" --init-groups -- env -i "${TB_ENV[@]}" "${extra[@]}" "$@"
  fi
  exec env -i "${TB_ENV[@]}" "${extra[@]}" "$@"
}
wl_as_user() { (wl_exec_as_user "$@"); }

# Calls the test portal backend: SetPolicy accept|refuse, MovePointer X Y, Click X Y, EndCasts,
# Counters.
wl_ctl() {
  local method=$1; shift
  local args=()
  for a in "$@"; do
    case "$method" in MovePointer|Click) args+=("$a.0") ;; *) args+=("$a") ;; esac
  done
  wl_as_user gdbus call --session --dest org.freedesktop.impl.portal.desktop.tintoraltest \
    --object-path /org/tintoral/Test --method "org.tintoral.Test.$method" "${args[@]}"
}

wl_counter() { wl_ctl Counters | tr -d "(){},'" | tr ' ' '\n' | awk -v k="$1:" '$0 == k { getline; print }' | sed 's/uint32//'; }

wl_move() { wl_ctl MovePointer "$1" "$2" >/dev/null || e2e_fail "cannot move the pointer to $1,$2"; }
wl_click() { wl_ctl Click "$1" "$2" >/dev/null || e2e_fail "cannot click at $1,$2"; }
wl_key() { xdotool key --clearmodifiers "$@"; }  # to the window that has the keyboard

# Which backend interfaces the desktop's portal finds ("ScreenCast", "RemoteDesktop"): the portal
# file is rewritten and the running portal stopped (by PID); the bus starts it anew on the next call.
wl_portal_offers() {
  local list="" i pid
  for i in "$@"; do list+="org.freedesktop.impl.portal.$i;"; done
  sed -i "s/^Interfaces=.*/Interfaces=$list/" "$TB_RUNTIME/portal/tintoraltest.portal"
  for pid in $(grep -l -z -x "XDG_RUNTIME_DIR=$TB_RUNTIME" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "xdg-desktop-por" ] || continue
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  done
  WL_PORTAL_CHANGED=1
}

# Waits until the title matches while the pointer rocks between X,Y and X+1,Y: after the desktop
# starts sharing anew it reports the pointer with the next motion.
wl_wait_title_at() {
  local x="$1" y="$2" re="$3" end=$((SECONDS + ${4:-10})) d=0
  while :; do
    wl_move $((x + d)) "$y"
    d=$((1 - d))
    [[ "$(e2e_title)" =~ $re ]] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "title did not match /$re/ with the pointer at $x,$y (last: '$(e2e_title)')"
    sleep 0.2
  done
}

# Waits until the title has read TITLE for HOLD seconds on end: frames from an earlier pointer
# position may still be on their way and show for a moment before it.
wl_wait_title_steady() { # title [hold]
  local want="$1" hold="${2:-0.5}" end=$((SECONDS + 10)) since=""
  while :; do
    if [ "$(e2e_title)" = "$want" ]; then
      [ -n "$since" ] || since=$(date +%s.%N)
      awk -v s="$since" -v h="$hold" -v n="$(date +%s.%N)" 'BEGIN { exit !(n - s >= h) }' && return 0
    else
      since=""
    fi
    [ $SECONDS -ge $end ] && e2e_fail "title did not stay '$want' for ${hold}s (last: '$(e2e_title)')"
    sleep 0.05
  done
}

# Starts the colour client on every monitor, all in RRGGBB.
wl_colours_start() {
  cp "$WL_COLOURS" "$E2E_TMP/wl_colours"
  mkfifo "$E2E_TMP/colours.fifo"
  chmod 666 "$E2E_TMP/colours.fifo"
  (wl_exec_as_user env QT_QPA_PLATFORM=wayland "$E2E_TMP/wl_colours" --keep-showing) <"$E2E_TMP/colours.fifo" >"$E2E_TMP/colours.log" 2>&1 &
  WL_COLOURS_PID=$!
  exec 8>"$E2E_TMP/colours.fifo"
  wl_paint "clear $1"
}

# Sends one command (fill X Y W H RRGGBB, clear RRGGBB) and waits until it is on the screen.
wl_paint() {
  echo "$*" >&8
  WL_PAINTED=$((WL_PAINTED + 1))
  local end=$((SECONDS + 10))
  until grep -q "^painted $WL_PAINTED " "$E2E_TMP/colours.log" 2>/dev/null; do
    [ $SECONDS -ge $end ] && e2e_fail "the colour client did not paint '$*': $(cat "$E2E_TMP/colours.log")"
    sleep 0.02
  done
}

# Starts a private copy of the program as the desktop's user. The settings file gets [Options] with
# the window at X, Y and tall enough for the magnified view, unless Tintoral.ini is already there.
wl_start() {
  mkdir -p "$WL_APP"
  cp "$TINTORAL" "$WL_APP/tintoral"
  [ -f "$WL_APP/Tintoral.ini" ] || printf '[Options]\r\nX=%s\r\nY=%s\r\nWidth=284\r\nHeight=700\r\n\r\n' "${1:-700}" "${2:-20}" >"$WL_APP/Tintoral.ini"
  [ "$(id -u)" -eq 0 ] && chown -R "$TB_USER:" "$WL_APP"
  : >"$E2E_TMP/app.log"
  (wl_exec_as_user "$WL_APP/tintoral") >"$E2E_TMP/app.log" 2>&1 &
  TINTORAL_PID=$!
  # --all: xdotool otherwise takes a window matching any one of the conditions.
  WIN=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral' 2>/dev/null | head -n1)
  if [ -z "$WIN" ]; then
    cat "$E2E_TMP/app.log" >&2
    e2e_fail "the program's window did not appear"
  fi
}

# The window's client area on the desktop: X Y W H.
wl_window_geometry() { e2e_window_geometry; }

wl_screenshot() { import -window "$WIN" "$1" || e2e_fail "screenshot of the window failed"; }

# Waits until the program has told the terminal a text (a state's long form).
wl_wait_log() {
  local text="$1" limit="${2:-10}" end=$((SECONDS + ${2:-10}))
  until grep -qF -- "$text" "$E2E_TMP/app.log"; do
    [ $SECONDS -ge $end ] && e2e_fail "the program did not report '$text' within ${limit}s: $(cat "$E2E_TMP/app.log")"
    sleep 0.05
  done
}

# The hint line under the chips, as a screenshot shows it: prints "maroon" when it shows a state
# in white on maroon, "plain" otherwise.
wl_hint_colour() {
  local shot="$E2E_TMP/hint.png"
  wl_screenshot "$shot"
  # The line is 254 pixels wide at x 10 of the chips panel, under the two rows of chips.
  local n; n=$(convert "$shot" -crop 254x14+12+120 +repage -fill black +opaque '#800000' -fill white -opaque '#800000' \
              -format '%[fx:int(mean*w*h)]' info:)
  [ "${n:-0}" -gt 1500 ] && echo maroon || echo plain
}

# Waits until the hint line shows a state (maroon) or not (plain).
wl_wait_hint() {
  local want="$1" message="$2" end=$((SECONDS + ${3:-10})) got
  while :; do
    got=$(wl_hint_colour)
    [ "$got" = "$want" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "$message: the hint line is $got, not $want"
    sleep 0.1
  done
}

# Gives the window the keyboard with a click on the first chip (where the arrow keys reach the
# window), and waits until the hint line says the window has it. Only while no state is shown.
wl_focus() {
  local g try; read -r -a g <<<"$(wl_window_geometry)"
  for try in 1 2 3; do
    wl_click $((g[0] + 25)) $((g[1] + 72))
    local end=$((SECONDS + 2))
    while [ $SECONDS -lt $end ]; do
      [ "$(wl_hint_colour)" = plain ] && return 0
      sleep 0.1
    done
  done
  e2e_fail "the window did not get the keyboard"
}

# Checks the magnified view in a screenshot of the window: the pointer's cell shows CELL in the
# hi-lite frame, with AROUND beyond it (view_check.py). The screenshot goes to E2E_SHOT_DIR as NAME.
wl_check_view() { # zoom around cell name
  local shot="$E2E_TMP/shot.png" result
  wl_screenshot "$shot"
  [ -n "${E2E_SHOT_DIR:-}" ] && cp "$shot" "$E2E_SHOT_DIR/$4.png"
  convert "$shot" "$E2E_TMP/window.ppm" || e2e_fail "conversion failed"
  result=$(python3 "$(dirname "${BASH_SOURCE[0]}")/view_check.py" "$E2E_TMP/window.ppm" "$1" "$2" "$3")
  case "$result" in
    OK*) e2e_log "magnified view: $result" ;;
    *) e2e_fail "magnified view: $result" ;;
  esac
}

# Clicks the hint line to ask the desktop again, waits until sampling at X,Y gives a title that
# matches, and until the hint line is plain again once the window has the keyboard.
wl_retry_from_hint() { # x y regex
  local hx hy
  read -r hx hy <<<"$(wl_hint_point)"
  wl_click "$hx" "$hy"
  wl_wait_title_at "$1" "$2" "$3"
  wl_focus
}

# The hint line's middle in desktop coordinates, for a click.
wl_hint_point() {
  local g; read -r -a g <<<"$(wl_window_geometry)"
  echo "$((g[0] + 137)) $((g[1] + 127))"
}
