#!/usr/bin/env bash
# The page's update path in the real application, against a loopback
# download host and a key pair made here: a signed artefact is found,
# downloaded, installed over the executable and started by the process
# service's restart; an artefact whose signature does not match changes no
# file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

use_temp_home
export TMP
command -v minisign >/dev/null || fail "minisign is missing (Debian package minisign)"

# The key pair and the new "executable": a script that says it was started.
minisign -G -W -p "$TMP/update.pub" -s "$TMP/update.key" >/dev/null
cat >"$TMP/artefact" <<'SCRIPT'
#!/bin/sh
echo "relaunched $*" >"$RELAUNCH_MARKER"
SCRIPT
minisign -S -s "$TMP/update.key" -m "$TMP/artefact" -x "$TMP/artefact.minisig" >/dev/null
printf 'something else\n' >"$TMP/unsigned"
minisign -S -s "$TMP/update.key" -m "$TMP/unsigned" -x "$TMP/unsigned.minisig" >/dev/null
export PELMORA_TEST_UPDATER_PUBKEY
PELMORA_TEST_UPDATER_PUBKEY=$(base64 -w0 "$TMP/update.pub")

# The download host: one release whose artefact is signed, served under two
# names, the second with the signature of another file.
platform="linux-$(uname -m)"
cat >"$TMP/host.json" <<JSON
{"manifest": {"version": "0.2.16", "notes": "Fixes", "published": "2025-01-01T00:00:00Z",
  "artefacts": [{"platform": "$platform", "url": "{base}/download/pelmora",
                 "signature": "$(base64 -w0 "$TMP/artefact.minisig")"}]},
 "artefacts": {"pelmora": "$(base64 -w0 "$TMP/artefact")"}}
JSON
sed "s|$(base64 -w0 "$TMP/artefact.minisig")|$(base64 -w0 "$TMP/unsigned.minisig")|" "$TMP/host.json" >"$TMP/bad-host.json"

start_host() {
  coproc HOST { cd "$PELMORA_SOURCE_DIR" && exec npx --no-install tsx tests/fakes/serve.ts updates --config "$1"; }
  read -r line <&"${HOST[0]}"
  base=$(sed 's/.*"base":"\([^"]*\)".*/\1/' <<<"$line")
  [ -n "$base" ] || fail "the download host did not start: $line"
}
stop_host() {
  [ -n "${HOST_PID:-}" ] || return 0
  kill "$HOST_PID" 2>/dev/null || true
  wait "$HOST_PID" 2>/dev/null || true
  HOST_PID=""
}
trap 'stop_host; [ -n "${KEEP_TMP:-}" ] || rm -rf "$TMP"' EXIT

# Each run starts a copy of the application, which the install replaces.
install_copy() {
  mkdir -p "$TMP/$1"
  cp "$PELMORA_BUILD_DIR/pelmora" "$TMP/$1/pelmora"
}

cat >"$TMP/session.sh" <<'INNER'
set -euo pipefail
source "$PELMORA_SOURCE_DIR/tests/native/session_lib.sh"
export NO_AT_BRIDGE=1
set +e
PELMORA_TEST_PROBE="$PROBE" PELMORA_TEST_PROBE_EXIT="${PROBE_EXIT:-}" "$APP" >"$TMP/app.out" 2>"$TMP/app.err"
echo "$?" >"$TMP/app.status"
INNER

run_app() {
  APP="$1" PROBE="$2" PROBE_EXIT="${3:-}" PELMORA_TEST_UPDATE_ENDPOINT="$base/updater.json" \
    xvfb-run -a dbus-run-session -- bash "$TMP/session.sh"
}

# ---- a signed update is installed and started ----
start_host "$TMP/host.json"
install_copy good
export RELAUNCH_MARKER="$TMP/relaunched"
run_app "$TMP/good/pelmora" '(async()=>{const h=window.__PELMORA_HOST__;
const u=await h.invoke("service:updater|check",{});
await h.invoke("service:updater|download",{rid:u.rid});
await h.invoke("service:updater|install",{rid:u.rid});
await h.invoke("append_log",{timestamp:"t",level:"info",message:"test: installed "+u.version+" over "+u.currentVersion});
await h.invoke("service:process|restart",{});})()'
expect_eq "status of the process that restarted" 0 "$(cat "$TMP/app.status")"
grep -q 'test: installed 0.2.16 over 0.2.15$' "$XDG_STATE_HOME/com.brakwin.pelmora/logs/pelmora.log" ||
  fail "the update was not installed: $(cat "$TMP/app.out" "$TMP/app.err")"
cmp -s "$TMP/artefact" "$TMP/good/pelmora" || fail "the executable was not replaced by the artefact"
[ -x "$TMP/good/pelmora" ] || fail "the installed executable lost its mode"
for _ in $(seq 1 100); do
  [ -s "$RELAUNCH_MARKER" ] && break
  sleep 0.1
done
expect_eq "the relaunched program" "relaunched " "$(cat "$RELAUNCH_MARKER" 2>/dev/null)"
expect_eq "files beside the executable" 1 "$(ls -A "$TMP/good" | wc -l)"
stop_host

# ---- a signature that does not match changes no file ----
start_host "$TMP/bad-host.json"
install_copy bad
run_app "$TMP/bad/pelmora" '(async()=>{const h=window.__PELMORA_HOST__;
const u=await h.invoke("service:updater|check",{});const out=[];
for(const c of ["download","install"]){try{await h.invoke("service:updater|"+c,{rid:u.rid});out.push(c+" passed");}
catch(e){out.push(c+": "+e);}}
await h.invoke("service:resources|close",{rid:u.rid});return out.join("\n");})()' 1
expect_eq "status after the refused update" 0 "$(cat "$TMP/app.status")"
sed -n '/^probe: /,$p' "$TMP/app.out" >"$TMP/answers"
cat >"$TMP/expected" <<'EXPECTED'
probe: download: the signature of the update does not match its contents
install: the update 0.2.16 has not been downloaded
EXPECTED
diff -u "$TMP/expected" "$TMP/answers" || fail "unexpected answers"
cmp -s "$PELMORA_BUILD_DIR/pelmora" "$TMP/bad/pelmora" || fail "a refused update changed the executable"
expect_eq "files beside the refused executable" 1 "$(ls -A "$TMP/bad" | wc -l)"
echo "updater relaunch test passed"
