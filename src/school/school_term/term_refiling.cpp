#include "school/school_term/term_refiling.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "org_documents/school_changes.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"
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

// The records of `collection` filed under a term by `id_key` (its label in
// `label_key`), filed anew after the save; `mark_to_come`: a record no term
// takes up is marked `termToCome` (an invoice), else left as it was;
// `by_time`: a record made within its term that the save cut short to end
// before it is filed under the term current at its time (a till payment).
struct FiledRecords {
  std::string_view collection;
  std::string_view id_key;
  std::string_view label_key;
  bool mark_to_come;
  bool by_time;
};

// The term current when `record` was made, by the settings `after`, for a
// record made within `was` (its term as it stood) after `term` (the same
// term as the save leaves it) ended: a begun term, or a coming one the
// payment was then taken for in advance; when the term current then is a
// period entered in the past that has not begun, the latest begun term
// holding that time; none otherwise.
std::optional<AcademicTerm> term_at_its_time(const json::object& record, const AcademicTerm& was,
                                             const AcademicTerm& term, const json::object* after,
                                             const PupilStartDays& starts) {
  const std::optional<std::string_view> made = text_member(record, "createdAt");
  const std::optional<std::int64_t> at = made ? document_date_to_millis(*made) : std::nullopt;
  if (!at || *at > was.end_ms || *at <= term.end_ms) return std::nullopt;
  const AcademicTerm current = current_academic_term(after, *at);
  std::optional<AcademicTerm> then;
  if (current.start_ms > *at) {
    // Between terms then: taken for the coming one, unless the cut term
    // charged the pupil (it was taken for that term).
    const auto start = starts.find(text_member(record, "studentId").value_or(""));
    if (start != starts.end() && start->second <= term.end_ms) return std::nullopt;
    then = current;
  } else {
    for (const AcademicTerm& begun : recorded_terms(after)) {
      if (begun.id == current.id) {
        then = begun;
        break;
      }
      if (begun.start_ms <= *at && *at <= begun.end_ms) then = begun;
    }
  }
  if (!then || then->id == term.id || then->start_ms <= term.start_ms) return std::nullopt;
  return then;
}

// The term a till payment re-filed by its time was first filed under, when
// the settings `after` give that term its time again; none otherwise.
std::optional<AcademicTerm> term_it_was_taken_in(const json::object& record, const json::object* after) {
  const std::optional<std::string_view> first = non_empty_text_member(record, kFirstFiledTermKey);
  const std::optional<std::string_view> made = text_member(record, "createdAt");
  const std::optional<std::int64_t> at = made ? document_date_to_millis(*made) : std::nullopt;
  std::optional<AcademicTerm> term = first && at ? filed_term(after, *first) : std::nullopt;
  if (!term || *at < term->start_ms || *at > term->end_ms) return std::nullopt;
  return term;
}

// The term a till payment filed under a term the save took out the day it
// was brought in goes with: the term current at its time, as if the taken-out
// term had never been (in a holiday, the coming term it was then taken for).
std::optional<AcademicTerm> term_in_place_of_taken_out(const json::object& record, std::string_view id,
                                                       const json::object* after) {
  const json::value* history = after != nullptr ? after->if_contains(kTermHistoryKey) : nullptr;
  if (history == nullptr || !history->is_array()) return std::nullopt;
  const bool taken_out = std::any_of(history->get_array().begin(), history->get_array().end(), [&](const json::value& entry) {
    return entry.is_object() && text_member(entry, "_id") == std::optional(id) &&
           flag_member(entry.get_object(), kTermTakenOutKey);
  });
  const std::optional<std::string_view> made = text_member(record, "createdAt");
  const std::optional<std::int64_t> at = made ? document_date_to_millis(*made) : std::nullopt;
  if (!taken_out || !at) return std::nullopt;
  return current_academic_term(after, *at);
}

Status refile(const AppState& app, std::string_view org_id, const FiledRecords& records, const json::object* before,
              const json::object* after, const PupilStartDays& starts, std::int64_t now) {
  const std::vector<AcademicTerm> calendar = calendar_terms(after);
  std::vector<json::object> changed;
  return modify_collection(
      app.db_dir(), records.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        changed.clear();
        for (json::value& document : documents) {
          json::object* record = document.if_object();
          if (record == nullptr || !belongs_to_org(document, org_id)) continue;
          const std::optional<std::string> id(non_empty_text_member(*record, records.id_key));
          if (!id) continue;
          std::optional<AcademicTerm> term = filed_term(after, *id);
          // A payment re-filed by its time keeps the term it was first filed
          // under until a save gives that term its time again.
          const std::optional<std::string> first_filed_was(non_empty_text_member(*record, kFirstFiledTermKey));
          std::optional<std::string> first_filed = first_filed_was;
          if (records.by_time) {
            if (std::optional<AcademicTerm> taken_in = term_it_was_taken_in(*record, after)) {
              term = std::move(taken_in);
              first_filed.reset();
            } else if (const std::optional<AcademicTerm> was = term ? filed_term(before, *id) : std::nullopt) {
              if (std::optional<AcademicTerm> then = term_at_its_time(*record, *was, *term, after, starts)) {
                term = then;
                if (!first_filed) first_filed = *id;
              }
            }
          }
          if (!term && records.by_time) term = term_in_place_of_taken_out(*record, *id, after);
          if (!term) {
            // Only a term still to come is the calendar's to move.
            const std::optional<AcademicTerm> was = filed_term(before, *id);
            if (!was || was->start_ms <= now) continue;
            term = covering_term(calendar, *was);
            if (!term) {
              // No term takes it up: it stays a charge of a term to come,
              // never one of the term it was raised in.
              if (!records.mark_to_come || record->contains(kTermToComeKey)) continue;
              (*record)[kTermToComeKey] = true;
              changed.push_back(*record);
              continue;
            }
          }
          const bool marked = record->contains(kTermToComeKey);
          if (!marked && first_filed == first_filed_was && term->id == *id &&
              text_member(*record, records.label_key) == std::optional<std::string_view>(term->label)) {
            continue;
          }
          record->erase(kTermToComeKey);
          if (first_filed) {
            (*record)[kFirstFiledTermKey] = *first_filed;
          } else {
            record->erase(kFirstFiledTermKey);
          }
          (*record)[records.id_key] = term->id;
          (*record)[records.label_key] = term->label;
          changed.push_back(*record);
        }
        return changed.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (json::object& record : changed) {
          take_raised_version(app.db_dir(), records.collection, record);
          queue_upsert(app, org_id, records.collection, record);
        }
      }});
}

}  // namespace

Status refile_invoices_after_calendar_save(const AppState& app, std::string_view org_id, const json::object* before,
                                          const json::object* after, const PupilStartDays& starts,
                                          std::int64_t now) {
  if (same_terms(before, after)) return {};  // nothing to file anew: most saves and pulls
  OAK_TRY(refile(app, org_id, {kSchoolFeeInvoices, "termId", "termLabel", true, false}, before, after, starts, now));
  // A till payment taken for a term to come (in the holiday) stays that
  // term's; one taken after its term's end as the save has it goes with the
  // term current then, as the pupil's account reads it.
  return refile(app, org_id, {kCashierTransactions, "schoolTermId", "schoolTermLabel", false, true}, before, after,
                starts, now);
}

}  // namespace oak
