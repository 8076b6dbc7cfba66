#!/usr/bin/env bash
# The application's life in the desktop, under Xvfb: a close request hides
# the window and the process lives on; a second launch ends with status 0
# and shows the window again; Ctrl+Shift+Space and the tray's secondary
# activation toggle it; the tray menu (clicked over its D-Bus menu) brings
# "tray://run-daily-setup" to the page and quits with status 0; a competing
# key grab gives the one "global shortcut unavailable: " line; Ctrl+Q and
# SIGTERM end the process with status 0; a broken tray image stops the start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

use_temp_home
export APP="$PELMORA_BUILD_DIR/pelmora" XCLIENT="$PELMORA_BUILD_DIR/x_test_client" TMP
[ -x "$XCLIENT" ] || fail "the X test client was not built"

# What the page reports: every close request it hears, then the payload of
# the tray event once it arrives. It logs "test: listening" when both
# listeners are in place.
export PROBE='(async()=>{const h=window.__PELMORA_HOST__;let closes=0;
await h.listen("window://close-requested",()=>{closes++;});
const setup=new Promise(r=>h.listen("tray://run-daily-setup",p=>r(p)).then(()=>
h.invoke("append_log",{timestamp:"t",level:"info",message:"test: listening"})));
const payload=await setup;return "closes="+closes+" setup="+JSON.stringify(payload);})()'

cat >"$TMP/session.sh" <<'INNER'
set -euo pipefail
source "$PELMORA_SOURCE_DIR/tests/native/session_lib.sh"
export NO_AT_BRIDGE=1
log="$XDG_STATE_HOME/com.brakwin.pelmora/logs/pelmora.log"

# The bus name and tray object of a process: the connection of that pid
# that carries the indicator.
tray_item=/org/ayatana/NotificationItem/com_brakwin_pelmora
tray_bus_name() {
  local pid=$1 name
  for name in $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" | tr -d "'"); do
    owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null | grep -o '[0-9]\+' | tail -n 1)
    [ "$owner" = "$pid" ] || continue
    if gdbus introspect --session --dest "$name" --object-path "$tray_item" >/dev/null 2>&1; then
      echo "$name"
      return 0
    fi
  done
  return 1
}
has_tray() { tray_bus_name "$1" >/dev/null; }
menu_layout() {
  gdbus call --session --dest "$1" --object-path "$tray_item/Menu" --method com.canonical.dbusmenu.GetLayout -- 0 -1 '[]'
}
click_menu_item() {
  local bus=$1 label=$2 id
  id=$(menu_layout "$bus" | grep -o "([0-9]*, {[^}]*'label': <'$label'>" | grep -o '^([0-9]*' | tr -d '(')
  [ -n "$id" ] || fail "no tray menu item labelled $label"
  gdbus call --session --dest "$bus" --object-path "$tray_item/Menu" --method com.canonical.dbusmenu.Event -- \
    "$id" clicked '<0>' 0 >/dev/null
}

# ---- the running instance ----
PELMORA_TEST_PROBE="$PROBE" "$APP" >"$TMP/app.out" 2>"$TMP/app.err" &
pid=$!
wait_for "the window" has_window
window=$(find_window)
wait_for "the tray" has_tray "$pid"
bus=$(tray_bus_name "$pid")

# The tray: its title stands in for the tooltip; the menu in its order.
title=$(gdbus call --session --dest "$bus" --object-path "$tray_item" --method org.freedesktop.DBus.Properties.Get \
  org.kde.StatusNotifierItem Title)
expect_eq "tray title" "(<'Orvel'>,)" "$title"
labels=$(menu_layout "$bus" | grep -o "'label': <'[^']*'>\|'type': <'separator'>" | sed "s/'label': <'//;s/'>//;s/'type': <'separator/---/" | paste -sd '|')
expect_eq "tray menu" "Open Pelmora|Set up my day|---|Quit Pelmora" "$labels"

