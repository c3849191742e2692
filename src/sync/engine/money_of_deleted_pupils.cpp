/*
 * Works out which pupils are named by till records that a run brought while the school holds no
 * student record for them. till_records_held has to be called before the new records are stored;
 * money_of_deleted_pupils_pulled then reads the till again and passes over the ids in that earlier
 * set. Ids are compared in their canonical text on both sides, so a different spelling does not
 * make an old record look new.
 */
#include "sync/engine/money_of_deleted_pupils.hpp"

#include <map>

#include "json/json_members.hpp"
#include "org_documents/org_document_texts.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/incoming_ids.hpp"

namespace oak {

Result<std::unordered_set<std::string>> till_records_held(const CycleParams& params) {
  std::unordered_set<std::string> held;
  const std::string_view fields[] = {"_id"};
  OAK_TRY(for_each_org_document(params.db_dir, kCashierTransactions, params.org_id, fields, [&](const IndexedMembers& record) {
    if (const std::optional<std::string> id = record.id("_id")) held.insert(canonical_id_text(*id));
  }));
  return held;
}

Result<std::vector<KeptMoney>> money_of_deleted_pupils_pulled(const CycleParams& params, const DeletedIds& deleted,
                                                               const std::unordered_set<std::string>& held_before) {
  std::map<std::string, std::string> named;  // by pupil the arrived till records name: its name on them
  const std::string_view till_fields[] = {"_id", "studentId", "studentName"};
  OAK_TRY(for_each_org_document(params.db_dir, kCashierTransactions, params.org_id, till_fields, [&](const IndexedMembers& record) {
    const std::optional<std::string> id = record.id("_id");
    const std::optional<std::string> pupil = record.id("studentId");
    if (!id || !pupil || pupil->empty() || held_before.contains(canonical_id_text(*id))) return;
    // The lookup enters the pupil even when the record carries no name; the name is then filled by
    // the first record that has one, and later names are ignored.
    std::string& name = named[canonical_id_text(*pupil)];
    if (name.empty()) name = std::string(record.text("studentName").value_or(""));
  }));
  std::vector<KeptMoney> kept;
  if (named.empty()) return kept;
  const std::string_view pupil_fields[] = {"_id"};
  OAK_TRY(for_each_org_document(params.db_dir, kSchoolStudents, params.org_id, pupil_fields, [&](const IndexedMembers& pupil) {
    // What remains in `named` after this pass are the pupils without a student record, so the loop
    // below needs no further test.
    if (const std::optional<std::string> id = pupil.id("_id")) named.erase(canonical_id_text(*id));
  }));
  for (const auto& [pupil, name] : named) {
    const bool deleted_here = deleted.contains(kSchoolStudents, json::value(pupil));
    kept.push_back({pupil, name, std::string(deleted_here ? kMoneyOfADeletedPupil : kMoneyOfNoPupil)});
    log_run_entry(params, {{"operation", "sync"},
                           {"collection", kCashierTransactions},
                           {"status", "kept"},
                           {"documentId", pupil},
                           {"error", kept.back().reason}});
  }
  return kept;
}

}  // namespace oak
