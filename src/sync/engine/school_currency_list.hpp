// A school's own currency list (its records of "currencies", those whose
// `orgId` is the school) as one list on every device: each record's `_id` is
// derived from the school and its code, so two devices that each copy the
// device's list for the school, or mend it, make the same records, and the
// copies of one record meet by id. A list split in two (two ids for one code,
// as older builds left it) is merged by code: of each code the newest record
// is kept. Thread-safe: functions over the caller's documents.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

// The `_id` of the school's record of `code` (core/ids.hpp derived_id).
std::string school_currency_id(std::string_view org_id, std::string_view code);

// Leaves one record of each code in the school's list, the newest of them
// (second_is_newer), under school_currency_id; the others are removed. A
// record with no code text keeps its place and id. `gone` holds the ids the
// list no longer holds (removed, or renamed away) and no other record of
// `currencies` holds.
struct MergedCurrencyList {
  bool changed = false;
  std::vector<std::string> gone;
};
MergedCurrencyList merge_school_currency_list(json::array& currencies, std::string_view org_id);

// merge_school_currency_list inside the caller's change of the collection,
// with a delete queued for each id the list no longer holds, so that its
// remote copy goes and never comes back (recorded when the change commits).
// Whether the list changed.
bool merge_school_currency_list_queued(const std::filesystem::path& db_dir, json::array& currencies,
                                       std::string_view org_id);

}  // namespace oak
