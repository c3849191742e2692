/*
 * Decides whether a deleted pupil must stay by comparing the till records held here with those on
 * the remote database, or with those a deletion record lists. Two readers turn either side into a
 * map from till record id to pupil, both in canonical form, so the comparisons are plain lookups.
 * A record held only here revives the pupil, one held only remotely stops the delete, and one
 * absent from the deletion record's list restores the pupil from that record. Local pupil changes
 * and their revivals go through one change_together, and those pupils are logged only after it
 * succeeds.
 */
#include "sync/engine/pupils_kept_for_money.hpp"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_document_texts.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "sync/engine/arrival_follow_ups.hpp"
#include "sync/engine/bson_convert.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/school_copies.hpp"
#include "sync/engine/school_filter.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// The school's records of `collection` here: by canonical id, the canonical
// id of their `member` (none read when `member` is empty).
Result<std::unordered_map<std::string, std::string>> held_here(const CycleParams& params, std::string_view collection,
                                                               std::string_view member) {
  const std::string_view fields[] = {"_id", member};
  // `_id` comes first in `fields`, so a span of one reads the ids alone when no member is asked
  // for.
  OAK_ASSIGN_OR_RETURN(auto read, read_collection_text(params.db_dir, collection,
                                                       std::span(fields, member.empty() ? 1 : 2)));
  std::unordered_map<std::string, std::string> held;
  for (std::size_t position = 0; position < read->size(); ++position) {
    if (!belongs_to_org(*read, position, params.org_id)) continue;
    const IndexedMembers record(read->index(), read->text(), position);
    const std::optional<std::string> id = record.id("_id");
    if (!id) continue;
    const std::optional<std::string> named = member.empty() ? std::nullopt : record.id(member);
    // A record without the member stays in the map with an empty text: its id still counts as
    // held, but it names no pupil.
    held.emplace(canonical_id_text(*id), named ? canonical_id_text(*named) : std::string());
  }
  return held;
}

// The school's remote till records naming `student_ids` (each as text or
// object id), the money a pupil's account reads: by id, the pupil each names.
Result<std::unordered_map<std::string, std::string>> remote_till_records_of(RemoteClient& client, const CycleParams& params,
                                                                        const std::unordered_set<std::string>& student_ids) {
  // An id may be stored remotely in more than one form, so the query lists every form of each
  // pupil; otherwise a payment stored in the other form would be missed.
  json::array forms;
  for (const std::string& id : student_ids) {
    for (json::value& form : remote_id_forms(id)) forms.push_back(std::move(form));
  }
  BsonPtr filter = school_filter(kCashierTransactions, params.org_id);
  OAK_TRY(append_member_in(filter.get(), "studentId", forms));
  RemoteCollection remote = remote_of(client, params, kCashierTransactions);
  OAK_ASSIGN_OR_RETURN(auto copies, school_copies_found(remote, params, kCashierTransactions, filter.get()));
  std::unordered_map<std::string, std::string> payments;
  for (const auto& [key, copy] : copies) {
    const std::optional<std::string> id = id_member(copy, "_id");
    const std::optional<std::string> student = id_member(copy, "studentId");
    // A copy lacking either id is left out, as it could not be matched with a record held here or
    // with a pupil.
    if (id && student) payments.emplace(canonical_id_text(*id), canonical_id_text(*student));
  }
  return payments;
}

// The pupil `student` as its deletion record keeps it, when it keeps one
// of the school under that id.
const json::object* own_deleted_copy(const CycleParams& params, const DeletedIds& deleted, const std::string& student) {
  // `student` must already be canonical, since it is compared below as it stands with the
  // canonical id of the record.
  const Deletion* deletion = deleted.find(kSchoolStudents, student);
  if (deletion == nullptr || !deletion->record) return nullptr;
  // This copy serves only the checks. The pointer returned leads into `deleted` itself, so it is
  // valid only as long as the deletion record there is.
  const json::value record(*deletion->record);
  const std::optional<std::string> record_id = id_member(record, "_id");
  if (!belongs_to_org(record, params.org_id) || !record_id || canonical_id_text(*record_id) != student) return nullptr;
  return &*deletion->record;
}

void log_kept(const CycleParams& params, const KeptPupil& pupil) {
  log_run_entry(params, {{"operation", "sync"},
                         {"collection", kSchoolStudents},
                         {"status", "kept"},
                         {"documentId", pupil.student_id},
                         {"error", pupil.reason}});
}

}  // namespace

