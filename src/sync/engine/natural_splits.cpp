/*
 * Gives records that stand for one thing of a school an id derived from what they are, and merges
 * copies that sit under different ids. The natural key is worked out by one template, read either
 * from the index or from a parsed record, so the search for splits and the merge itself use the
 * same rule. Incoming records pass through take_own_natural_ids; stored ones go from
 * merge_stored_splits through merge_natural_splits_queued to merge_natural_splits, which changes
 * the caller's array and reports the ids the queue must hear of. mend_natural_splits runs that
 * second path over a whole folder.
 */
#include "sync/engine/natural_splits.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/ids.hpp"
#include "core/natural_ids.hpp"
#include "core/school_membership.hpp"
#include "core/side_effect_failure.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "json/member_readers.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/marks_of_one_day.hpp"
#include "sync/engine/term_history_union.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// The collections a school keeps one record of.
constexpr std::array<std::string_view, 4> kOnePerSchool = {kSchoolSettings, kFinanceSettings, kAccountingSettings,
                                                           kDeveloperSettings};
// The collections whose records are one per source reference.
constexpr std::array<std::string_view, 3> kOnePerSource = {kJournalEntries, kPayments, kExpenses};

bool is_one_of(std::string_view collection, std::span<const std::string_view> collections) {
  return std::find(collections.begin(), collections.end(), collection) != collections.end();
}

// What the record is within its school and collection, from `text_of(key)`
// (a member's text); none for a record that is not one of a kind. The
// one-per-school records have the empty key.
template <class TextOf>
std::optional<std::string> natural_key_from(std::string_view collection, const TextOf& text_of) {
  // An empty key and no key mean different things to natural_id_of: it builds an id from the
  // school and collection for the first and gives none for the second.
  if (is_one_of(collection, kOnePerSchool)) return std::string();
  auto key_of = [&](std::initializer_list<std::string_view> members) -> std::optional<std::string> {
    std::vector<std::string_view> parts;
    for (std::string_view member : members) {
      std::optional<std::string_view> part = text_of(member);
      // One missing or empty member leaves the record without a key, so two results that both lack
      // a studentId are not taken for the same thing.
      if (!part || part->empty()) return std::nullopt;
      parts.push_back(*part);
    }
    return natural_key(parts);
  };
  if (collection == kChartOfAccounts) return key_of({"code"});
  if (is_one_of(collection, kOnePerSource)) return key_of({"sourceRef"});
  if (collection == kSchoolExamResults) return key_of({"examId", "studentId"});
  if (collection == kSchoolGraduation) return key_of({"studentId"});
  if (collection == kSchoolAttendance) {
    // A mark taken without a class is a thing of its own beside the class's,
    // and so is one of the empty class ("<pupil>/<date>" beside "<pupil>/<date>/").
    std::optional<std::string> day = key_of({"studentId", "date"});
    const std::optional<std::string_view> klass = text_of("classId");
    // Unlike the members read by key_of, a class that is present but empty still counts and is
    // joined on; only an absent classId leaves the key at pupil and date.
    if (!day || !klass) return day;
    const std::array<std::string_view, 2> parts = {*day, *klass};
    return natural_key(parts);
  }
  return std::nullopt;
}

// Every member a natural key reads.
constexpr std::string_view kKeyMembers[] = {"code", "sourceRef", "examId", "studentId", "date", "classId", "classTaken"};

std::optional<std::string> natural_key_of(std::string_view collection, const json::value& record) {
  return natural_key_from(collection, [&](std::string_view key) { return text_member(record, key); });
}

// The school a record is of: its `orgId` (an id in any spelling), else its
// plain-text `companyId`.
std::optional<std::string> school_of(const IndexedMembers& record) {
  if (std::optional<std::string> org = record.id("orgId")) return org;
  if (std::optional<std::string_view> company = record.text("companyId")) return std::string(*company);
  return std::nullopt;
}

bool holds_marks_of_one_day(const CollectionText& read);