# A close request hides the window; the process lives on.
page_listening() { grep -q 'test: listening' "$log" 2>/dev/null; }
wait_for "the page to listen" page_listening
"$XCLIENT" close "$window"
wait_for "the window to hide on a close request" hidden "$window"
alive "$pid" || fail "the application ended on a close request"

# A second launch ends with status 0 and shows the running window.
set +e
"$APP" >"$TMP/second.out" 2>"$TMP/second.err"
second_status=$?
set -e
expect_eq "second launch status" 0 "$second_status"
wait_for "the second launch to show the window" viewable "$window"

# The global shortcut toggles the window.
xdotool key ctrl+shift+space
wait_for "the shortcut to hide the window" hidden "$window"
xdotool key ctrl+shift+space
wait_for "the shortcut to show the window" viewable "$window"

# The tray's secondary activation toggles it as well.
gdbus call --session --dest "$bus" --object-path "$tray_item" --method org.kde.StatusNotifierItem.SecondaryActivate 0 0 >/dev/null
wait_for "the tray to hide the window" hidden "$window"
gdbus call --session --dest "$bus" --object-path "$tray_item" --method org.kde.StatusNotifierItem.SecondaryActivate 0 0 >/dev/null
wait_for "the tray to show the window" viewable "$window"

# "Set up my day" while hidden: the window comes back and the page hears the event.
"$XCLIENT" close "$window"
wait_for "the window to hide" hidden "$window"
click_menu_item "$bus" "Set up my day"
wait_for "the daily setup to show the window" viewable "$window"
wait_for "the page to hear the tray event" probe_answered "$TMP/app.out"
grep -qx 'probe: closes=2 setup=null' "$TMP/app.out" || fail "the page heard: $(cat "$TMP/app.out")"

# "Quit Pelmora" ends the process with status 0.
click_menu_item "$bus" "Quit Pelmora"
wait_for "the tray to quit" ended "$pid"
set +e
wait "$pid"
quit_status=$?
set -e
expect_eq "quit status" 0 "$quit_status"
grep -q 'global shortcut unavailable' "$TMP/app.err" && fail "the shortcut was refused without a competitor"

# ---- another program holds the shortcut ----
coproc HOLDER { "$XCLIENT" hold-shortcut; }
read -r ready <&"${HOLDER[0]}"
expect_eq "competing grab" holding "$ready"
"$APP" >"$TMP/grabbed.out" 2>"$TMP/grabbed.err" &
pid=$!
wait_for "the window beside a competing grab" has_window
window=$(find_window)
wait_for "the tray beside a competing grab" has_tray "$pid"
expect_eq "shortcut refusal lines" 1 "$(grep -c '^global shortcut unavailable: ' "$TMP/grabbed.err")"
kill "$HOLDER_PID"

# Ctrl+Q in the window quits with status 0.
xdotool windowfocus --sync "$window" key ctrl+q
wait_for "Ctrl+Q to quit" ended "$pid"
set +e
wait "$pid"
ctrl_q_status=$?
set -e
expect_eq "Ctrl+Q status" 0 "$ctrl_q_status"

# ---- SIGTERM ends the process cleanly ----
"$APP" >"$TMP/term.out" 2>"$TMP/term.err" &
pid=$!
wait_for "the window before SIGTERM" has_window
kill -TERM "$pid"
set +e
wait "$pid"
term_status=$?
set -e
expect_eq "SIGTERM status" 0 "$term_status"

# ---- a tray that cannot be built stops the start ----
set +e
PELMORA_TEST_BREAK_TRAY_IMAGE=1 "$APP" >"$TMP/broken.out" 2>"$TMP/broken.err"
broken_status=$?
set -e
expect_eq "broken tray status" 101 "$broken_status"
grep -q '^the set-up of the application failed: the tray image could not be decoded' "$TMP/broken.err" ||
  fail "unexpected set-up failure: $(cat "$TMP/broken.err")"
INNER

xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- bash ${TEST_TRACE:+-x} "$TMP/session.sh"
echo "shell window test passed"
