#!/usr/bin/env bash
# The real page calls the host's services through the permission gate: it
# writes and reads a note under $HOME/Documents and a file in the
# application data folder (where the settings file lives), and is refused
# /etc/passwd, $HOME/.ssh/config, a "file:" URL, an ungranted window command
# and the page's confirm with the gate's own sentences; an inline script
# does not run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

use_temp_home
mkdir -p "$HOME/Documents" "$HOME/.ssh"
echo "Host example" >"$HOME/.ssh/config"
export APP="$PELMORA_BUILD_DIR/pelmora" TMP

export PROBE='(async()=>{const h=window.__PELMORA_HOST__;const home=HOME_DIR;const out=[];
const t=async(label,cmd,args)=>{try{out.push(label+"="+JSON.stringify(await h.invoke(cmd,args)));}
catch(e){out.push(label+"!"+e);}};
await t("mkdir","service:fs|mkdir",{path:home+"/Documents/Notes",recursive:true});
await t("write","service:fs|write_text_file",{path:home+"/Documents/Notes/today.md",contents:"# Today\n- [ ] walk"});
await t("read","service:fs|read_text_file",{path:home+"/Documents/Notes/today.md"});
await t("list","service:fs|read_dir",{path:home+"/Documents/Notes"});
const data=await h.invoke("service:path|resolve_directory",{directory:"appData"});
const file=await h.invoke("service:path|join",{paths:[data,"probe.json"]});
await t("data","service:fs|mkdir",{path:data,recursive:true});
await t("app-data","service:fs|write_text_file",{path:file,contents:"{}"});
await t("passwd","service:fs|read_text_file",{path:"/etc/passwd"});
await t("ssh","service:fs|read_text_file",{path:home+"/.ssh/config"});
await t("file-url","service:opener|open_url",{url:"file:///etc/passwd"});
await t("destroy","service:window|destroy",{});
try{await window.confirm("Start fresh?");out.push("confirm=answered");}catch(e){out.push("confirm!"+e);}
const inline=document.createElement("script");inline.textContent="window.__inlineRan=true";document.head.appendChild(inline);
out.push("inline-script="+(window.__inlineRan?"ran":"blocked"));
return out.join("\n");})()'
PROBE=${PROBE//HOME_DIR/\"$HOME\"}

cat >"$TMP/session.sh" <<'INNER'
set -euo pipefail
source "$PELMORA_SOURCE_DIR/tests/native/session_lib.sh"
export NO_AT_BRIDGE=1
set +e
PELMORA_TEST_PROBE="$PROBE" PELMORA_TEST_PROBE_EXIT=1 "$APP" >"$TMP/app.out" 2>"$TMP/app.err"
status=$?
set -e
expect_eq "exit status after the probe" 0 "$status"
INNER
xvfb-run -a dbus-run-session -- bash "$TMP/session.sh"

sed -n '/^probe: /,$p' "$TMP/app.out" | sed 's/^probe: //' >"$TMP/answers"
cat >"$TMP/expected" <<EXPECTED
mkdir=null
write=null
read="# Today\n- [ ] walk"
list=[{"name":"today.md","isDirectory":false,"isFile":true,"isSymlink":false}]
data=null
app-data=null
passwd!forbidden path: /etc/passwd
ssh!forbidden path: $HOME/.ssh/config
file-url!Not allowed to open url file:///etc/passwd
destroy!Command service:window|destroy not allowed by ACL
confirm!Command service:dialog|confirm not allowed by ACL
inline-script=blocked
EXPECTED
diff -u "$TMP/expected" "$TMP/answers" || fail "the page's answers differ (app output: $(cat "$TMP/app.out"))"
expect_eq "the note on disk" "$(printf '# Today\n- [ ] walk')" "$(cat "$HOME/Documents/Notes/today.md")"
expect_eq "the file in the application data folder" "{}" "$(cat "$XDG_DATA_HOME/com.brakwin.pelmora/probe.json")"
echo "page services test passed"
