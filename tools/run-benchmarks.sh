#!/usr/bin/env bash
# Runs every benchmark in bench/: shell benchmarks (bench/*/run.sh) and
# TypeScript ones (bench/**/*.bench.ts). On demand only; never part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in bench/*/run.sh; do
  [ -f "$script" ] || continue
  echo "==> $script"
  bash "$script"
done
while IFS= read -r file; do
  echo "==> $file"
  npx tsx "$file"
done < <(find bench -name '*.bench.ts' | sort)
