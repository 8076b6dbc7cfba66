#!/usr/bin/env bash
# One simulated device: runs inside its own keyring session (with_keyring.sh)
# and executes native commands for the harness, one at a time. Each request
# is two lines on standard input, the command's name and its JSON arguments;
# each answer is one line: the exit status, then standard output and
# standard error in Base64.
set -uo pipefail
invoke=${PELMORA_INVOKE:?PELMORA_INVOKE names the pelmora-invoke program}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
echo ready
while IFS= read -r name && IFS= read -r args; do
  out=$("$invoke" "$name" "$args" 2>"$errors")
  status=$?
  printf '%s %s %s\n' "$status" "$(printf '%s' "$out" | base64 -w0)" "$(base64 -w0 <"$errors")"
done
