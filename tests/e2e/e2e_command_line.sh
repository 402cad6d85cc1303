#!/usr/bin/env bash
# The built program's command line, without a display: --version prints the build's version,
# --help the usage, both exit 0; an unknown option prints the usage to stderr and exits 2.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY

run() { # args...: sets OUT, ERR, RC
  "$TINTORAL" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  RC=$?
  OUT=$(cat "$E2E_TMP/out") ERR=$(cat "$E2E_TMP/err")
}

run --version
e2e_assert_eq "0|tintoral $TINTORAL_VERSION|" "$RC|$OUT|$ERR" "--version"
run --help
e2e_assert_eq "0|Usage: tintoral [options]|" "$RC|$(head -n1 <<<"$OUT")|$ERR" "--help"
grep -q -- '--version' <<<"$OUT" || e2e_fail "--help does not list --version"
run --no-such-option
e2e_assert_eq "2||tintoral: Unknown option 'no-such-option'." "$RC|$OUT|$(head -n1 <<<"$ERR")" "unknown option"
grep -q '^Usage: tintoral \[options\]' <<<"$ERR" || e2e_fail "an unknown option does not print the usage"
e2e_log "--version: $(run --version; echo "$OUT")"
