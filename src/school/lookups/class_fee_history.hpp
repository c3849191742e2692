// A class's fee history: the program's own record, in the class's
// `feeHistory`, of each fee set and the term it stands from
// ({from, feesPerTerm, fromTermId, setAt}, in the order set; the first, from
// "", stood from the start). A fee is set for the current term or the next
// one, named by its id, so it stands from that term wherever the school moves
// its dates; a term taken out of the calendar before it began is stood in
// for by the term holding its start, and one a save took out as if it never
// began by the next term after it; a fee set ahead of its term never prices
// a term begun by `setAt`, nor one set for this term a term over by then.
// What a term charges is read from it. Pure functions; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "school/school_term/academic_term.hpp"

namespace oak {

inline constexpr std::string_view kFeeHistoryKey = "feeHistory";

// Where the terms the fee histories name began, by term id; and the start
// each begun term that a save re-dated began with, against which an entry
// of no known term is read.
struct FeeTermStarts {
  std::unordered_map<std::string, std::int64_t> named;
  std::unordered_map<std::string, std::int64_t> named_ends;  // of those known as terms
  std::unordered_map<std::string, std::int64_t> first;
};

// The starts of the terms `classes` (class documents) name in their fee
// histories: among `terms` (the school's terms as a reader has them), else
// the term `settings` files the id under, else, for a term taken out as if
// never begun, the school's next term after it. An id of none is left out:
// its entries stand from their `from`. With the first starts `settings` keeps.
FeeTermStarts fee_term_starts(std::span<const json::value> classes, const json::object* settings,
                              const std::vector<AcademicTerm>& terms);

// The fee `klass` charges for `term`: of its fee history's entries that stand
// from the term's start or earlier (one naming the term stands from it), the
// one standing from the latest (of two alike, the one set later; an entry of
// no known term is read against the start the term began with; one naming a
// term after it in term order, as one inside it starting with it, never
// prices it); else its `feesPerTerm`. Nothing for a term begun after the
// class was deleted.
double term_class_fee(const json::object& klass, const AcademicTerm& term, const FeeTermStarts& starts);

// The terms a fee can be set for at `now`: the current term unless it has
// ended, and the next one to begin after it.
struct FeeTermChoice {
  std::optional<AcademicTerm> this_term;
  std::optional<AcademicTerm> next_term;
};
FeeTermChoice fee_term_choice(const json::object* settings, std::int64_t now);

// The fee history entry of `fee` set for `term`.
json::object fee_history_entry(double fee, const AcademicTerm& term);

}  // namespace oak
