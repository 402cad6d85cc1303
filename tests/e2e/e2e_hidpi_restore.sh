#!/usr/bin/env bash
# A place stored at scale 1 near the far corner of a 3840 x 2160 screen lies off the desktop once
# the desktop runs at scale 2 (1920 x 1080 logical pixels): the window still opens on the monitor,
# with its caption in reach, and samples there.
source "$(dirname "$0")/lib.sh"

echo "Xft.dpi: 192" | xrdb -merge || e2e_fail "xrdb failed"
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=3400\r\nY=1900\r\nWidth=284\r\nHeight=639\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY WW WH <<<"$(e2e_window_geometry)"
e2e_log "client area ${WW}x${WH} at $WX,$WY"
[ "$WX" -ge 0 ] && [ "$WY" -ge 0 ] || e2e_fail "the window starts above or left of the screen"
[ $((WX + 100)) -le 3840 ] || e2e_fail "less than 100 device pixels of the window's width lie on the screen"
[ $((WY + 48)) -le 2160 ] || e2e_fail "the window's top lies below the screen"
[ "$WW" -le 3840 ] && [ "$WH" -le 2160 ] || e2e_fail "the window is larger than the screen"
e2e_check_samples 2E8B57
