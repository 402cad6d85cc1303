#!/usr/bin/env bash
# The tree cmake --install makes: what it holds, that its desktop entry, metainfo and man page
# validate, and that the program started from the entry's Exec line, with its own folder not
# writable, keeps its files under XDG_CONFIG_HOME and shows itself to the desktop as tintoral.
source "$(dirname "$0")/lib.sh"

prefix="$E2E_TMP/prefix"
trap 'chmod -R u+w "$prefix" 2>/dev/null; e2e_cleanup' EXIT
cmake --install "$TINTORAL_BUILD" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  { cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install failed"; }
desktop="$prefix/share/applications/tintoral.desktop"
metainfo="$prefix/share/metainfo/org.example.tintoral.metainfo.xml"
man="$prefix/share/man/man1/tintoral.1.gz"
for f in "$prefix/bin/tintoral" "$desktop" "$metainfo" "$man" "$prefix/share/icons/hicolor/scalable/apps/tintoral.svg"; do
  [ -f "$f" ] || e2e_fail "not installed: ${f#"$prefix/"}"
done
for s in 16 22 24 32 48 64 128 256; do
  got=$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/${s}x${s}/apps/tintoral.png" 2>&1)
  e2e_assert_eq "PNG ${s}x${s}" "$got" "the ${s}x${s} icon"
done

# The validators' hints are fine (Graphics and Utility are both main categories); nothing worse.
out=$(desktop-file-validate "$desktop" 2>&1) || e2e_fail "desktop-file-validate: $out"
grep -Eq '(error|warning):' <<<"$out" && e2e_fail "desktop-file-validate: $out"
grep -qx 'Categories=Graphics;Utility;' "$desktop" || e2e_fail "the desktop entry's categories"
out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || e2e_fail "appstreamcli validate: $out"
meta=$(xmllint --xpath 'concat(//release/@version, " ", //launchable, " ", //screenshot/image)' "$metainfo")
e2e_assert_eq "$TINTORAL_VERSION tintoral.desktop https://tintoral.example.org/docs/screenshot.png" "$meta" "metainfo"
out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>&1 >/dev/null)
[ -z "$out" ] || e2e_fail "man page warnings: $out"
zcat "$man" | grep -q '^\.SH FILES' || e2e_fail "the man page has no FILES section"
e2e_assert_eq "tintoral $TINTORAL_VERSION" "$("$prefix/bin/tintoral" --version)" "installed --version"

# Started as the menu would: the Exec line, found on PATH, in a home of its own.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
chmod a-w "$prefix/bin"
mkdir -p "$E2E_TMP/home"
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config"
e2e_launch env PATH="$prefix/bin:$PATH" $exec_line
e2e_assert_eq 'WM_CLASS(STRING) = "tintoral", "Tintoral"' "$(xprop -id "$WIN" WM_CLASS)" "WM_CLASS"
icon_end=$((SECONDS + 5))
until xprop -id "$WIN" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (32 x 32)'; do
  [ $SECONDS -ge $icon_end ] && e2e_fail "no 32 x 32 window icon: $(xprop -id "$WIN" _NET_WM_ICON 2>&1 | grep -v '^  ' | head -n 3)"
  sleep 0.1
done
e2e_check_samples 1E90FF
e2e_wm_close || e2e_fail "the installed program did not close"
wait "$TINTORAL_PID"; e2e_assert_eq 0 "$?" "exit status"
TINTORAL_PID=""

[ -f "$XDG_CONFIG_HOME/tintoral/Tintoral.ini" ] || e2e_fail "no settings file under XDG_CONFIG_HOME: $(ls -A "$XDG_CONFIG_HOME/tintoral" 2>&1)"
grep -q '<Palette name="Default"' "$XDG_CONFIG_HOME/tintoral/palettes.xml" 2>/dev/null ||
  e2e_fail "a first start saved no palette \"Default\" under XDG_CONFIG_HOME"
e2e_assert_eq "tintoral" "$(ls -A "$prefix/bin")" "the installed bin folder after a run"
[ -e "$XDG_CONFIG_HOME/tintoral/.tintoral.lock" ] && e2e_fail "the lock file outlived the close"
e2e_log "files after the run: $(ls -A "$XDG_CONFIG_HOME/tintoral" | tr '\n' ' ')"
