#!/usr/bin/env bash
# Builds the fuzz targets of the envelope reader and the sync state reader
# with clang's libFuzzer (plus AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a bounded time from a few seed inputs. Any crash, leak or
# broken round trip fails the test and leaves the finding in the build folder.
# PELMORA_FUZZ_SECONDS sets the time per target (default 5, to keep the test run short; run longer by hand).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

seconds=${PELMORA_FUZZ_SECONDS:-5}
src="$PELMORA_SOURCE_DIR/src"
out="$PELMORA_BUILD_DIR/fuzz"
command -v clang++ >/dev/null || fail "clang++ is missing (Debian packages clang and libclang-rt-14-dev)"
mkdir -p "$out"

# The modules under test and what they need, compiled once with the fuzzer's
# instrumentation (in parallel) and linked into each target; nothing of the
# CMake build is reused.
mapfile -t sources < <(find "$src/sync/crypto" "$src/sync/envelope" "$src/sync/state" -name '*.cpp' ! -name '*_test.cpp' | sort)
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I"$src")
rm -rf "$out/objects"
mkdir -p "$out/objects"
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -I{} sh -c 'source=$0 dir=$1; shift; clang++ "$@" -c "$source" -o "$dir/$(basename "$source" .cpp).o"' \
    {} "$out/objects" "${flags[@]}" ||
  fail "could not compile the modules under test"
libs=($(pkg-config --libs libsodium libutf8proc))
for target in envelope_open_fuzz state_reader_fuzz; do
  clang++ "${flags[@]}" -fsanitize=fuzzer "$PELMORA_SOURCE_DIR/tests/fuzz/$target.cpp" "$out"/objects/*.o "${libs[@]}" \
    -o "$out/$target" || fail "could not build $target"
done

# Seeds: a plaintext for the sealing mode of the envelope target (mode byte,
# header length, header, content) and a valid state file.
seeds="$TMP/seeds"
mkdir -p "$seeds/envelope" "$seeds/state"
content="hello"
sha=$(printf '%s' "$content" | sha256sum | cut -d' ' -f1)
header="{\"v\":1,\"path\":\"a.md\",\"mtime_ms\":1,\"size\":5,\"sha256\":\"$sha\"}"
{
  printf '\001'
  printf "\\$(printf '%03o' "${#header}")\000\000\000"
  printf '%s%s' "$header" "$content"
} >"$seeds/envelope/plaintext"
printf '\000PSE1\001' >"$seeds/envelope/raw"
cat >"$seeds/state/state.json" <<JSON
{
  "cursor": 4,
  "device_id": null,
  "first_sync_done": true,
  "recovery_acked": false,
  "last_sync_ms": 17,
  "files": {
    "a.md": {"mtime_ms": 1, "size": 5, "sha256": "$sha", "blob_id": "ab", "rev": 2}
  }
}
JSON

run() {
  local target=$1 corpus=$2
  mkdir -p "$out/$target-corpus" "$out/$target-findings"
  (cd "$out/$target-findings" &&
    "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "$out/$target-corpus" "$corpus" >"$out/$target.log" 2>&1) ||
    { tail -n 40 "$out/$target.log" >&2; fail "$target found a problem (see $out/$target-findings)"; }
  echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$') runs, no finding"
}
run envelope_open_fuzz "$seeds/envelope"
run state_reader_fuzz "$seeds/state"
