#!/usr/bin/env bash
# Holds every source to compiling on its own, as `-DOAK_UNITY_BUILD=OFF`
# compiles it: in a unity batch a file also sees what the files before it
# included, so a missing include shows only when the batch is split. Each
# source after the first of a batch (the first is compiled alone there
# already) is checked with the batch's own command (its flags and its
# precompiled header, already built) and -fsyntax-only -w, so no object code
# is made and the build's warnings are not repeated. Fails naming each file
# that does not compile alone, with the compiler's text.
#
# Usage: compiles_alone.sh BUILD-DIR   (a configured and built unity build)
set -euo pipefail
build="$(cd "$1" && pwd)"
commands="$build/compile_commands.json"
[[ -f "$commands" ]] || { echo "no $commands"; exit 1; }
jobs="${JOBS:-$(nproc)}"

# CMake writes one key per line, "command" before "file". The command
# of a batch ends in "-o OBJECT -c BATCH"; with -fsyntax-only and a source in
# place of the batch it checks that source.
checks="$(mktemp)"
trap 'rm -f "$checks"' EXIT
command=""
while IFS= read -r line; do
  case "$line" in
    *'"command": "'*)
      command="${line#*\"command\": \"}"
      command="${command%,}"
      command="${command%\"}"
      command="${command//\\\"/\"}"
      command="${command//\\\\/\\}"
      ;;
    *'"file": "'*/Unity/unity_*)
      batch="${line#*\"file\": \"}"
      batch="${batch%,}"
      batch="${batch%\"}"
      sources=()
      while IFS= read -r include; do
        include="${include#\#include \"}"
        sources+=("${include%\"}")
      done < <(grep -E '^#include "' "$batch")
      flags="${command% -o *}"
      for source in "${sources[@]:1}"; do printf '%s -fsyntax-only -w %s\n' "$flags" "$source" >>"$checks"; done
      ;;
  esac
done <"$commands"

[[ -s "$checks" ]] || { echo "no unity batches in $build: nothing to check"; exit 0; }
cd "$build"
failed="$(mktemp)"
trap 'rm -f "$checks" "$failed"' EXIT
# shellcheck disable=SC2016
tr '\n' '\0' <"$checks" | xargs -0 -P "$jobs" -n 1 bash -c '
  if ! text="$(eval "$1" 2>&1)"; then printf "%s\n%s does not compile alone\n" "$text" "${1##* }" >>"$0"; fi' "$failed"
if [[ -s "$failed" ]]; then
  cat "$failed"
  exit 1
fi
echo "$(wc -l <"$checks") sources compile alone"
