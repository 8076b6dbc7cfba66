#!/usr/bin/env bash
# Runs every test suite once; expects `make build` to have run. Each suite
# reports its own results, and the script fails when any of them failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
asan_dir=${ASAN_DIR:-build-asan}
jobs=$(nproc)
failed=()

step() {
  local name=$1
  shift
  echo "==> $name"
  if ! "$@"; then failed+=("$name"); fi
}

step "layering" tools/check-layering.sh
mapfile -t cxx_files < <(git ls-files '*.cpp' '*.h')
step "C++ formatting" clang-format --dry-run --Werror "${cxx_files[@]}"
step "type check" npx tsc --noEmit -p tsconfig.json
step "lint" npm run --silent lint
step "web formatting" npm run --silent format:check
step "web unit tests" npx vitest run
step "native tests" ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
if [ -n "$(node -e 'console.log(require("./package.json").scripts["test:browser"]||"")')" ]; then
  step "browser tests" npm run --silent test:browser
fi

# The core once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan_flags=(-DPELMORA_SANITIZE=ON -DPELMORA_BUILD_SHELL=OFF -DCMAKE_BUILD_TYPE=Debug)
[ "${CI:-}" = "true" ] && asan_flags+=(-DPELMORA_WERROR=ON)
step "sanitizer build" bash -c "cmake -S . -B '$asan_dir' ${asan_flags[*]} >/dev/null && cmake --build '$asan_dir' -j $jobs --target pelmora_unit_tests pelmora-invoke"
step "sanitizer tests" ctest --test-dir "$asan_dir" -L unit --output-on-failure -j "$jobs"

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test suites passed."
