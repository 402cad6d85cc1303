#!/usr/bin/env bash
# A private headless Wayland desktop for the tests: D-Bus session bus, PipeWire and WirePlumber,
# a compositor, the desktop portal frontend and a backend for it.
#   testbed.sh up mutter STATE   mutter --headless with two virtual monitors and Xwayland, the test
#                                portal backend that hands out mutter's own screen casts
#   testbed.sh up sway STATE     sway headless with Xwayland and the wlroots portal backend
#   testbed.sh down STATE        stops every process of that desktop, by PID
# STATE is a file: `up` writes the desktop's environment there (shell assignments), `down` reads it.
# As root the desktop runs as the unprivileged user $TB_USER (created when missing): sway refuses
# to run as root, and a session bus only admits its own user. Otherwise it runs as the caller.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
TB_USER=${TB_USER:-tintoral-wl}

STATE=""
die() {
  echo "testbed: $*" >&2
  [ -n "$STATE" ] && down "$STATE"
  exit 1
}

lock_owner() { awk '{ print $1; exit }' "$1" 2>/dev/null | tr -cd '0-9'; }

wait_for() { # path seconds
  local n=$(( ${2:-10} * 20 ))
  for _ in $(seq "$n"); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

# Runs "$@" as the desktop's user with only the desktop's environment, in place of the caller.
exec_as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --reuid="$TB_USER" --regid="$TB_USER" --init-groups -- env -i "${ENVIRON[@]}" "$@"
  fi
  exec env -i "${ENVIRON[@]}" "$@"
}
as_user() { (exec_as_user "$@"); }

start() { # name command...: starts in the background, records its PID
  local name=$1; shift
  (exec_as_user "$@") </dev/null >"$R/$name.log" 2>&1 &
  echo "$!" >>"$R/pids"
}

up() {
  local kind=$1 state=$2
  down "$state"  # what an interrupted run left behind
  if [ "$(id -u)" -eq 0 ]; then
    # Both desktops come up at once in a test run: one of them makes the user, under a lock.
    (
      flock 9
      id "$TB_USER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$TB_USER"
    ) 9>/tmp/tintoral-wl.user.lock
  else
    TB_USER=$(id -un)
  fi
  R=$(mktemp -d /tmp/tintoral-wl.XXXXXX)
  chmod 700 "$R"
  mkdir -p "$R/home" "$R/portal"
  ENVIRON=(HOME="$R/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$R" DBUS_SESSION_BUS_ADDRESS="unix:path=$R/bus"
           XDG_SESSION_TYPE=wayland LANG=C.UTF-8)
  : >"$R/pids"
  # From here on a failure takes down what was started.
  { echo "TB_RUNTIME=$R"; } >"$state"
  trap 'down "$state"' ERR
  STATE=$state
  case "$kind" in
    mutter)
      cp "$here/fake_portal_backend.py" "$here/tintoraltest.portal" "$R/portal/"
      ENVIRON+=(WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP=tintoraltest XDG_DESKTOP_PORTAL_DIR="$R/portal")
      ;;
    sway)
      ENVIRON+=(WAYLAND_DISPLAY=wayland-1 XDG_CURRENT_DESKTOP=sway)
      ;;
    *) die "unknown desktop '$kind'" ;;
  esac
  [ "$(id -u)" -eq 0 ] && chown -R "$TB_USER:" "$R"
  start dbus dbus-daemon --session --address="unix:path=$R/bus" --nofork --nopidfile
  wait_for "$R/bus" 10 || die "no session bus: $(cat "$R/dbus.log")"
  start pipewire pipewire
  wait_for "$R/pipewire-0" 10 || die "pipewire did not start"
  start wireplumber wireplumber
  case "$kind" in
    mutter)
      # Windows appear and go at once: no fading window under the pointer.
      start mutter env MUTTER_DEBUG_DISABLE_ANIMATIONS=1 mutter --headless --wayland --wayland-display=wayland-0 \
        --virtual-monitor "${TB_MONITOR1:-1024x768}" --virtual-monitor "${TB_MONITOR2:-640x480}"
      wait_for "$R/wayland-0" 20 || die "mutter did not start: $(tail -5 "$R/mutter.log")"
      local display=""
      for _ in $(seq 200); do
        display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$R/mutter.log" | head -n1)
        [ -n "$display" ] && break
        sleep 0.05
      done
      [ -n "$display" ] || die "mutter started no Xwayland: $(tail -5 "$R/mutter.log")"
      local auth; auth=$(ls "$R"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
      start backend /usr/bin/python3 "$R/portal/fake_portal_backend.py"
      for _ in $(seq 100); do grep -q ready "$R/backend.log" 2>/dev/null && break; sleep 0.05; done
      grep -q ready "$R/backend.log" || die "the test portal backend did not start: $(tail -5 "$R/backend.log")"
      ENVIRON+=(DISPLAY="$display" XAUTHORITY="$auth")
      ;;
    sway)
      cat >"$R/sway.conf" <<EOC
