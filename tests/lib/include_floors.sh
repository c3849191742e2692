#!/usr/bin/env bash
# Holds the include drawing of src/ to its floors: a folder may include only
# itself and the folders on the floors below it, so no include runs back up
# and no two folders include each other. Fails, naming each offending line,
# when a file includes a folder above its own (or a folder not listed here).
#
# Usage: include_floors.sh [SRC-DIR]   (default: the src/ beside tests/)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/../../src" && pwd)}"

# Lowest first. One line per floor; folders on one line may not include each
# other. A folder under school/ or sync/ counts on its own.
floors=(
  "base"
  "platform"
  "json"
  "encryption"
  "core"
  "lists"
  "store"
  "sync/queue"
  "org_documents"
  "record_life"
  "sync/settings"
  "sync/engine"
  "money"
  "pages"
  "auth"
  "orgs user_profile audit_log"
  "users"
  "school/school_term"
  "school/levels school/lookups"
  "school/settings"
  "school/students school/classes school/fee_balances"
  "school/dashboard"
  "school/school_module"
  "school/fees currencies receipt payments"
  "upgrade"
  "accounting"
  "finance"
  "payroll cash_office"
  "school/academics school/admissions school/attendance school/discipline school/health school/security"
  "school/exams school/timetable school/lms"
  "school/library school/hostel school/transport school/graduation school/communications school/alumni"
  "analytics admin overrides developer user_requests assets database_tab backup"
  "lib"
  "app"
)

declare -A rank
for i in "${!floors[@]}"; do
  for folder in ${floors[$i]}; do rank[$folder]=$i; done
done

# The folder a path under src/ belongs to, in REPLY (no subshell: the check
# asks it for every include of every file).
folder_of() {
  local path="$1" rest
  case "$path" in
    school/* | sync/*)
      rest="${path#*/}"
      REPLY="${path%%/*}/${rest%%/*}"
      ;;
    */*) REPLY="${path%%/*}" ;;
    *) REPLY="." ;;
  esac
}

status=0
declare -A unranked  # the files of a folder with no floor, each reported once
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder_of "$relative"
  from="$REPLY"
  [[ "$from" == "." ]] && continue  # main.cpp: the process entry sits above every floor
  if [[ -z "${rank[$from]+set}" ]]; then
    echo "$relative: folder $from has no floor in tests/lib/include_floors.sh"
    unranked[$relative]=1
    status=1
  fi
done < <(find "$src" -name '*.hpp' -print0 -o -name '*.cpp' -print0)

# Every include line of src/ in one read: "path:line:#include ...".
while IFS= read -r hit; do
  relative="${hit%%:*}"
  rest="${hit#*:}"
  number="${rest%%:*}"
  [[ -n "${unranked[$relative]+set}" ]] && continue
  folder_of "$relative"
  from="$REPLY"
  [[ "$from" == "." ]] && continue
  target="${rest#*#include \"}"
  target="${target%%\"*}"
  [[ "$target" == */* ]] || continue  # a header beside the file
  folder_of "$target"
  to="$REPLY"
  [[ "$to" == "$from" ]] && continue
  if [[ -z "${rank[$to]+set}" ]]; then
    echo "$relative:$number: includes $target from folder $to, which has no floor"
    status=1
  elif ((rank[$to] >= rank[$from])); then
    echo "$relative:$number: $from includes $target, which is not on a lower floor"
    status=1
  fi
done < <(cd "$src" && grep -rnE --include='*.hpp' --include='*.cpp' '^#include "' . | sed 's|^\./||' || true)
exit $status
