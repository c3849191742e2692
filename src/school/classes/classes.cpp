#include "school/classes/classes.hpp"

#include <unordered_set>
#include <vector>

#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "money/money_amount.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "school/classes/class_templates.hpp"
#include "school/levels/education_level.hpp"
#include "school/lookups/org_lookup.hpp"
#include "org_documents/school_changes.hpp"
#include "school/settings/school_settings.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"

namespace oak {
namespace {

// The fee history is the class's own record of its fees: no patch sets it.
constexpr std::string_view kClassProtected[] = {"feeHistory"};

bool passes_level_filter(const json::value& klass, std::string_view filter) {
  const std::optional<std::string_view> level = text_member(klass, "educationLevel");
  if (filter == "primary") return !level || *level == "primary";
  return level == filter;
}

// A class's fee per term is read like an invoice's amount: a finite number
// from 0 up to the amount limit (no fee is 0, never null).
Status check_fee_per_term(const json::object& document) {
  const json::value* fee = document.if_contains("feesPerTerm");
  if (fee == nullptr) return {};
  const std::optional<double> number = number_value(fee);
  if (!number || !(*number >= 0)) return fail("feesPerTerm must be a number of at least 0");
  return check_money_amount("feesPerTerm", *number);
}

// A created class takes the school's default level unless it names one; a
// level given in a patch is stored normalised.
Status prepare_class(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  OAK_TRY(check_fee_per_term(document));
  const std::optional<std::string_view> given = text_member(document, "educationLevel");
  if (change == RecordChange::updated) {
    if (document.contains("educationLevel")) document["educationLevel"] = normalize_education_level(given, "primary");
    return {};
  }
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, caller.company_id));
  const std::string default_level(text_member(settings, "defaultLevel").value_or("primary"));
  document["educationLevel"] = normalize_education_level(given, default_level);
  return {};
}

// The entry of a fee set now: it stands from the next term to begin (a term
// already begun keeps its fee), which it names.
Result<json::object> fee_from_next_term(const AppState& app, std::string_view org_id, double fee) {
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(app, org_id));
  const std::int64_t now = now_millis();
  const AcademicTerm current = current_academic_term(&settings, now);
  json::object entry{{"from", now_iso_string()}, {"feesPerTerm", fee}};
  if (current.start_ms > now) {
    entry["fromTermId"] = current.id;
    return entry;
  }
  const AcademicTerm next = current_academic_term(&settings, current.end_ms + 1);
  entry["from"] = millis_to_iso_string(next.start_ms > current.start_ms ? next.start_ms : current.end_ms + 1);
  if (next.start_ms > current.start_ms) entry["fromTermId"] = next.id;
  return entry;
}

// A change of the fee per term is kept in `feeHistory` ({from, feesPerTerm,
// fromTermId}, in the order set; the first stood from the start), so an
// earlier term keeps the fee it was charged.
Status keep_fee_history(const HeldRecords& held, json::object& klass) {
  if (held.stored == nullptr || !held.stored->is_object()) return {};
  const double before = money_member(held.stored->get_object(), "feesPerTerm");
  const double after = money_member(klass, "feesPerTerm");
  if (to_cents(after) == to_cents(before)) return {};
  OAK_ASSIGN_OR_RETURN(json::object entry, fee_from_next_term(held.app, held.caller.company_id, after));
  json::value& history = klass["feeHistory"];
  if (!history.is_array() || history.get_array().empty()) {
    history = json::array{json::object{{"from", ""}, {"feesPerTerm", before}}};
  }
  history.get_array().emplace_back(std::move(entry));
  return {};
}

// A deleted class stays in the school settings with its fees, so what its
// former pupils were charged stays; kept inside the hold, just before the
// class goes (kept while the class stands, it changes no charge).
Status keep_class_fees(const HeldRecords& held, const json::value& klass) {
  if (!klass.is_object()) return {};
  return keep_retired_class(held.app, held.caller.company_id, klass.get_object());
}

}  // namespace

const RecordKind kClassKind{.collection = kSchoolClasses,
                            .word = "class",
                            .protected_keys = kClassProtected,
                            .prepare = prepare_class,
                            .after_merge = keep_fee_history,
                            .check_delete = keep_class_fees};

Result<json::array> list_classes(const AppState& app, std::string_view org_id,
                                 std::optional<std::string> education_level) {
  OAK_ASSIGN_OR_RETURN(json::array classes, list_records(app, organisation_caller(org_id), kClassKind));
  json::array kept;
  for (auto& klass : classes) {
    if (education_level && !passes_level_filter(klass, *education_level)) continue;
    if (json::object* object = klass.if_object()) {
      (*object)["educationLevel"] = normalize_education_level(text_member(klass, "educationLevel"), "primary");
    }
    kept.emplace_back(std::move(klass));
  }
  sort_by_level_then_name_asc(kept);
  return kept;
}

Result<std::uint64_t> create_classes_from_templates(const AppState& app, std::string_view org_id,
                                                    std::string_view education_level) {
  const std::string level = normalize_education_level(education_level, "primary");
  const std::string now = now_iso_string();
  std::vector<json::object> created;
  OAK_TRY(modify_collection(app.db_dir(), kSchoolClasses, [&](json::array& documents) -> Result<WriteBack> {
    created.clear();
    std::unordered_set<std::string> existing;
    for (const auto& document : documents) {
      if (!belongs_to_org(document, org_id)) continue;
      if (text_member(document, "educationLevel").value_or("primary") != level) continue;
      if (const std::optional<std::string_view> name = text_member(document, "name")) {
        existing.insert(lower_unicode(*name));
      }
    }
    for (const ClassTemplate& row : class_templates_for(level)) {
      if (existing.contains(lower_unicode(row.name))) continue;
      json::object klass;
      klass["_id"] = new_random_id();
      klass["orgId"] = std::string(org_id);
      klass["educationLevel"] = level;
      klass["name"] = row.name;
      klass["gradeLevel"] = row.grade_level;
      klass["feesPerTerm"] = row.fees_per_term;
      klass["createdAt"] = now;
      klass["updatedAt"] = now;
      documents.emplace_back(klass);
      created.push_back(std::move(klass));
    }
    return created.empty() ? WriteBack::no : WriteBack::yes;
  }, {.after_write = [&] { for (const auto& klass : created) queue_upsert(app, org_id, kSchoolClasses, klass); }}));
  return static_cast<std::uint64_t>(created.size());
}

}  // namespace oak
