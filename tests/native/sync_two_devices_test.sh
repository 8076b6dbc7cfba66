#!/usr/bin/env bash
# Two devices with their own notebooks, data folders and keyrings sync one
# account through the native commands against the sync fake.
set -euo pipefail
cd "$PELMORA_SOURCE_DIR"
exec node --import tsx tests/fakes/sync/harness/twoDevices.ts
