#include "upgrade/own_derived_ids.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unordered_set>

#include "core/ids.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// Every record of the collection under its own id; whether any moved.
bool give_own_ids(const std::filesystem::path& db_dir, std::string_view collection, json::array& documents) {
  // The ids the records that name what they are rightly hold.
  std::unordered_set<std::string> derived;
  std::set<std::string> schools;
  for (const json::value& record : documents) {
    const std::optional<std::string> school = document_school(collection, record);
    if (!school) continue;
    schools.insert(*school);
    if (std::optional<std::string> id = natural_id_of(collection, record, *school)) derived.insert(*std::move(id));
  }
  std::set<std::pair<std::string, std::string>> left;  // (school, id) of each id a record left
  for (json::value& record : documents) {
    const std::optional<std::string> school = document_school(collection, record);
    if (!school) continue;
    OwnNaturalId own = take_own_natural_id(collection, record);
    if (!own.was && !own.refusal && natural_id_of(collection, record, *school)) continue;  // its own id already
    if (!own.was) {
      // It names nothing it is: where its kind's records may not, or where
      // its id is derived for another record, it takes a new one.
      std::optional<std::string> held = id_member(record, "_id");
      if (!held || (!own.refusal && !derived.contains(*held))) continue;
      record.as_object()["_id"] = new_random_id();
      own.was = std::move(held);
    }
    left.emplace(*school, *own.was);
  }
  bool moved = !left.empty();
  for (const std::string& school : schools) moved = merge_natural_splits_queued(db_dir, collection, documents, school) || moved;
  // The remote copy under an id left goes, unless a record of its school holds the id now.
  std::set<std::pair<std::string, std::string>> held;
  for (const json::value& record : documents) {
    std::optional<std::string> school = document_school(collection, record);
    std::optional<std::string> id = id_member(record, "_id");
    if (school && id) held.emplace(*std::move(school), *std::move(id));
  }
  for (const auto& [school, id] : left) {
    if (!held.contains({school, id})) enqueue_delete_change(db_dir, school, collection, id);
  }
  return moved;
}

}  // namespace

Status give_records_their_own_ids(const AppState& app) {
  const std::filesystem::path db_dir = app.db_dir();
  const bool every_kind = !std::filesystem::exists(db_dir / kOwnDerivedIdsMarker);
  if (!every_kind && std::filesystem::exists(db_dir / kMarksByClassMarker)) return {};
  for (std::string_view collection : known_collection_names()) {
    if (!keeps_natural_ids(collection) || (!every_kind && collection != kSchoolAttendance)) continue;
    if (!std::filesystem::exists(db_dir / local_collection_file_name(collection))) continue;
    OAK_TRY(modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
      return give_own_ids(db_dir, collection, documents) ? WriteBack::yes : WriteBack::no;
    }));
  }
  for (std::string_view marker : {kOwnDerivedIdsMarker, kMarksByClassMarker}) {
    std::ofstream(db_dir / marker, std::ios::binary | std::ios::trunc) << "done\n";
  }
  return {};
}

}  // namespace oak
