#!/usr/bin/env bash
# Runs the end-to-end test of the application window: a virtual display, a
# private session bus with an unlocked keyring, a temporary HOME, and the
# loopback fakes started by the test itself. It builds nothing.
#
#   tests/e2e/run.sh [PATH/TO/pelmora]
#
# Screenshots go to $PELMORA_E2E_OUT (default: test-results/e2e).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
binary=$(realpath -m "${1:-${PELMORA_BINARY:-$repo/${PELMORA_BUILD_DIR:-build}/pelmora}}")
out=$(realpath -m "${PELMORA_E2E_OUT:-$repo/test-results/e2e}")

for tool in xvfb-run WebKitWebDriver secret-tool node; do
  command -v "$tool" >/dev/null || {
    echo "$0: $tool is missing (see tools/debian-packages.txt)" >&2
    exit 1
  }
done
[ -x "$binary" ] || {
  echo "$0: no application at $binary" >&2
  exit 1
}

cd "$repo"
export NO_AT_BRIDGE=1 PELMORA_BINARY="$binary" PELMORA_E2E_OUT="$out"
# with_keyring.sh gives the command its own session bus, an unlocked keyring
# and a temporary HOME with its XDG folders.
exec xvfb-run -a -s "-screen 0 1440x900x24" \
  bash "$repo/tests/native/with_keyring.sh" node --import tsx "$repo/tests/e2e/window.e2e.ts"