// Whether some school holds one thing twice in the read: decided on the
// index, so a collection without splits is never made values.
bool holds_splits(const CollectionText& read, std::string_view collection) {
  // Holds the school, a line break and the key. For a one-per-school collection the key is empty,
  // so the second settings record of a school already repeats the entry.
  std::unordered_set<std::string> seen;
  for (std::size_t position = 0; position < read.size(); ++position) {
    const IndexedMembers record(read.index(), read.text(), position);
    const std::optional<std::string> school = school_of(record);
    if (!school) continue;
    const std::optional<std::string> key =
        natural_key_from(collection, [&](std::string_view member) { return record.text(member); });
    if (key && !seen.insert(*school + '\n' + *key).second) return true;
  }
  // Marks of one day under different classes have different natural keys and pass the loop above
  // unnoticed, hence this second test.
  return collection == kSchoolAttendance && holds_marks_of_one_day(read);
}

// Whether a pupil's day of some school holds marks that are one mark: one of
// no class beside a class's, or two classes' of which at most one had its
// class named by a user (merge_marks_of_one_day).
bool holds_marks_of_one_day(const CollectionText& read) {
  struct OfDay {
    bool of_no_class = false;
    int of_a_class = 0;
    int named = 0;
  };
  std::unordered_map<std::string, OfDay> days;
  for (std::size_t position = 0; position < read.size(); ++position) {
    const IndexedMembers record(read.index(), read.text(), position);
    const std::optional<std::string> school = school_of(record);
    const std::optional<std::string> day = pupil_day_of(record);
    if (!school || !day) continue;
    OfDay& marks = days[*school + '\n' + *day];
    if (names_class(record)) {
      ++marks.of_a_class;
      marks.named += class_named_by_user(record);
    } else {
      marks.of_no_class = true;
    }
    // With two class marks, one of them named by a user gives of_a_class 2 and named 1, which
    // calls for a merge; both named gives 2 and 2, and they stay apart. A mark of no class needs
    // just one class mark beside it, whoever named that.
    if ((marks.of_no_class && marks.of_a_class > 0) || (marks.of_a_class > 1 && marks.named <= 1)) return true;
  }
  return false;
}

}  // namespace

bool keeps_natural_ids(std::string_view collection) {
  return is_one_of(collection, kOnePerSchool) || is_one_of(collection, kOnePerSource) ||
         collection == kChartOfAccounts || collection == kSchoolExamResults || collection == kSchoolGraduation ||
         collection == kSchoolAttendance;
}

std::optional<std::string> natural_id_of(std::string_view collection, const json::value& record,
                                         std::string_view org_id) {
  const std::optional<std::string> key = natural_key_of(collection, record);
  if (!key) return std::nullopt;
  if (key->empty()) return school_record_id(org_id, collection);
  return natural_record_id(org_id, collection, *key);
}

OwnNaturalId take_own_natural_id(std::string_view collection, json::value& record) {
  if (!keeps_natural_ids(collection) || !record.is_object()) return {};
  // The school is read from the record itself, not handed in by the caller, so the derived id
  // always follows the school the record says it is of.
  const std::optional<std::string> school = document_school(collection, record);
  if (!school) return {};
  const std::optional<std::string> wanted = natural_id_of(collection, record, *school);
  if (!wanted) {
    // A payment or expense entered by hand names no source; every journal
    // entry names the posting it is.
    if (collection == kPayments || collection == kExpenses) return {};
    return {.was = std::nullopt, .refusal = kNamesNoThing};
  }
  std::optional<std::string> held = id_member(record, "_id");
  // A record without an id differs from `wanted` too: it gets the id, and `was` stays empty, the
  // same answer as for a record that needed no change.
  if (held == wanted) return {};
  record.as_object()["_id"] = *wanted;
  return {.was = std::move(held), .refusal = std::nullopt};
}

