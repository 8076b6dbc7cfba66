#!/usr/bin/env bash
# The keychain tests against a real Secret Service: a private gnome-keyring in
# its own D-Bus session. Every keychain test must run; a skip is a failure
# here, since this is where they are meant to run for real.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

set +e
bash "$(dirname "$0")/with_keyring.sh" "$PELMORA_BUILD_DIR/pelmora_unit_tests" --gtest_filter='*Keychain*' \
  >"$TMP/out" 2>&1
status=$?
set -e
cat "$TMP/out"
expect_eq "unit test status" 0 "$status"
grep -q '^\[  SKIPPED \]' "$TMP/out" && fail "keychain tests were skipped inside the keyring session"
passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$TMP/out")
[ -n "$passed" ] && [ "$passed" -gt 0 ] || fail "no keychain test ran"
echo "keychain test passed ($passed tests)"
