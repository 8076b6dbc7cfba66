#!/usr/bin/env bash
# Start-up benchmark of the real window under Xvfb: the median time from
# process start to the page's first frame after load, the median round trip
# of a synchronous command from the page (timer resolution in the page is
# coarse, so it is averaged over many calls), and the resident memory of the
# host and its web processes at idle.
set -euo pipefail
cd "$(dirname "$0")/../.."
app=${PELMORA_BUILD_DIR:-build}/pelmora
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
export NO_AT_BRIDGE=1
probe='(async()=>{await new Promise(r=>requestAnimationFrame(()=>r()));const first=Date.now();const s=performance.now();for(let i=0;i<500;i++){await window.__PELMORA_HOST__.invoke("get_capabilities",{});}return JSON.stringify({first,rtt:(performance.now()-s)/500});})()'
for run in $(seq 1 "$RUNS"); do
  rm -f "$WORK/out"
  start=$(date +%s%3N)
  PELMORA_TEST_PROBE="$probe" "$APP" >"$WORK/out" 2>/dev/null &
  pid=$!
  for _ in $(seq 1 300); do grep -q '^probe: ' "$WORK/out" 2>/dev/null && break; sleep 0.05; done
  line=$(sed -n 's/^probe: //p' "$WORK/out")
  sleep 2
  host_kb=$(awk '/VmRSS/{print $2}' /proc/$pid/status)
  web_kb=0
  for child in $(pgrep -P "$pid" || true); do
    web_kb=$((web_kb + $(awk '/VmRSS/{print $2}' /proc/$child/status 2>/dev/null || echo 0)))
  done
  echo "$start $line $host_kb $web_kb" >>"$WORK/results"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
INNER
HOME="$work/home" RUNS=$runs APP=$app WORK=$work xvfb-run -a dbus-run-session -- bash "$work/session.sh"

node -e '
const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const rows = lines.map((l) => { const [start, json, host, web] = l.split(" "); const p = JSON.parse(json); return { frame: p.first - Number(start), rtt: p.rtt, host: Number(host), web: Number(web) }; });
console.log(`runs: ${rows.length}`);
console.log(`start to first frame (median): ${median(rows.map((r) => r.frame))} ms`);
console.log(`sync command round trip from the page (mean of 500 sequential calls, median over runs): ${median(rows.map((r) => r.rtt)).toFixed(3)} ms`);
console.log(`resident memory at idle: host ${(median(rows.map((r) => r.host)) / 1024).toFixed(1)} MiB, web processes ${(median(rows.map((r) => r.web)) / 1024).toFixed(1)} MiB`);
' "$work/results"