Result<std::vector<KeptPupil>> revive_pupils_paid_here(RemoteClient& client, const CycleParams& params,
                                                       const DeletedIds& deleted) {
  std::vector<KeptPupil> kept;
  if (!deleted.any_in(kSchoolStudents)) return kept;
  OAK_ASSIGN_OR_RETURN(const auto pupils, held_here(params, kSchoolStudents, ""));
  std::unordered_set<std::string> deleted_pupils;
  for (const auto& [id, unused] : pupils) {
    if (deleted.contains(kSchoolStudents, json::value(id))) deleted_pupils.insert(id);
  }
  // The till records are read, and the remote database asked, only when a pupil held here is named
  // as deleted; most of the work is skipped otherwise.
  if (deleted_pupils.empty()) return kept;
  OAK_ASSIGN_OR_RETURN(const auto payments, held_here(params, kCashierTransactions, "studentId"));
  OAK_ASSIGN_OR_RETURN(const auto remote, remote_till_records_of(client, params, deleted_pupils));
  std::unordered_set<std::string> paid_here;  // money the deleting device could not have seen
  for (const auto& [id, student] : payments) {
    // One payment missing remotely is enough. With t1 and t2 here for pupil p1 and only t1 on the
    // remote database, t2 puts p1 in the set; with both there, p1 stays deleted.
    if (deleted_pupils.contains(student) && !remote.contains(id)) paid_here.insert(student);
  }
  if (paid_here.empty()) return kept;
  const std::vector<std::string> ids(paid_here.begin(), paid_here.end());
  OAK_TRY(change_together(params.db_dir, [&]() -> Status {
    // The copy the deletion record keeps is the deleting device's last
    // word: when it is the later, the pupil comes back as it.
    OAK_TRY(modify_collection(params.db_dir, kSchoolStudents, [&](json::array& students) -> Result<WriteBack> {
      bool changed = false;
      for (json::value& student : students) {
        if (!belongs_to_org(student, params.org_id)) continue;
        const std::optional<std::string> id = id_member(student, "_id");
        if (!id || !paid_here.contains(canonical_id_text(*id))) continue;
        const json::object* record = own_deleted_copy(params, deleted, canonical_id_text(*id));
        // Without a usable kept copy, or when that copy is not the later, the pupil held here
        // stays as it is and is still revived below.
        if (record == nullptr || !second_is_later(student, json::value(*record))) continue;
        student = json::value(*record);
        changed = true;
      }
      return changed ? WriteBack::yes : WriteBack::no;
    }));
    // Revivals are queued for every pupil in `ids`, whether or not its copy changed above, because
    // it is the revival that undoes the delete.
    return record_revivals(params.db_dir, params.org_id, kSchoolStudents, ids);
  }));
  for (const std::string& id : ids) {
    kept.push_back({id, std::string(kPupilBroughtBack)});
    log_kept(params, kept.back());
  }
  return kept;
}

Result<Deletion> pupil_deletion(const CycleParams& params, const json::object& entry, Deletion deletion) {
  // Without an object payload the deletion keeps no pupil, and own_deleted_copy then finds nothing
  // to restore from; the payments seen are still listed.
  if (const json::value* payload = entry.if_contains("payload"); payload != nullptr && payload->is_object()) {
    deletion.record = payload->get_object();
  }
  const std::string pupil = canonical_id_text(text_member_or(entry, "documentId"));
  OAK_ASSIGN_OR_RETURN(const auto payments, held_here(params, kCashierTransactions, "studentId"));
  for (const auto& [id, student] : payments) {
    // Canonical ids go into the list, the same form bring_back_pupils_paid_unseen looks up.
    if (student == pupil) deletion.payments_seen.insert(id);
  }
  return deletion;
}

