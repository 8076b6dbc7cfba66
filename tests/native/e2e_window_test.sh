#!/usr/bin/env bash
# The end-to-end test of the application window (tests/e2e), for ctest. It
# builds nothing: without a built application it says so and skips.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
binary="${PELMORA_BUILD_DIR:-$repo/build}/pelmora"
if [ ! -x "$binary" ]; then
  echo "SKIPPED: no application at $binary — build it with 'make build' first"
  exit 0
fi
exec "$repo/tests/e2e/run.sh" "$binary"
