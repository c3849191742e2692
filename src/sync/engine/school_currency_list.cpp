#include "sync/engine/school_currency_list.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "core/natural_ids.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// Whether the record is of the school's list: its `orgId`, text or {"$oid"}.
bool of_school(const json::value& record, std::string_view org_id) { return id_member(record, "orgId") == org_id; }

// The code of a record of the school's list; none for another's record or a
// record of no code text.
std::optional<std::string_view> school_code(const json::value& record, std::string_view org_id) {
  if (!of_school(record, org_id)) return std::nullopt;
  return text_member(record, "code");
}

}  // namespace

std::string school_currency_id(std::string_view org_id, std::string_view code) {
  return natural_record_id(org_id, kCurrencies, code);
}

MergedCurrencyList merge_school_currency_list(json::array& currencies, std::string_view org_id) {
  std::map<std::string_view, std::size_t> newest;  // by code, its record's position
  for (std::size_t position = 0; position < currencies.size(); ++position) {
    const std::optional<std::string_view> code = school_code(currencies[position], org_id);
    if (!code) continue;
    auto [kept, first] = newest.try_emplace(*code, position);
    if (!first && second_is_newer(currencies[kept->second], currencies[position])) kept->second = position;
  }
  // An id a record outside the list holds (the device's own list, as older
  // builds copied it under its ids) is never one to delete: a delete of it
  // would take that record too.
  std::unordered_set<std::string> held_outside;
  for (const json::value& record : currencies) {
    if (of_school(record, org_id)) continue;
    if (std::optional<std::string> id = id_member(record, "_id")) held_outside.insert(*std::move(id));
  }
  std::vector<std::string> gone;
  std::vector<std::size_t> dropped;
  std::vector<std::pair<std::size_t, std::string>> renamed;
  for (const auto& [code, position] : newest) {
    std::string wanted = school_currency_id(org_id, code);
    for (std::size_t other = 0; other < currencies.size(); ++other) {
      if (school_code(currencies[other], org_id) != code) continue;
      const std::optional<std::string> id = id_member(currencies[other], "_id");
      // The derived id is the kept record's own: never one to delete.
      if (id && *id != wanted && !held_outside.contains(*id)) gone.push_back(*id);
      if (other != position) dropped.push_back(other);
    }
    if (id_member(currencies[position], "_id") != wanted) renamed.emplace_back(position, std::move(wanted));
  }
  if (dropped.empty() && renamed.empty()) return {};
  for (auto& [position, wanted] : renamed) currencies[position].as_object()["_id"] = wanted;
  std::sort(dropped.begin(), dropped.end());
  for (auto position = dropped.rbegin(); position != dropped.rend(); ++position) {
    currencies.erase(currencies.begin() + static_cast<std::ptrdiff_t>(*position));
  }
  return {.changed = true, .gone = std::move(gone)};
}

bool merge_school_currency_list_queued(const std::filesystem::path& db_dir, json::array& currencies,
                                       std::string_view org_id) {
  const MergedCurrencyList merged = merge_school_currency_list(currencies, org_id);
  for (const std::string& id : merged.gone) enqueue_delete_change(db_dir, org_id, kCurrencies, id);
  return merged.changed;
}

}  // namespace oak
