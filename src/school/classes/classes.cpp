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
#include "school/lookups/class_fee_history.hpp"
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

// The fee history is the class's own record of its fees, and the fees a
// list shows are read from it: no patch sets them.
constexpr std::string_view kClassProtected[] = {kFeeHistoryKey, "feeThisTerm", "feeToCome", "feesToCome"};

bool passes_level_filter(const json::value& klass, std::string_view filter) {
  const std::optional<std::string_view> level = text_member(klass, "educationLevel");
  if (filter == "primary") return !level || *level == "primary";
  return level == filter;
}

// A class's fee per term is read like an invoice's amount: a finite number
// from 0 up to the amount limit (no fee is 0, never null), kept to the cent.
Status check_fee_per_term(json::object& document) {
  const json::value* fee = document.if_contains("feesPerTerm");
  if (fee == nullptr) return {};
  const std::optional<double> number = number_value(fee);
  if (!number || !(*number >= 0)) return fail("feesPerTerm must be a number of at least 0");
  static constexpr std::string_view kFeeKeys[] = {"feesPerTerm"};
  return take_money_members(document, kFeeKeys);
}

// A created class takes the school's default level unless it names one; a
// level given in a patch is stored normalised.
Status prepare_class(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  OAK_TRY(check_fee_per_term(document));
  // A created class's fee stands from the start: it has no fee history but
  // the one the program keeps from its fee changes.
  if (change == RecordChange::created) {
    document.erase(kClassFeeTermKey);
    for (std::string_view key : kClassProtected) document.erase(key);
  }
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

// The term a fee set now stands from: the one the caller names, which must
// be the current term or the next; without one, the current term (the next
// once the current has ended).
Result<AcademicTerm> term_fee_stands_from(const json::object& settings, std::string_view asked) {
  FeeTermChoice choice = fee_term_choice(&settings, now_millis());
  if (asked.empty()) {
    if (choice.this_term) return std::move(*choice.this_term);
    if (choice.next_term) return std::move(*choice.next_term);
  }
  for (std::optional<AcademicTerm>* term : {&choice.this_term, &choice.next_term}) {
    if (*term && (*term)->id == asked) return std::move(**term);
  }
  return fail("termId must name the current term or the next one");
}

// A fee set is kept in `feeHistory` (school/lookups/class_fee_history.hpp)
// from the term it stands from, so an earlier term keeps the fee it was
// charged and the term named charges the new one.
Status keep_fee_history(const HeldRecords& held, json::object& klass) {
  std::string asked;
  if (const json::value* given = klass.if_contains(kClassFeeTermKey)) {
    if (given->is_string()) asked = std::string(given->get_string());
    klass.erase(kClassFeeTermKey);
  } else if (held.stored == nullptr || !held.stored->is_object() ||
             to_cents(money_member(klass, "feesPerTerm")) == to_cents(money_member(*held.stored, "feesPerTerm"))) {
    return {};  // the patch set no fee
  }
  if (held.stored == nullptr || !held.stored->is_object()) return {};
  const json::object& stored = held.stored->get_object();
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(held.app, held.caller.company_id));
  OAK_ASSIGN_OR_RETURN(const AcademicTerm term, term_fee_stands_from(settings, asked));
  const double after = money_member(klass, "feesPerTerm");
  const FeeTermStarts starts = fee_term_starts(std::span(held.stored, 1), &settings, {term});
  // A fee set for a term not yet begun is kept as that term's fee, even one
  // equal to what it reads now: a later change of this term leaves it standing.
  const bool begun = term.start_ms <= now_millis();
  if (begun && to_cents(term_class_fee(stored, term, starts)) == to_cents(after)) return {};
  json::value& history = klass[kFeeHistoryKey];
  if (!history.is_array() || history.get_array().empty()) {
    history = json::array{json::object{{"from", ""}, {"feesPerTerm", money_member(stored, "feesPerTerm")}}};
  }
  history.get_array().emplace_back(fee_history_entry(after, term));
  return {};
}

// How many terms after this one a fee to come is looked for: a fee set for
// the next term stays in sight when the school puts terms before it.
constexpr int kTermsAheadShown = 6;

// The fee the class charges this term and each change of it a term to come
// brings, in the terms' order, on each listed class: `feeThisTerm`,
// `feesToCome` [{termId, termLabel, feesPerTerm}], and `feeToCome`, the
// first of them or null.
void show_term_fees(json::array& classes, const json::object& settings) {
  const std::int64_t now = now_millis();
  const FeeTermChoice choice = fee_term_choice(&settings, now);
  const AcademicTerm current = choice.this_term.value_or(current_academic_term(&settings, now));
  std::vector<AcademicTerm> terms{current};
  for (std::optional<AcademicTerm> next = choice.next_term;
       next && terms.size() <= kTermsAheadShown && next->start_ms > terms.back().start_ms;) {
    terms.push_back(*next);
    next = term_to_begin_after(&settings, next->start_ms, now);
  }
  const FeeTermStarts starts = fee_term_starts(classes, &settings, terms);
  for (json::value& value : classes) {
    json::object* klass = value.if_object();
    if (klass == nullptr) continue;
    const double this_term = term_class_fee(*klass, current, starts);
    json::array to_come;
    double before = this_term;
    for (std::size_t k = 1; k < terms.size(); ++k) {
      const double fee = term_class_fee(*klass, terms[k], starts);
      if (to_cents(fee) == to_cents(before)) continue;
      to_come.emplace_back(json::object{{"termId", terms[k].id}, {"termLabel", terms[k].label}, {"feesPerTerm", fee}});
      before = fee;
    }
    (*klass)["feeThisTerm"] = this_term;
    (*klass)["feeToCome"] = to_come.empty() ? json::value() : json::value(to_come.front());
    (*klass)["feesToCome"] = std::move(to_come);
  }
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
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(app, org_id));
  json::array kept;
  for (auto& klass : classes) {
    if (education_level && !passes_level_filter(klass, *education_level)) continue;
    if (json::object* object = klass.if_object()) {
      (*object)["educationLevel"] = normalize_education_level(text_member(klass, "educationLevel"), "primary");
    }
    kept.emplace_back(std::move(klass));
  }
  sort_by_level_then_name_asc(kept);
  show_term_fees(kept, settings);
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
