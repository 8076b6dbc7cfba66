#!/usr/bin/env bash
# What the user picks in the file dialogs joins the file system's reach for
# that run only: a notebook folder picked outside the home folder opens its
# direct entries but not its subfolders, a file named in the save dialog can
# be written, and after a restart all of it is refused again. The dialogs
# are real GTK choosers, answered with their keyboard mnemonics.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

use_temp_home
export APP="$PELMORA_BUILD_DIR/pelmora" TMP
outside="$TMP/outside"
mkdir -p "$outside/notebook/sub"
echo "entry" >"$outside/notebook/a.md"
echo "deeper" >"$outside/notebook/sub/b.md"

read -r -d '' PICK <<'JS' || true
(async()=>{const h=window.__PELMORA_HOST__;const out=[];
const t=async(label,cmd,args)=>{try{out.push(label+"="+JSON.stringify(await h.invoke(cmd,args)));}
catch(e){out.push(label+"!"+e);}};
const folder=await h.invoke("service:dialog|open",{directory:true,title:"Pick a notebook",defaultPath:OUTSIDE+"/notebook"});
out.push("picked="+JSON.stringify(folder));
await t("entry","service:fs|read_text_file",{path:folder+"/a.md"});
await t("listing","service:fs|read_dir",{path:folder});
await t("subfolder","service:fs|read_text_file",{path:folder+"/sub/b.md"});
const kit=await h.invoke("service:dialog|save",{title:"Save the recovery kit",defaultPath:OUTSIDE+"/kit.txt"});
out.push("saved="+JSON.stringify(kit));
await t("kit","service:fs|write_text_file",{path:kit,contents:"kit"});
await t("beside","service:fs|write_text_file",{path:OUTSIDE+"/other.txt",contents:"x"});
return out.join("\n");})()
JS
read -r -d '' AFTER <<'JS' || true
(async()=>{const h=window.__PELMORA_HOST__;const out=[];
for(const p of [OUTSIDE+"/notebook/a.md",OUTSIDE+"/kit.txt"]){
try{await h.invoke("service:fs|read_text_file",{path:p});out.push("read "+p);}catch(e){out.push(String(e));}}
return out.join("\n");})()
JS
export PICK=${PICK//OUTSIDE/\"$outside\"} AFTER=${AFTER//OUTSIDE/\"$outside\"}

cat >"$TMP/session.sh" <<'INNER'
set -euo pipefail
source "$PELMORA_SOURCE_DIR/tests/native/session_lib.sh"
export NO_AT_BRIDGE=1
dialog() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_dialog() { [ -n "$(dialog "$1")" ]; }
answer_dialog() {
  wait_for "the dialog \"$1\"" has_dialog "$1"
  xdotool windowfocus --sync "$(dialog "$1")"
  xdotool key "$2"
}

PELMORA_TEST_PROBE="$PICK" PELMORA_TEST_PROBE_EXIT=1 "$APP" >"$TMP/pick.out" 2>"$TMP/pick.err" &
pid=$!
# The chooser opens in the notebook folder; "Open" takes the folder shown.
answer_dialog "Pick a notebook" alt+o
answer_dialog "Save the recovery kit" alt+s
wait_for "the page's answers" probe_answered "$TMP/pick.out"
wait "$pid"

PELMORA_TEST_PROBE="$AFTER" PELMORA_TEST_PROBE_EXIT=1 "$APP" >"$TMP/after.out" 2>"$TMP/after.err"
INNER
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- bash "$TMP/session.sh"

sed -n '/^probe: /,$p' "$TMP/pick.out" | sed 's/^probe: //' >"$TMP/picked"
cat >"$TMP/expected" <<EXPECTED
picked="$outside/notebook"
entry="entry\n"
listing=[{"name":"a.md","isDirectory":false,"isFile":true,"isSymlink":false},{"name":"sub","isDirectory":true,"isFile":false,"isSymlink":false}]
subfolder!forbidden path: $outside/notebook/sub/b.md
saved="$outside/kit.txt"
kit=null
beside!forbidden path: $outside/other.txt
EXPECTED
diff -u "$TMP/expected" "$TMP/picked" || fail "the picked paths were not reached as expected"
expect_eq "the saved kit" kit "$(cat "$outside/kit.txt")"

sed -n '/^probe: /,$p' "$TMP/after.out" | sed 's/^probe: //' >"$TMP/after"
printf 'forbidden path: %s\nforbidden path: %s\n' "$outside/notebook/a.md" "$outside/kit.txt" >"$TMP/expected-after"
diff -u "$TMP/expected-after" "$TMP/after" || fail "a new run still reached what the last one picked"
echo "dialog reach test passed"
