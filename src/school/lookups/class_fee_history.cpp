#include "school/lookups/class_fee_history.hpp"

#include <algorithm>
#include <limits>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

constexpr std::string_view kFromTermKey = "fromTermId";
constexpr std::string_view kSetAtKey = "setAt";
constexpr std::int64_t kFromTheStart = std::numeric_limits<std::int64_t>::min();

const json::array* fee_history_of(const json::object& klass) {
  const json::value* history = klass.if_contains(kFeeHistoryKey);
  return history != nullptr && history->is_array() ? &history->get_array() : nullptr;
}

// When `entry` stands from, for a reader of `term`: the start of the term it
// names (`term` itself, else a known one), else its `from`; one without a
// readable `from` stood from the start.
std::int64_t standing_from(const json::object& entry, const AcademicTerm& term, const FeeTermStarts& starts) {
  if (const std::optional<std::string_view> id = text_member(entry, kFromTermKey); id && !id->empty()) {
    if (*id == term.id) return term.start_ms;
    if (const auto found = starts.named.find(std::string(*id)); found != starts.named.end()) return found->second;
  }
  const std::optional<std::string_view> from = text_member(entry, "from");
  const std::optional<std::int64_t> at = from ? document_date_to_millis(*from) : std::nullopt;
  return at.value_or(kFromTheStart);
}

// Whether `entry` stands from a term of its own (one a reader knows).
bool names_known_term(const json::object& entry, const AcademicTerm& term, const FeeTermStarts& starts) {
  const std::optional<std::string_view> id = text_member(entry, kFromTermKey);
  return id && !id->empty() && (*id == term.id || starts.named.contains(std::string(*id)));
}

// Whether `entry` names a term that comes after `term` in term order though
// it starts with it (one inside it): its fee prices that term only.
bool names_term_after(const json::object& entry, const AcademicTerm& term, const FeeTermStarts& starts) {
  const std::optional<std::string_view> id = text_member(entry, kFromTermKey);
  if (!id || id->empty() || *id == term.id) return false;
  const auto start = starts.named.find(std::string(*id));
  const auto end = starts.named_ends.find(std::string(*id));
  if (start == starts.named.end() || end == starts.named_ends.end()) return false;
  AcademicTerm named;
  named.start_ms = start->second;
  named.end_ms = end->second;
  return starts_before(term, named);
}

// Whether `entry`, naming a term the school no longer has (taken out of its
// calendar before it began), stands from `term` in its place: `term` holds
// the start the priced term had. A term the school still has, begun or to
// come, is priced by its own entries only.
bool stands_in_place_of_its_term(const json::object& entry, const AcademicTerm& term, std::int64_t from,
                                 const FeeTermStarts& starts) {
  const std::optional<std::string_view> id = text_member(entry, kFromTermKey);
  return id && !id->empty() && !names_known_term(entry, term, starts) && term.start_ms <= from &&
         from <= term.end_ms;
}

// Whether `entry` was set for a later term while `term`, begun at `began`,
// was already in progress or over: a fee set for a term to come never
// re-prices one that began under another fee.
bool set_after_term_began(const json::object& entry, const AcademicTerm& term, std::int64_t began) {
  const std::optional<std::string_view> id = text_member(entry, kFromTermKey);
  if (!id || *id == term.id) return false;
  const std::optional<std::string_view> set_at = text_member(entry, kSetAtKey);
  const std::optional<std::string_view> from = text_member(entry, "from");
  const std::optional<std::int64_t> at = set_at ? document_date_to_millis(*set_at) : std::nullopt;
  const std::optional<std::int64_t> priced = from ? document_date_to_millis(*from) : std::nullopt;
  // Only a fee set ahead of its term: one set for the term then in progress
  // stands for it under whatever id the term keeps.
  return at && priced && *at < *priced && std::min(began, term.start_ms) <= *at;
}

// Whether `entry`, set for another term, was set after `term` had ended: a
// fee set for this term re-prices this term, never a term that began inside
// it and is over.
bool set_after_term_ended(const json::object& entry, const AcademicTerm& term) {
  const std::optional<std::string_view> id = text_member(entry, kFromTermKey);
  if (!id || id->empty() || *id == term.id) return false;
  const std::optional<std::string_view> set_at = text_member(entry, kSetAtKey);
  const std::optional<std::int64_t> at = set_at ? document_date_to_millis(*set_at) : std::nullopt;
  return at && *at > term.end_ms;
}