Result<std::vector<KeptPupil>> bring_back_pupils_paid_unseen(const CycleParams& params, const DeletedIds& deleted) {
  std::vector<KeptPupil> kept;
  if (!deleted.any_in(kSchoolStudents)) return kept;
  OAK_ASSIGN_OR_RETURN(const auto pupils, held_here(params, kSchoolStudents, ""));
  OAK_ASSIGN_OR_RETURN(const auto payments, held_here(params, kCashierTransactions, "studentId"));
  // The records are copied out, one for each pupil, and the ordered map makes the pupils come back
  // in id order.
  std::map<std::string, json::object> unseen;  // by pupil: the pupil as it was deleted
  for (const auto& [id, student] : payments) {
    // Skips payments naming nobody, pupils still held here and pupils an earlier payment already
    // selected.
    if (student.empty() || pupils.contains(student) || unseen.contains(student)) continue;
    const Deletion* deletion = deleted.find(kSchoolStudents, student);
    const json::object* record = own_deleted_copy(params, deleted, student);
    // `deletion` is safe to read once `record` is set, since own_deleted_copy gives a record only
    // when the deletion exists. If payments_seen holds t1 and this device holds t1 and t2, t1 is
    // passed over and t2 selects the pupil.
    if (record == nullptr || deletion->payments_seen.contains(id)) continue;
    unseen.emplace(student, *record);
  }
  if (unseen.empty()) return kept;
  std::vector<std::string> ids;
  OAK_TRY(change_together(params.db_dir, [&]() -> Status {
    ids.clear();
    OAK_TRY(modify_collection(params.db_dir, kSchoolStudents, [&](json::array& students) -> Result<WriteBack> {
      // Cleared at the start of both lambdas, so that running either again cannot list a pupil
      // twice.
      ids.clear();
      IdHolders holders(kSchoolStudents, students);
      for (const auto& [id, record] : unseen) {
        // `pupils` was read before this change began, so the ids are checked again against the
        // collection as it is now; a pupil stored meanwhile, or an id that is refused, is neither
        // added nor revived.
        if (holders.own(params.org_id, json::value(id)) || holders.refusal(params.org_id, json::value(id))) continue;
        // The size before push_back is the position the pupil is about to take, so this must come
        // first.
        holders.add(params.org_id, json::value(id), students.size());
        students.push_back(json::value(record));
        ids.push_back(id);
      }
      return ids.empty() ? WriteBack::no : WriteBack::yes;
    }));
    OAK_TRY(record_revivals(params.db_dir, params.org_id, kSchoolStudents, ids));
    // These pupils enter the collection outside merge_pulled, so the note it leaves for stored
    // copies has to be left here as well.
    return note_arrival_follow_up(params.db_dir, params.org_id, params.settings_before, kSchoolStudents, ids);
  }));
  for (const std::string& id : ids) {
    kept.push_back({id, std::string(kPupilPaidUnseen)});
    log_kept(params, kept.back());
  }
  return kept;
}

Result<std::optional<KeptPupil>> keep_pupil_paid_elsewhere(RemoteClient& client, const CycleParams& params,
                                                           std::string_view student_id) {
  const std::string pupil = canonical_id_text(student_id);
  OAK_ASSIGN_OR_RETURN(const auto remote, remote_till_records_of(client, params, {pupil}));
  if (remote.empty()) return std::optional<KeptPupil>();
  // Only the ids matter here, so no member is read: a till record held here counts as seen
  // whichever pupil it names.
  OAK_ASSIGN_OR_RETURN(const auto payments, held_here(params, kCashierTransactions, ""));
  for (const auto& [id, student] : remote) {
    // This is the reverse of the test in revive_pupils_paid_here: if the remote database has t1
    // and t2 and this device only t1, t2 keeps the pupil. The first such record settles it.
    if (payments.contains(id)) continue;
    KeptPupil kept{pupil, std::string(kPupilNotDeleted)};
    log_kept(params, kept);
    return std::optional<KeptPupil>(std::move(kept));
  }
  return std::optional<KeptPupil>();
}

Result<bool> send_pupil_as_deleted(RemoteClient& client, const CycleParams& params, const json::object& entry) {
  const json::value* payload = entry.if_contains("payload");
  if (payload == nullptr || !payload->is_object() || !belongs_to_org(*payload, params.org_id)) return false;
  const std::string pupil = canonical_id_text(text_member_or(entry, "documentId"));
  const std::optional<std::string> payload_id = id_member(*payload, "_id");
  // The payload replaces a remote document whole, so it must belong to this school and be the very
  // pupil the entry names.
  if (!payload_id || canonical_id_text(*payload_id) != pupil) return false;
  const json::value id(pupil);
  RemoteCollection remote = remote_of(client, params, kSchoolStudents);
  OAK_ASSIGN_OR_RETURN(BsonPtr filter, school_ids_filter(kSchoolStudents, params.org_id, std::span(&id, 1)));
  OAK_ASSIGN_OR_RETURN(const auto copies, school_copies_found(remote, params, kSchoolStudents, filter.get()));
  for (const auto& [key, copy] : copies) {
    // The payload must be later than every remote copy found; a single copy it does not beat stops
    // the send. With no remote copy the loop passes, and the upsert below inserts the pupil.
    if (!second_is_later(copy, *payload)) return false;
  }
  OAK_ASSIGN_OR_RETURN(BsonPtr replacement, json_to_bson_document(stamped_for_upload(*payload)));
  OAK_TRY(remote.replace_upsert(*filter, *replacement));
  return true;
}

}  // namespace oak
