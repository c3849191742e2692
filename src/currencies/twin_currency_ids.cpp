/*
 * Repairs the stored currency list within a single read-modify-write. School lists are merged
 * first, then one set of ids in use decides which remaining school records need a new id; the
 * merge goes first because it can change the ids that the second step compares.
 */
#include "currencies/twin_currency_ids.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>

#include "core/ids.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "sync/engine/school_currency_list.hpp"

namespace oak {
namespace {

// A school's record carries its `orgId`; the device's carry none.
bool is_school_record(const json::value& record) { return member_of(record, "orgId") != nullptr; }

}  // namespace

Status mend_twin_currency_ids(const AppState& app) {
  if (!std::filesystem::exists(app.db_dir() / local_collection_file_name(kCurrencies))) return {};
  return modify_collection(app.db_dir(), kCurrencies, [&](json::array& currencies) -> Result<WriteBack> {
    // The school ids are copied out first, since the merge may alter the array and leave views
    // into its records dangling.
    std::set<std::string> schools;
    for (const json::value& record : currencies) {
      if (std::optional<std::string_view> org = text_member(record, "orgId")) schools.emplace(*org);
    }
    bool mended = false;
    for (const std::string& school : schools) {
      // The call stands left of `||` so that it runs for each school; the other way round, the
      // first merge would short-circuit the rest.
      mended = merge_school_currency_list_queued(app.db_dir(), currencies, school) || mended;
    }
    // The device's records keep their ids wherever they stand in the file.
    std::unordered_set<std::string> taken;
    for (const json::value& record : currencies) {
      if (std::optional<std::string> id = id_member(record, "_id"); id && !is_school_record(record)) taken.insert(*id);
    }
    for (json::value& record : currencies) {
      if (!is_school_record(record)) continue;
      const std::optional<std::string> id = id_member(record, "_id");
      // The insert both tests and claims the id: with device id A and school records A, B, B, the
      // first and last are renumbered and the middle one keeps B. Records without an id are passed
      // over.
      if (!id || taken.insert(*id).second) continue;
      std::string fresh = new_random_id();
      taken.insert(fresh);
      record.as_object()["_id"] = std::move(fresh);
      mended = true;
    }
    return mended ? WriteBack::yes : WriteBack::no;
  });
}

}  // namespace oak
