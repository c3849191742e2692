#include "school/school_term/academic_term.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

struct DerivedRow {
  int first_month;
  int last_month;
  int last_day;
  const char* id_suffix;
  const char* label_prefix;
  const char* short_prefix;
};

constexpr DerivedRow kTerms[] = {
    {1, 4, 30, "-T1", "Term 1 \u00b7 Jan\u2013Apr ", "T1 "},
    {5, 8, 31, "-T2", "Term 2 \u00b7 May\u2013Aug ", "T2 "},
    {9, 12, 31, "-T3", "Term 3 \u00b7 Sep\u2013Dec ", "T3 "},
};
constexpr DerivedRow kSemesters[] = {
    {1, 6, 30, "-S1", "Semester 1 \u00b7 Jan\u2013Jun ", "S1 "},
    {7, 12, 31, "-S2", "Semester 2 \u00b7 Jul\u2013Dec ", "S2 "},
};
constexpr DerivedRow kTrimesters[] = {
    {1, 4, 30, "-TRI1", "Trimester 1 \u00b7 Jan\u2013Apr ", "Tri1 "},
    {5, 8, 31, "-TRI2", "Trimester 2 \u00b7 May\u2013Aug ", "Tri2 "},
    {9, 12, 31, "-TRI3", "Trimester 3 \u00b7 Sep\u2013Dec ", "Tri3 "},
};

template <std::size_t N>
const DerivedRow& row_for_month(const DerivedRow (&rows)[N], std::int64_t month) {
  for (const auto& row : rows) {
    if (month >= row.first_month && month <= row.last_month) return row;
  }
  return rows[N - 1];
}

const DerivedRow& derived_row(std::string_view structure, std::int64_t month) {
  if (structure == "semesters") return row_for_month(kSemesters, month);
  if (structure == "trimesters") return row_for_month(kTrimesters, month);
  return row_for_month(kTerms, month);
}

struct Candidate {
  AcademicTerm term;
  bool is_current = false;
};

// The first two words of `name`, split at runs of Unicode white space.
std::vector<std::string_view> first_two_words(std::string_view name) {
  std::vector<std::string_view> words;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const int32_t length = static_cast<int32_t>(name.size());
  int32_t i = 0, word_start = -1;
  while (i < length && words.size() < 2) {
    const int32_t at = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    const bool space = c >= 0 && u_isUWhiteSpace(c);
    if (!space && word_start < 0) word_start = at;
    if (space && word_start >= 0) {
      words.push_back(name.substr(word_start, at - word_start));
      word_start = -1;
    }
  }
  if (word_start >= 0 && words.size() < 2) words.push_back(name.substr(word_start));
  return words;
}

// The first `count` code points of valid UTF-8 `text`.
std::string first_code_points(std::string_view text, std::size_t count) {
  std::size_t bytes = 0, seen = 0;
  while (bytes < text.size() && seen < count) {
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    ++seen;
  }
  return std::string(text.substr(0, bytes));
}

std::string short_label_of(std::string_view name) {
  auto words = first_two_words(name);
  if (words.size() >= 2) return std::string(words[0]) + " " + std::string(words[1]);
  return first_code_points(name, 12);
}

std::optional<CalendarDate> date_field(const json::object& entry, std::string_view key) {
  const json::value* value = entry.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return parse_calendar_date(value->get_string());
}

// The candidates of the calendar, or none when one named entry has an
// unreadable date (the whole calendar is then unusable).
std::optional<std::vector<Candidate>> calendar_candidates(const json::array& calendar) {
  std::vector<Candidate> candidates;
  for (std::size_t index = 0; index < calendar.size(); ++index) {
    if (!calendar[index].is_object()) continue;
    const json::object& entry = calendar[index].get_object();
    std::string name = trim_if_valid_utf8(text_member(entry, "name").value_or(""));
    if (name.empty()) continue;
    auto start = date_field(entry, "startDate");
    auto end = date_field(entry, "endDate");
    if (!start || !end) return std::nullopt;
    auto start_ms = first_millisecond_of(*start);
    auto end_ms = last_millisecond_of(*end);
    // A date beyond the 64-bit instant range is as unreadable as a malformed one.
    if (!start_ms || !end_ms) return std::nullopt;
    if (*end_ms < *start_ms) continue;
    Candidate candidate;
    const json::value* id = entry.if_contains("_id");
    if (id != nullptr && id->is_string() && !id->get_string().empty()) {
      candidate.term.id = std::string(id->get_string());
    } else {
      candidate.term.id = "cal-" + std::to_string(index) + "-" + std::to_string(*start_ms);
    }
    candidate.term.short_label = short_label_of(name);
    candidate.term.label = std::move(name);
    candidate.term.start_ms = *start_ms;
    candidate.term.end_ms = *end_ms;
    const json::value* current = entry.if_contains("isCurrent");
    candidate.is_current = current != nullptr && current->is_bool() && current->get_bool();
    candidates.push_back(std::move(candidate));
  }
  return candidates;
}

