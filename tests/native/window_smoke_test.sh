#!/usr/bin/env bash
# The real window under Xvfb: it opens at 1200 x 800 with a 900 x 600 minimum,
# renders the page from the embedded assets, whose bridge answers the host's
# capabilities, and a
# context that fails to build exits 101 with one line and no window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

app="$PELMORA_BUILD_DIR/pelmora"
use_temp_home

# A forced context failure: status 101, one line on standard error, no window.
set +e
PELMORA_TEST_FAIL_CONTEXT=1 xvfb-run -a "$app" >"$TMP/out" 2>"$TMP/err"
status=$?
set -e
expect_eq "context failure status" 101 "$status"
expect_eq "context failure lines" 1 "$(wc -l <"$TMP/err")"
grep -q "context failed" "$TMP/err" || fail "unexpected message: $(cat "$TMP/err")"

# Without a display the application says how to run it.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$app" 2>"$TMP/err"
status=$?
set -e
expect_eq "no display status" 1 "$status"
grep -q "xvfb-run" "$TMP/err" || fail "no hint about xvfb-run: $(cat "$TMP/err")"

# The real window and page.
cat >"$TMP/session.sh" <<'INNER'
set -euo pipefail
export NO_AT_BRIDGE=1
PELMORA_TEST_PROBE="$PROBE" "$APP" >"$TMP/app.out" 2>"$TMP/app.err" &
pid=$!
for _ in $(seq 1 100); do
  grep -q '^probe: ' "$TMP/app.out" 2>/dev/null && break
  sleep 0.1
done
window=$(xdotool search --sync --onlyvisible --name '^Pelmora$' | head -n 1)
xwininfo -id "$window" >"$TMP/size.txt"
xwininfo -id "$window" -size >"$TMP/hints.txt"
xdotool windowsize "$window" 400 300
sleep 0.5
xwininfo -id "$window" >"$TMP/shrunk.txt"
kill "$pid"
wait "$pid" || true
INNER
export APP="$app" TMP
# The page must have rendered its root view, and the bridge must answer.
export PROBE='(async()=>{for(let i=0;i<200&&!document.getElementById("root").firstElementChild;i++)await new Promise(r=>setTimeout(r,50));return JSON.stringify({rendered:!!document.getElementById("root").firstElementChild,styled:[...document.styleSheets].some(s=>{try{return s.cssRules.length>0}catch{return false}}),caps:await window.__PELMORA_HOST__.invoke("get_capabilities",{})});})()'
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- bash "$TMP/session.sh"

grep -q '^probe: {"rendered":true,"styled":true,"caps":{"appleSources":false,"dictation":true,"speech":true,"sync":true,"os":"other"}}$' "$TMP/app.out" ||
  fail "the page did not show the capabilities: $(cat "$TMP/app.out")"
expect_eq "initial width" 1200 "$(awk '/^  Width:/{print $2}' "$TMP/size.txt")"
expect_eq "initial height" 800 "$(awk '/^  Height:/{print $2}' "$TMP/size.txt")"
expect_eq "minimum width" 900 "$(awk '/Program supplied minimum size:/{print $5}' "$TMP/hints.txt")"
expect_eq "minimum height" 600 "$(awk '/Program supplied minimum size:/{print $7}' "$TMP/hints.txt")"
expect_eq "shrunk width stops at" 900 "$(awk '/^  Width:/{print $2}' "$TMP/shrunk.txt")"
echo "window smoke test passed"