std::vector<RefusedRecord> take_own_natural_ids(std::string_view collection, std::vector<json::value>& records) {
  std::vector<RefusedRecord> refused;
  if (!keeps_natural_ids(collection)) return refused;
  std::map<std::string, std::size_t> kept;  // by id, the position of the newest record taking it
  std::vector<bool> dropped(records.size(), false);
  for (std::size_t position = 0; position < records.size(); ++position) {
    const json::value came_as = records[position].is_object() && records[position].as_object().contains("_id")
                                    ? records[position].at("_id")
                                    : json::value(nullptr);
    const OwnNaturalId own = take_own_natural_id(collection, records[position]);
    if (own.refusal) {
      refused.push_back({came_as, *own.refusal});
      dropped[position] = true;
      continue;
    }
    const std::optional<std::string> id = id_member(records[position], "_id");
    if (!id) continue;
    auto [first, added] = kept.try_emplace(*id, position);
    if (added) continue;
    const bool newer = second_is_newer(records[first->second], records[position]);
    // For ids x, y, x with the last one newer, position 0 is dropped and `kept` moves x to
    // position 2; when second_is_newer says no, the earlier record stays.
    dropped[newer ? first->second : position] = true;
    if (newer) first->second = position;
  }
  std::size_t next = 0;
  for (std::size_t position = 0; position < records.size(); ++position) {
    if (dropped[position]) continue;
    // Closes the gaps in place and keeps the order. `next` never runs ahead of `position`, so no
    // record is overwritten before it was moved; the test avoids moving one onto itself.
    if (next != position) records[next] = std::move(records[position]);
    ++next;
  }
  records.resize(next);
  return refused;
}

std::string natural_or_new_id(std::string_view collection, const json::value& record, std::string_view org_id) {
  std::optional<std::string> id = natural_id_of(collection, record, org_id);
  return id ? *std::move(id) : new_random_id();
}

void revive_remade_records(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                           std::span<const std::string> ids) {
  if (Status revived = record_revivals(db_dir, org_id, collection, ids); !revived) {
    report_side_effect_failure("sync", "revive of a record made again failed", revived.error());
  }
}

std::optional<json::value> united_copy(std::string_view collection, const json::value& first, const json::value& second,
                                       const json::value& winner) {
  if (collection != kSchoolSettings) return std::nullopt;
  const std::array<const json::value*, 2> copies = {&first, &second};
  return with_united_terms(copies, winner);
}

MergedSplits merge_natural_splits(std::string_view collection, json::array& documents, std::string_view org_id) {
  if (!keeps_natural_ids(collection)) return {};
  std::map<std::string, std::vector<std::size_t>> things;  // natural id -> the positions of its copies
  std::unordered_set<std::string> held;
  for (std::size_t position = 0; position < documents.size(); ++position) {
    const json::value& record = documents[position];
    // Ids are gathered before the school filter, since a record of another school or of no key can
    // also occupy a wanted id.
    if (std::optional<std::string> id = id_member(record, "_id")) held.insert(*std::move(id));
    if (!record.is_object() || !belongs_to_org(record, org_id)) continue;
    if (std::optional<std::string> id = natural_id_of(collection, record, org_id)) things[*id].push_back(position);
  }
  MergedSplits merged;
  std::vector<std::size_t> dropped;
  for (const auto& [wanted, copies] : things) {
    if (copies.size() < 2) continue;  // a record alone keeps the id it has
    std::size_t kept = copies.front();
    for (std::size_t position : copies) {
      if (second_is_newer(documents[kept], documents[position])) kept = position;
    }
    if (collection == kSchoolSettings) {
      std::vector<const json::value*> all;
      for (std::size_t position : copies) all.push_back(&documents[position]);
      // The united value replaces the kept copy before its id is set below, so the final id lands
      // on the united content. No change flag is needed here: a group of two or more always drops
      // a copy.
      if (std::optional<json::value> united = with_united_terms(all, documents[kept])) documents[kept] = *std::move(united);
    }
    // A record of another thing holding the wanted id (its key edited since)
    // keeps it: the thing then stays under the id of its kept copy.
    const bool wanted_taken = held.contains(wanted) && std::none_of(copies.begin(), copies.end(), [&](std::size_t p) {
      return id_member(documents[p], "_id") == wanted;
    });
    const std::string final_id = wanted_taken ? id_member(documents[kept], "_id").value_or(wanted) : wanted;
    for (std::size_t position : copies) {
      const std::optional<std::string> id = id_member(documents[position], "_id");
      // Has to run before the kept copy is renamed, because its old id is read here. With copies
      // a, W and b, where W is the wanted id and b the newest, `gone` receives a and b, and b's
      // record then becomes W; W itself is not listed, as a record still holds it.
      if (id && *id != final_id) merged.gone.push_back(*id);
      if (position != kept) dropped.push_back(position);
    }
    if (id_member(documents[kept], "_id") != final_id) {
      documents[kept].as_object()["_id"] = final_id;
      merged.changed = true;
    }
  }
  if (!dropped.empty()) merged.changed = true;
  // Groups are visited by id, so the positions come in mixed order. Erasing from the highest down
  // keeps the rest valid: of 1 and 4, removing 1 first would shift the other to 3.
  std::sort(dropped.begin(), dropped.end());
  for (auto position = dropped.rbegin(); position != dropped.rend(); ++position) {
    documents.erase(documents.begin() + static_cast<std::ptrdiff_t>(*position));
  }
  if (collection == kSchoolAttendance) {
    // Comes after the erasing, so copies of the same pupil, date and class are already down to
    // one; its ids are added to those already gone.
    MergedDays days = merge_marks_of_one_day(documents, org_id);
    if (!days.gone.empty()) merged.changed = true;
    merged.gone.insert(merged.gone.end(), days.gone.begin(), days.gone.end());
    merged.rewritten = std::move(days.rewritten);
  }
  return merged;
}