// Where a fee set for the term `id` stands when a save took that term out as
// if it never began: from the school's next term after it, as a fee set
// then for the next term would (it prices no other term). None when `id`
// names no such term.
std::optional<std::int64_t> start_after_taken_out(const json::object* settings, std::string_view id) {
  const json::value* history = settings != nullptr ? settings->if_contains(kTermHistoryKey) : nullptr;
  if (history == nullptr || !history->is_array()) return std::nullopt;
  for (const json::value& entry : history->get_array()) {
    if (!entry.is_object() || !flag_member(entry.get_object(), kTermTakenOutKey) ||
        text_member(entry, "_id") != std::optional(id)) {
      continue;
    }
    const std::optional<std::string_view> start = text_member(entry, "startDate");
    const std::optional<std::int64_t> at = start ? document_date_to_millis(*start) : std::nullopt;
    if (!at) return std::nullopt;
    const std::optional<AcademicTerm> next = term_starting_after(settings, *at);
    return next ? std::optional(next->start_ms) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

FeeTermStarts fee_term_starts(std::span<const json::value> classes, const json::object* settings,
                              const std::vector<AcademicTerm>& terms) {
  FeeTermStarts starts;
  for (const json::value& klass : classes) {
    const json::array* history = klass.is_object() ? fee_history_of(klass.get_object()) : nullptr;
    if (history == nullptr) continue;
    for (const json::value& entry : *history) {
      const std::optional<std::string_view> id = text_member(entry, kFromTermKey);
      if (!id || id->empty() || starts.named.contains(std::string(*id))) continue;
      std::optional<AcademicTerm> named;
      for (const AcademicTerm& term : terms) {
        if (term.id == *id) named = term;
      }
      if (!named) named = filed_term(settings, *id);
      if (named) {
        starts.named.emplace(std::string(*id), named->start_ms);
        starts.named_ends.emplace(std::string(*id), named->end_ms);
      } else if (const std::optional<std::int64_t> start = start_after_taken_out(settings, *id)) {
        starts.named.emplace(std::string(*id), *start);
      }
    }
  }
  const json::value* history = settings != nullptr ? settings->if_contains(kTermHistoryKey) : nullptr;
  if (history != nullptr && history->is_array()) {
    for (const json::value& entry : history->get_array()) {
      const std::optional<std::string_view> id = text_member(entry, "_id");
      const std::optional<std::string_view> first = text_member(entry, kTermFirstStartKey);
      const std::optional<std::int64_t> at = first ? document_date_to_millis(*first) : std::nullopt;
      if (id && at) starts.first.emplace(std::string(*id), *at);
    }
  }
  return starts;
}

double term_class_fee(const json::object& klass, const AcademicTerm& term, const FeeTermStarts& starts) {
  // A class deleted before the term began charged nothing for it.
  const std::optional<std::string_view> retired_text = text_member(klass, "retiredAt");
  const std::optional<std::int64_t> retired = retired_text ? document_date_to_millis(*retired_text) : std::nullopt;
  if (retired && *retired < term.start_ms) return 0.0;
  double fee = money_member(klass, "feesPerTerm");
  const json::array* history = fee_history_of(klass);
  if (history == nullptr) return fee;
  const auto first = starts.first.find(term.id);
  const std::int64_t began = first != starts.first.end() ? first->second : term.start_ms;
  std::optional<std::int64_t> latest;
  for (const json::value& entry : *history) {
    const json::object* object = entry.if_object();
    if (object == nullptr) continue;
    if (set_after_term_began(*object, term, began) || set_after_term_ended(*object, term) ||
        names_term_after(*object, term, starts)) {
      continue;
    }
    std::int64_t from = standing_from(*object, term, starts);
    bool own_term = names_known_term(*object, term, starts);
    if (stands_in_place_of_its_term(*object, term, from, starts)) {
      from = term.start_ms;
      own_term = true;
    }
    const std::int64_t reading = own_term ? term.start_ms : began;
    if (from > reading || (latest && from < *latest)) continue;
    latest = from;
    fee = money_member(*object, "feesPerTerm");
  }
  return fee;
}

FeeTermChoice fee_term_choice(const json::object* settings, std::int64_t now) {
  FeeTermChoice choice;
  const AcademicTerm current = current_academic_term(settings, now);
  if (current.end_ms >= now) choice.this_term = current;
  choice.next_term = next_academic_term(settings, now);
  return choice;
}

json::object fee_history_entry(double fee, const AcademicTerm& term) {
  return json::object{{"from", millis_to_iso_string(term.start_ms)},
                      {"feesPerTerm", fee},
                      {kFromTermKey, term.id},
                      {kSetAtKey, millis_to_iso_string(now_millis())}};
}

}  // namespace oak
