#!/usr/bin/env bash
# Runs every unit test program of a build in parts, as many parts at once as
# there are jobs, each part one process running every Nth test of its program
# (GoogleTest's sharding). ctest's listing starts one process per test, and a
# sanitizer process takes a tenth of a second or more to start and map its
# memory: over nine hundred tests that was the larger share of their run.
# Prints a line per part, the whole output of a part that fails, and fails
# when one does. `ctest -R NAME` still runs one test on its own.
#
# Usage: run_test_parts.sh BUILD-DIR   (its tests/test_* programs, built)
set -euo pipefail
build="$(cd "$1" && pwd)"
jobs="${JOBS:-$(nproc)}"
# Two parts per job, so a part holding a slow test leaves the others to
# share the jobs.
parts=$((jobs * 2))

programs=()
# The largest program first: it holds the most tests.
while IFS= read -r program; do programs+=("$program"); done < <(
  find "$build/tests" -maxdepth 1 -type f -name 'test_*' -perm -u+x -printf '%s %p\n' | sort -rn | cut -d' ' -f2-)
((${#programs[@]} > 0)) || { echo "no test programs in $build/tests"; exit 1; }

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
for program in "${programs[@]}"; do
  for ((part = 0; part < parts; part++)); do printf '%s\0%s\0' "$program" "$part"; done
done | xargs -0 -n 2 -P "$jobs" bash -c '
  parts="$1" logs="$2" program="$3" part="$4"
  name="$(basename "$program") part $((part + 1))/$parts"
  log="$logs/$(basename "$program").$part"
  started=$SECONDS
  if (cd "$(dirname "$program")" && GTEST_TOTAL_SHARDS="$parts" GTEST_SHARD_INDEX="$part" "$program" >"$log" 2>&1); then
    echo "$name: $(grep -E "^\[  PASSED  \]" "$log" | tail -1) ($((SECONDS - started)) s)"
  else
    cat "$log"
    echo "$name FAILED ($((SECONDS - started)) s)"
    touch "$logs/failed"
  fi' _ "$parts" "$logs"
[[ ! -e "$logs/failed" ]]
