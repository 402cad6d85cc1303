#!/usr/bin/env bash
# The Debian package CPack makes from this build: its control data and contents, and the
# program unpacked from it (dpkg -x into a scratch root) starts and samples.
source "$(dirname "$0")/lib.sh"

cpack -G DEB -B "$E2E_TMP/pkg" --config "$TINTORAL_BUILD/CPackConfig.cmake" >"$E2E_TMP/cpack.log" 2>&1 ||
  { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
deb=$(ls "$E2E_TMP"/pkg/tintoral_*.deb)
e2e_assert_eq "tintoral $TINTORAL_VERSION graphics" "$(dpkg-deb -f "$deb" Package Version Section | awk '{printf "%s%s", sep, $2; sep=" "}')" "control fields"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6network6 libxcb1 qt6-qpa-plugins fonts-liberation; do
  grep -Eq "(^|, )$d( |,|$)" <<<"$depends" || e2e_fail "Depends lacks $d: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tintoral ./usr/share/applications/tintoral.desktop ./usr/share/metainfo/org.example.tintoral.metainfo.xml \
  ./usr/share/man/man1/tintoral.1.gz ./usr/share/icons/hicolor/48x48/apps/tintoral.png; do
  grep -qx -- "$f" <<<"$contents" || e2e_fail "the package lacks $f"
done

root="$E2E_TMP/root"
dpkg -x "$deb" "$root" || e2e_fail "dpkg -x failed"
export XDG_CONFIG_HOME="$E2E_TMP/config"
e2e_launch "$root/usr/bin/tintoral"
e2e_check_samples 336699
e2e_wm_close || e2e_fail "the unpacked program did not close"
wait "$TINTORAL_PID"; e2e_assert_eq 0 "$?" "exit status"
TINTORAL_PID=""
[ -f "$XDG_CONFIG_HOME/tintoral/Tintoral.ini" ] || e2e_fail "the unpacked program kept no settings under XDG_CONFIG_HOME"
grep -q '<Palette name="Default"' "$XDG_CONFIG_HOME/tintoral/palettes.xml" 2>/dev/null ||
  e2e_fail "the unpacked program saved no palette \"Default\" under XDG_CONFIG_HOME"
e2e_log "$(basename "$deb"): Depends: $depends"
