#include "school/school_term/term_refiling.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "org_documents/school_changes.hpp"
#include "school/school_term/academic_term.hpp"
#include "store/change_versions.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

// The calendar term that covers most of `term`'s period (the earliest of
// equals); none when none overlaps it.
std::optional<AcademicTerm> covering_term(const std::vector<AcademicTerm>& calendar, const AcademicTerm& term) {
  std::optional<AcademicTerm> best;
  std::int64_t best_overlap = 0;
  for (const AcademicTerm& candidate : calendar) {
    const std::int64_t overlap =
        std::min(candidate.end_ms, term.end_ms) - std::max(candidate.start_ms, term.start_ms);
    if (overlap >= 0 && (!best || overlap > best_overlap)) {
      best = candidate;
      best_overlap = overlap;
    }
  }
  return best;
}

// Whether the two settings name the same terms: their calendar, term
// structure and term history alike.
bool same_terms(const json::object* before, const json::object* after) {
  if (before == nullptr || after == nullptr) return before == after;
  constexpr std::string_view kTermKeys[] = {"academicCalendar", "termStructure", kTermHistoryKey};
  for (std::string_view key : kTermKeys) {
    if (member_or_null(*before, key) != member_or_null(*after, key)) return false;
  }
  return true;
}

}  // namespace

Status refile_invoices_after_calendar_save(const AppState& app, std::string_view org_id, const json::object* before,
                                          const json::object* after, std::int64_t now) {
  if (same_terms(before, after)) return {};  // nothing to file anew: most saves and pulls
  const std::vector<AcademicTerm> calendar = calendar_terms(after);
  std::vector<json::object> changed;
  return modify_collection(
      app.db_dir(), kSchoolFeeInvoices,
      [&](json::array& invoices) -> Result<WriteBack> {
        changed.clear();
        for (json::value& document : invoices) {
          json::object* invoice = document.if_object();
          if (invoice == nullptr || !belongs_to_org(document, org_id)) continue;
          const std::optional<std::string> id(non_empty_text_member(*invoice, "termId"));
          if (!id) continue;
          std::optional<AcademicTerm> term = filed_term(after, *id);
          if (!term) {
            // Only a term still to come is the calendar's to move.
            const std::optional<AcademicTerm> was = filed_term(before, *id);
            if (!was || was->start_ms <= now) continue;
            term = covering_term(calendar, *was);
            if (!term) {
              // No term takes it up: it stays a charge of a term to come,
              // never one of the term it was raised in.
              if (invoice->contains(kTermToComeKey)) continue;
              (*invoice)[kTermToComeKey] = true;
              changed.push_back(*invoice);
              continue;
            }
          }
          const bool marked = invoice->contains(kTermToComeKey);
          if (!marked && term->id == *id &&
              text_member(*invoice, "termLabel") == std::optional<std::string_view>(term->label)) {
            continue;
          }
          invoice->erase(kTermToComeKey);
          (*invoice)["termId"] = term->id;
          (*invoice)["termLabel"] = term->label;
          changed.push_back(*invoice);
        }
        return changed.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (json::object& invoice : changed) {
          take_raised_version(app.db_dir(), kSchoolFeeInvoices, invoice);
          queue_upsert(app, org_id, kSchoolFeeInvoices, invoice);
        }
      }});
}

}  // namespace oak