const Candidate& choose(const std::vector<Candidate>& candidates, std::int64_t now) {
  for (const auto& c : candidates) {
    if (c.term.start_ms <= now && now <= c.term.end_ms) return c;
  }
  for (const auto& c : candidates) {
    if (c.is_current) return c;
  }
  const Candidate* next = nullptr;
  for (const auto& c : candidates) {
    if (c.term.start_ms > now && (next == nullptr || c.term.start_ms < next->term.start_ms)) next = &c;
  }
  if (next != nullptr) return *next;
  const Candidate* last = &candidates.front();
  for (const auto& c : candidates) {
    if (c.term.end_ms >= last->term.end_ms) last = &c;
  }
  return *last;
}

}  // namespace

AcademicTerm default_term_for_structure(std::string_view structure, std::int64_t now) {
  const CalendarDate today = civil_from_days(day_number_of(now));
  const DerivedRow& row = derived_row(structure, today.month);
  const std::string year = std::to_string(today.year);
  AcademicTerm term;
  term.id = year + row.id_suffix;
  term.label = row.label_prefix + year;
  term.short_label = row.short_prefix + year;
  // Only the years at the very ends of the instant range reach past it: such a
  // term is cut at the range's end rather than wrapped.
  term.start_ms =
      first_millisecond_of({today.year, row.first_month, 1}).value_or(std::numeric_limits<std::int64_t>::min());
  term.end_ms = last_millisecond_of({today.year, row.last_month, row.last_day})
                    .value_or(std::numeric_limits<std::int64_t>::max());
  return term;
}

namespace {

// The term of the settings' own calendar or structure at `now`, the recorded
// terms aside.
AcademicTerm own_term_at(const json::object* settings, std::int64_t now) {
  std::string_view structure = "terms";
  if (settings != nullptr) {
    const json::value* calendar = settings->if_contains("academicCalendar");
    if (calendar != nullptr && calendar->is_array() && !calendar->get_array().empty()) {
      auto candidates = calendar_candidates(calendar->get_array());
      if (candidates && !candidates->empty()) return choose(*candidates, now).term;
    }
    if (auto value = text_member(*settings, "termStructure")) structure = *value;
  }
  return default_term_for_structure(structure, now);
}

bool overlaps(const AcademicTerm& a, const AcademicTerm& b) {
  return a.start_ms <= b.end_ms && b.start_ms <= a.end_ms;
}

// The recorded term that stands for `term`'s period (the latest begun of
// those it overlaps); none when it overlaps none.
const AcademicTerm* recorded_for(const std::vector<AcademicTerm>& recorded, const AcademicTerm& term) {
  const AcademicTerm* found = nullptr;
  for (const AcademicTerm& kept : recorded) {
    if (overlaps(kept, term)) found = &kept;
  }
  return found;
}

std::optional<AcademicTerm> recorded_term_of(const json::value& entry) {
  const std::optional<std::string_view> id = text_member(entry, "_id");
  const std::optional<std::string_view> start = text_member(entry, "startDate");
  const std::optional<std::string_view> end = text_member(entry, "endDate");
  if (!id || id->empty() || !start || !end) return std::nullopt;
  const std::optional<CalendarDate> first = parse_calendar_date(*start);
  const std::optional<CalendarDate> last = parse_calendar_date(*end);
  if (!first || !last) return std::nullopt;
  const std::optional<std::int64_t> start_ms = first_millisecond_of(*first);
  const std::optional<std::int64_t> end_ms = last_millisecond_of(*last);
  if (!start_ms || !end_ms || *end_ms < *start_ms) return std::nullopt;
  AcademicTerm term;
  term.id = std::string(*id);
  term.label = std::string(text_member(entry, "label").value_or(*id));
  term.short_label = std::string(text_member(entry, "shortLabel").value_or(term.label));
  term.start_ms = *start_ms;
  term.end_ms = *end_ms;
  return term;
}

}  // namespace

AcademicTerm current_academic_term(const json::object* settings, std::int64_t now) {
  const std::vector<AcademicTerm> recorded = recorded_terms(settings);
  for (const AcademicTerm& kept : recorded) {
    if (kept.start_ms <= now && now <= kept.end_ms) return kept;
  }
  AcademicTerm own = own_term_at(settings, now);
  if (const AcademicTerm* kept = recorded_for(recorded, own)) return *kept;
  return own;
}

