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
  std::vector<KeptMoney> kept;
  if (!deleted.any_in(kSchoolStudents)) return kept;
  std::unordered_set<std::string> pupils;
  const std::string_view pupil_fields[] = {"_id"};
  OAK_TRY(for_each_org_document(params.db_dir, kSchoolStudents, params.org_id, pupil_fields, [&](const IndexedMembers& pupil) {
    if (const std::optional<std::string> id = pupil.id("_id")) pupils.insert(canonical_id_text(*id));
  }));
  std::map<std::string, std::string> gone;  // by pupil: its name on the till records
  const std::string_view till_fields[] = {"_id", "studentId", "studentName"};
  OAK_TRY(for_each_org_document(params.db_dir, kCashierTransactions, params.org_id, till_fields, [&](const IndexedMembers& record) {
    const std::optional<std::string> id = record.id("_id");
    const std::optional<std::string> named = record.id("studentId");
    if (!id || !named || held_before.contains(canonical_id_text(*id))) return;
    const std::string pupil = canonical_id_text(*named);
    if (pupils.contains(pupil) || !deleted.contains(kSchoolStudents, json::value(pupil))) return;
    std::string& name = gone[pupil];
    if (name.empty()) name = std::string(record.text("studentName").value_or(""));
  }));
  for (const auto& [pupil, name] : gone) {
    kept.push_back({pupil, name, std::string(kMoneyOfADeletedPupil)});
    log_run_entry(params, {{"operation", "sync"},
                           {"collection", kCashierTransactions},
                           {"status", "kept"},
                           {"documentId", pupil},
                           {"error", kept.back().reason}});
  }
  return kept;
}

}  // namespace oak
