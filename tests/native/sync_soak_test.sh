#!/usr/bin/env bash
# Random edits, deletions and renames on two devices, synced through faults;
# afterwards nothing written is lost and both notebooks agree. Bounded to
# about half a minute; SOAK_SEED repeats a run.
set -euo pipefail
cd "$PELMORA_SOURCE_DIR"
exec node --import tsx tests/fakes/sync/harness/soak.ts