namespace {

// The term structure's term `id` names ("<year><suffix>"), when it names one.
std::optional<AcademicTerm> structure_term(const json::object* settings, std::string_view id) {
  if (id.size() < 5 || !std::all_of(id.begin(), id.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const std::int64_t year = std::stoll(std::string(id.substr(0, 4)));
  if (year < kFirstSchoolYear || year > kLastSchoolYear) return std::nullopt;
  for (std::int64_t month = 1; month <= 12; ++month) {
    const std::optional<std::int64_t> first = first_millisecond_of({year, month, 1});
    if (!first) continue;
    AcademicTerm term = own_term_at(settings, *first);
    if (term.id == id) return term;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AcademicTerm> filed_term(const json::object* settings, std::string_view id) {
  const std::vector<AcademicTerm> recorded = recorded_terms(settings);
  for (const AcademicTerm& kept : recorded) {
    if (kept.id == id) return kept;
  }
  const std::vector<AcademicTerm> calendar = calendar_terms(settings);
  std::optional<AcademicTerm> named;
  for (const AcademicTerm& term : calendar) {
    if (term.id == id) named = term;
  }
  if (calendar.empty()) named = structure_term(settings, id);
  if (!named) return std::nullopt;
  if (const AcademicTerm* kept = recorded_for(recorded, *named)) return *kept;
  return named;
}

std::vector<AcademicTerm> recorded_terms(const json::object* settings) {
  std::vector<AcademicTerm> terms;
  if (settings == nullptr) return terms;
  const json::value* history = settings->if_contains(kTermHistoryKey);
  if (history == nullptr || !history->is_array()) return terms;
  for (const json::value& entry : history->get_array()) {
    if (std::optional<AcademicTerm> term = recorded_term_of(entry)) terms.push_back(std::move(*term));
  }
  std::stable_sort(terms.begin(), terms.end(),
                   [](const AcademicTerm& a, const AcademicTerm& b) { return a.start_ms < b.start_ms; });
  return terms;
}

std::vector<AcademicTerm> terms_begun_by(const json::object* settings, std::int64_t from, std::int64_t now) {
  std::vector<AcademicTerm> terms;
  if (const std::vector<AcademicTerm> calendar = calendar_terms(settings); !calendar.empty()) {
    for (const AcademicTerm& term : calendar) {
      if (term.end_ms >= from && term.start_ms <= now) terms.push_back(term);
    }
    return terms;
  }
  // The structure's terms follow one another: walked from the one holding
  // `from`, as far as the dates go.
  // Nothing the program records is older than its clock's start.
  AcademicTerm term = own_term_at(settings, std::clamp<std::int64_t>(from, 0, std::max<std::int64_t>(now, 0)));
  while (term.start_ms <= now) {
    AcademicTerm next = own_term_at(settings, term.end_ms + 1);
    const bool moves_on = next.start_ms > term.start_ms && term.end_ms < std::numeric_limits<std::int64_t>::max();
    terms.push_back(std::move(term));
    if (!moves_on) break;
    term = std::move(next);
  }
  return terms;
}

std::vector<AcademicTerm> school_terms(const json::object* settings, std::int64_t from, std::int64_t now) {
  const AcademicTerm current = current_academic_term(settings, now);
  const std::vector<AcademicTerm> recorded = recorded_terms(settings);
  std::vector<AcademicTerm> terms;
  for (const AcademicTerm& term : recorded) {
    if (term.end_ms >= from) terms.push_back(term);
  }
  for (AcademicTerm& term : terms_begun_by(settings, from, now)) {
    if (recorded_for(recorded, term) == nullptr) terms.push_back(std::move(term));
  }
  std::stable_sort(terms.begin(), terms.end(),
                   [](const AcademicTerm& a, const AcademicTerm& b) { return a.start_ms < b.start_ms; });
  std::erase_if(terms, [&](const AcademicTerm& term) { return term.start_ms >= current.start_ms || term == current; });
  terms.push_back(current);
  return terms;
}

std::int64_t earliest_term_start(const json::object* settings, std::int64_t now) {
  std::int64_t earliest = current_academic_term(settings, now).start_ms;
  for (const std::vector<AcademicTerm>& terms : {recorded_terms(settings), calendar_terms(settings)}) {
    if (!terms.empty()) earliest = std::min(earliest, terms.front().start_ms);
  }
  return earliest;
}

json::object term_history_entry(const AcademicTerm& term, std::string_view begun_at) {
  json::object entry;
  entry["_id"] = term.id;
  entry["label"] = term.label;
  entry["shortLabel"] = term.short_label;
  entry["startDate"] = utc_date_text(term.start_ms);
  entry["endDate"] = utc_date_text(term.end_ms);
  entry["begunAt"] = begun_at;
  return entry;
}

std::vector<AcademicTerm> calendar_terms(const json::object* settings) {
  std::vector<AcademicTerm> terms;
  if (settings == nullptr) return terms;
  const json::value* calendar = settings->if_contains("academicCalendar");
  if (calendar == nullptr || !calendar->is_array()) return terms;
  const auto candidates = calendar_candidates(calendar->get_array());
  if (!candidates) return terms;
  for (const Candidate& candidate : *candidates) terms.push_back(candidate.term);
  std::stable_sort(terms.begin(), terms.end(),
                   [](const AcademicTerm& a, const AcademicTerm& b) { return a.start_ms < b.start_ms; });
  return terms;
}

json::object academic_term_json(const AcademicTerm& term) {
  json::object out;
  out["id"] = term.id;
  out["label"] = term.label;
  out["shortLabel"] = term.short_label;
  out["startMs"] = term.start_ms;
  out["endMs"] = term.end_ms;
  out["startDate"] = utc_date_text(term.start_ms);
  out["endDate"] = utc_date_text(term.end_ms);
  return out;
}

}  // namespace oak