bool merge_natural_splits_queued(const std::filesystem::path& db_dir, std::string_view collection,
                                 json::array& documents, std::string_view org_id) {
  const MergedSplits merged = merge_natural_splits(collection, documents, org_id);
  for (const std::string& id : merged.gone) enqueue_delete_change(db_dir, org_id, collection, id);
  for (const std::string& id : merged.rewritten) {
    for (const json::value& record : documents) {
      // The queue is given the whole record, so it is looked up by id; the school test keeps a
      // record of another school with the same id out of this school's queue.
      if (id_member(record, "_id") == id && belongs_to_org(record, org_id)) enqueue_upsert_change(db_dir, org_id, collection, record);
    }
  }
  return merged.changed;
}

Status merge_stored_splits(const std::filesystem::path& db_dir, std::string_view collection,
                           std::optional<std::string_view> org_id, const ModifyOptions& options) {
  if (!keeps_natural_ids(collection)) return {};
  OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> read,
                       read_collection_text(db_dir, collection, kKeyMembers));
  // Decided on a read made outside the change. The change below works from the documents handed to
  // it and carries nothing over from this read, so a write in between does no harm to the
  // positions it uses.
  if (!holds_splits(*read, collection)) return {};
  return modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    std::set<std::string> schools;
    if (org_id) schools.emplace(*org_id);
    for (std::size_t position = 0; !org_id && position < documents.size(); ++position) {
      if (std::optional<std::string> org = id_member(documents[position], "orgId")) {
        schools.insert(*std::move(org));
      } else if (std::optional<std::string_view> company = text_member(documents[position], "companyId")) {
        schools.emplace(*company);
      }
    }
    bool changed = false;
    for (const std::string& school : schools) {
      // The call stands left of the or, since the other way round the schools after the first
      // changed one would be skipped.
      changed = merge_natural_splits_queued(db_dir, collection, documents, school) || changed;
    }
    return changed ? WriteBack::yes : WriteBack::no;
  }, options);
}

Status mend_natural_splits(const std::filesystem::path& db_dir) {
  // A folder merged before has its register merged once more, by day.
  const bool every_kind = !std::filesystem::exists(db_dir / kNaturalIdsMergedMarker);
  // Without the first marker every kind is merged; with it but not the second, attendance alone;
  // with both, nothing is left to do.
  if (!every_kind && std::filesystem::exists(db_dir / kMarksOfOneDayMarker)) return {};
  for (std::string_view collection : known_collection_names()) {
    if (!keeps_natural_ids(collection) || (!every_kind && collection != kSchoolAttendance)) continue;
    if (!std::filesystem::exists(db_dir / local_collection_file_name(collection))) continue;
    OAK_TRY(merge_stored_splits(db_dir, collection, std::nullopt, {}));
  }
  // Written last, after the merges have succeeded: an early return above leaves out the markers,
  // so the next start tries again.
  for (std::string_view marker : {kNaturalIdsMergedMarker, kMarksOfOneDayMarker}) {
    std::ofstream(db_dir / marker, std::ios::binary | std::ios::trunc) << "merged\n";
  }
  return {};
}

}  // namespace oak
