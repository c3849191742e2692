#!/usr/bin/env bash
# Smoke test of the desktop window: starts the program under a virtual X
# display (xvfb-run) with a fresh data folder and waits until the window
# exists at its restored size and has finished loading the start page; that
# a school's folder opened under another key makes the start-up say so and
# the pages write nothing; and that a bad data folder still ends start-up
# with code 101.
#
# usage: tests/window/smoke.sh PROGRAM
set -euo pipefail

program=$(realpath "${1:?usage: smoke.sh PROGRAM}")
limit_seconds=25

if [ "${OAK_SMOKE_INSIDE_XVFB:-}" != 1 ]; then
  OAK_SMOKE_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$program"
fi

work=$(mktemp -d)
cleanup() {
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  # The web view's helper processes may still be closing their caches for a
  # moment after the program ends: try again, and never fail the test on it.
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work" 2>/dev/null; } || true
}
trap cleanup EXIT

fail() {
  echo "window smoke test: FAILED: $1" >&2
  echo "--- program output ---" >&2
  cat "$work/out" "$work/err" >&2 || true
  exit 1
}

# Everything the window writes goes below the temporary folder.
export OAK_DATA_DIR="$work/data" XDG_DATA_HOME="$work/xdg-data" XDG_CACHE_HOME="$work/xdg-cache"

started=$SECONDS
"$program" >"$work/out" 2>"$work/err" &
pid=$!

until grep -q "window is showing oak://app/" "$work/out"; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
  (( SECONDS - started < limit_seconds )) || fail "no page loaded within ${limit_seconds}s"
  sleep 0.2
done

window=$(xwininfo -root -tree | grep '"Starling Oak School"' || true)
[ -n "$window" ] || fail "no window titled \"Starling Oak School\""
# No window manager runs under Xvfb, so the window keeps its restored size.
grep -q ' 1280x800+' <<<"$window" || fail "the window is not 1280x800: $window"
kill -0 "$pid" 2>/dev/null || fail "the program ended after loading"

kill "$pid"; wait "$pid" 2>/dev/null || true; pid=

# A school's folder, written under one key, opened by the window under another.
keyed="$work/keyed"
OAK_DATA_DIR="$keyed" LOCAL_DB_ENCRYPTION_KEY="$(printf 'a%.0s' {1..64})" "$program" invoke auth_register_owner \
  '{"email":"head@oak.example","password":"pw","companyName":"Oak"}' >/dev/null || fail "the school was not made"
files_of() { find "$keyed" -type f ! -name '*.lock' -exec sha256sum {} + | sort; }
before=$(files_of)
OAK_DATA_DIR="$keyed" LOCAL_DB_ENCRYPTION_KEY="$(printf 'b%.0s' {1..64})" "$program" >"$work/out" 2>"$work/err" &
pid=$!
started=$SECONDS
until grep -q "window is showing oak://app/" "$work/out"; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended early under another key"
  (( SECONDS - started < limit_seconds )) || fail "no page loaded within ${limit_seconds}s under another key"
  sleep 0.2
done
sleep 2  # the pages' first calls
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
grep -q "^The encryption key in force does not open the data folder $keyed: " "$work/err" ||
  fail "the start-up under another key did not say that the key does not open the folder"
[ "$(files_of)" = "$before" ] || fail "the window wrote in a folder whose key it does not have"

# A data folder that cannot be made stops start-up after the window exists.
echo "not a folder" >"$work/a-file"
# Under a loaded machine the virtual display sometimes refuses a connection
# just after the last window closed; that start is tried again.
for attempt in 1 2 3; do
  status=0
  OAK_DATA_DIR="$work/a-file" timeout 20 "$program" >"$work/out" 2>"$work/err" || status=$?
  grep -q "cannot open the display" "$work/err" || break
  sleep 1
done
[ "$status" = 101 ] || fail "a bad data folder ended with code $status, not 101"
grep -q "^Failed to setup app: error encountered during setup hook: create db dir: " "$work/err" ||
  fail "a bad data folder printed no set-up failure"

echo "window smoke test: passed (start page loaded in $(( SECONDS - started ))s)"