output HEADLESS-1 mode 1024x768@60Hz position 0 0 bg #1E90FF solid_color
default_border none
xwayland enable
exec /usr/libexec/xdg-desktop-portal-wlr
EOC
      mkdir -p "$R/home/.config/xdg-desktop-portal-wlr"
      printf '[screencast]\noutput_name=HEADLESS-1\nchooser_type=none\n' >"$R/home/.config/xdg-desktop-portal-wlr/config"
      [ "$(id -u)" -eq 0 ] && chown -R "$TB_USER:" "$R/home"
      ENVIRON+=(WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1)
      start sway sway -c "$R/sway.conf"
      wait_for "$R/wayland-1" 20 || die "sway did not start: $(tail -5 "$R/sway.log")"
      ENVIRON+=(SWAYSOCK="$(ls "$R"/sway-ipc.*.sock 2>/dev/null | head -n1)")
      # sway holds the lock of the display its Xwayland will use once a client comes.
      local sway_pid lock display=""
      sway_pid=$(tail -n1 "$R/pids")
      for _ in $(seq 100); do
        for lock in /tmp/.X*-lock; do
          [ "$(lock_owner "$lock")" = "$sway_pid" ] && { display=${lock#/tmp/.X}; display=":${display%-lock}"; }
        done
        [ -n "$display" ] && break
        sleep 0.05
      done
      [ -n "$display" ] || die "sway offers no Xwayland display"
      ENVIRON+=(DISPLAY="$display")
      # Its Xwayland admits only its own user; the tests' X tools run as root.
      [ "$(id -u)" -eq 0 ] && as_user xhost +SI:localuser:root >/dev/null
      ;;
  esac
  # D-Bus starts the portal frontend on first use; it must see the desktop.
  as_user dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    ${display:+DISPLAY XAUTHORITY} $( [ "$kind" = mutter ] && echo XDG_DESKTOP_PORTAL_DIR )
  trap - ERR
  {
    echo "TB_USER=$TB_USER"
    echo "TB_RUNTIME=$R"
    printf 'TB_ENV=('; printf '%q ' "${ENVIRON[@]}"; echo ')'
    echo "DISPLAY=${display:-}"
    echo "XAUTHORITY=${auth:-}"
  } >"$state"
  echo "testbed: $kind desktop up in $R${display:+, X display $display}"
}

down() {
  local state=$1
  [ -f "$state" ] || return 0
  local R; R=$(sed -n 's/^TB_RUNTIME=//p' "$state")
  [ -n "$R" ] && [ -d "$R" ] || { rm -f "$state"; return 0; }
  # The processes started here, and those the bus started for them (the portal frontend and its
  # helpers), which carry the desktop's runtime folder in their environment.
  local pids; pids=$(cat "$R/pids" 2>/dev/null || true)
  pids+=" $( (grep -l -z -x "XDG_RUNTIME_DIR=$R" /proc/[0-9]*/environ 2>/dev/null || true) | cut -d/ -f3 | tr '\n' ' ')"
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 40); do
    local alive=0
    for p in $pids; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ $alive -eq 0 ] && break
    sleep 0.05
  done
  for p in $pids; do kill -9 "$p" 2>/dev/null || true; done
  # Xwayland leaves its locks and sockets behind: remove those whose owner was ours.
  local lock owner
  for lock in /tmp/.X*-lock; do
    [ -f "$lock" ] || continue
    owner=$(lock_owner "$lock")
    if [[ " $pids " == *" $owner "* ]]; then
      local n=${lock#/tmp/.X}; n=${n%-lock}
      rm -f "$lock" "/tmp/.X11-unix/X$n"
    fi
  done
  rm -rf "$R" "$state"
}

case "${1:-}" in
  up) [ $# -eq 3 ] || die "usage: testbed.sh up mutter|sway STATE"; up "$2" "$3" ;;
  down) [ $# -eq 2 ] || die "usage: testbed.sh down STATE"; down "$2" ;;
  *) sed -n '2,11p' "$0"; exit 2 ;;
esac
