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
#include "sync/engine/term_history_union.hpp"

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
  return stored_calendar_entry_date(value->get_string());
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

bool holds(const AcademicTerm& term, std::int64_t now) { return term.start_ms <= now && now <= term.end_ms; }

void sort_by_start(std::vector<AcademicTerm>& terms) { std::stable_sort(terms.begin(), terms.end(), starts_before); }

struct Recorded {
  AcademicTerm term;
  std::string calendar_id;  // the calendar entry it follows, when not its own id
  std::vector<std::string> merged_ids;  // other devices' ids of the same term
};

std::optional<Recorded> recorded_of(const json::value& entry) {
  std::optional<AcademicTerm> term = recorded_term_of(entry);
  if (!term) return std::nullopt;
  Recorded recorded{.term = std::move(*term),
                    .calendar_id = std::string(text_member(entry, kTermCalendarIdKey).value_or(""))};
  if (const json::value* merged = member_of(entry, kMergedTermIdsKey); merged != nullptr && merged->is_array()) {
    for (const json::value& id : merged->get_array()) {
      if (id.is_string()) recorded.merged_ids.emplace_back(id.get_string());
    }
  }
  return recorded;
}

// The school's terms as its settings hold them: the begun ones recorded,
// its calendar in calendar order, its term structure and when terms were
// last decided by a save.
struct SchoolCalendar {
  std::vector<Recorded> recorded;  // earliest start first
  std::vector<Candidate> calendar;
  std::string structure = "terms";
  std::optional<std::int64_t> saved_at;
  std::optional<std::int64_t> calendar_end;  // the last calendar term's end

  explicit SchoolCalendar(const json::object* settings) {
    if (settings == nullptr) return;
    if (const json::value* history = settings->if_contains(kTermHistoryKey); history && history->is_array()) {
      for (const json::value& entry : history->get_array()) {
        if (std::optional<Recorded> kept = recorded_of(entry)) recorded.push_back(std::move(*kept));
        // Before saves noted their time, a term was recorded at a save.
        if (const std::optional<std::string_view> at = text_member(entry, "begunAt")) {
          if (const std::optional<std::int64_t> ms = datetime_text_to_millis(*at)) {
            saved_at = std::max(saved_at.value_or(*ms), *ms);
          }
        }
      }
    }
    std::stable_sort(recorded.begin(), recorded.end(),
                     [](const Recorded& a, const Recorded& b) { return starts_before(a.term, b.term); });
    if (const std::optional<std::string_view> at = text_member(*settings, kTermsSavedAtKey)) {
      if (const std::optional<std::int64_t> ms = datetime_text_to_millis(*at)) saved_at = ms;
    }
    const json::value* entries = settings->if_contains("academicCalendar");
    if (entries != nullptr && entries->is_array()) {
      if (auto candidates = calendar_candidates(entries->get_array())) calendar = std::move(*candidates);
    }
    for (const Candidate& c : calendar) calendar_end = std::max(calendar_end.value_or(c.term.end_ms), c.term.end_ms);
    if (auto value = text_member(*settings, "termStructure")) structure = std::string(*value);
  }

  // The recorded term standing for the calendar's term `c`: the one of its
  // id, the one following it, else the one of the same period (a period
  // re-entered under a new id).
  const Recorded* recorded_for(const AcademicTerm& c) const {
    for (const Recorded& kept : recorded) {
      if (kept.term.id == c.id) return &kept;
    }
    for (const Recorded& kept : recorded) {
      if (kept.calendar_id == c.id) return &kept;
    }
    for (const Recorded& kept : recorded) {
      if (kept.term.start_ms == c.start_ms && kept.term.end_ms == c.end_ms) return &kept;
    }
    return nullptr;
  }
  // The recorded term of `id`, its own or one merged into it.
  const Recorded* recorded_by_id(std::string_view id) const {
    for (const Recorded& kept : recorded) {
      if (kept.term.id == id) return &kept;
    }
    for (const Recorded& kept : recorded) {
      if (std::find(kept.merged_ids.begin(), kept.merged_ids.end(), id) != kept.merged_ids.end()) return &kept;
    }
    return nullptr;
  }
  // A term of the school's own: the recorded one standing for it, else itself.
  AcademicTerm as_kept(const AcademicTerm& term) const {
    const Recorded* kept = recorded_for(term);
    return kept != nullptr ? kept->term : term;
  }

  // Whether the structure's term `d` is one of the school's: without a
  // calendar, or after the calendar's last term (the calendar ran out).
  bool derived_counts(const AcademicTerm& d) const { return !calendar_end || d.start_ms > *calendar_end; }
  // Whether a term not recorded begins by the clock: it starts on or after
  // the day of the last save that decided the terms (a save never makes a
  // past period a begun term; a term starting on the save's day is not past).
  bool begins_by_clock(const AcademicTerm& term) const {
    return !saved_at || day_number_of(term.start_ms) >= day_number_of(*saved_at);
  }

  // The end of the begun term holding the last save's time (the latest
  // ending of them), if any.
  std::optional<std::int64_t> begun_end_at_save() const {
    std::optional<std::int64_t> end;
    if (!saved_at) return end;
    for (const Recorded& kept : recorded) {
      if (holds(kept.term, *saved_at)) end = std::max(end.value_or(kept.term.end_ms), kept.term.end_ms);
    }
    return end;
  }

  // The calendar's term `c`, not recorded, as it begins by the clock: on its
  // start when that came after the last save. A period the save found
  // already started while a begun term held the save's time does not begin
  // beside it: it begins the day after that term ends, if it still holds
  // then, else never. None when it never begins by the clock (also a past
  // period of a save with no begun term holding its time: only the term
  // current from that save is made begun, by the save).
  std::optional<AcademicTerm> clock_begun(const AcademicTerm& c) const {
    if (begins_by_clock(c)) return c;
    const std::optional<std::int64_t> held = begun_end_at_save();
    if (!held || *held >= c.end_ms) return std::nullopt;
    AcademicTerm late = c;
    late.start_ms = std::max(c.start_ms, *held + 1);
    return late;
  }

  // Whether the calendar's term `c` can be the term of `now`: a begun one,
  // one begun by the clock by then, or, when no begun term held the last
  // save's time, any (the save makes it begun).
  bool may_hold(const AcademicTerm& c, std::int64_t now) const {
    if (recorded_for(c) != nullptr) return true;
    if (const std::optional<AcademicTerm> late = clock_begun(c)) return late->start_ms <= now;
    return !begun_end_at_save();
  }
  // The calendar's term `c` as the school has it: the recorded one standing
  // for it, else as it begins by the clock, else itself.
  AcademicTerm as_begins(const AcademicTerm& c) const {
    if (const Recorded* kept = recorded_for(c)) return kept->term;
    return clock_begun(c).value_or(c);
  }

  // The first of the structure's terms starting after `after` (the next one
  // when the calendar or the begun terms have run past today's).
  AcademicTerm derived_after(std::int64_t after, std::int64_t now) const {
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    AcademicTerm d = default_term_for_structure(structure, std::max(now, after < kLast ? after + 1 : after));
    if (d.start_ms <= after && d.end_ms < kLast) d = default_term_for_structure(structure, d.end_ms + 1);
    return d;
  }

  // The calendar's term holding `now`: the last in term order of those
  // holding it (a term that touches or overlaps the one before is current
  // from its first day), the first in calendar order of equal periods.
  // A period a save entered already started beside a begun term holds no
  // day before it begins.
  const Candidate* calendar_holding(std::int64_t now) const {
    const Candidate* found = nullptr;
    for (const Candidate& c : calendar) {
      if (holds(c.term, now) && may_hold(c.term, now) && (found == nullptr || starts_before(found->term, c.term))) {
        found = &c;
      }
    }
    return found;
  }

  AcademicTerm current(std::int64_t now) const {
    if (const Candidate* c = calendar_holding(now)) return as_begins(c->term);
    // A begun term holding today, the latest begun of them; or the
    // structure's term holding today.
    const AcademicTerm* latest = nullptr;
    for (const Recorded& kept : recorded) {
      if (holds(kept.term, now)) latest = &kept.term;
    }
    const AcademicTerm d = default_term_for_structure(structure, now);
    if (derived_counts(d) && recorded_by_id(d.id) == nullptr && begins_by_clock(d) &&
        (latest == nullptr || d.start_ms > latest->start_ms)) {
      return d;
    }
    if (latest != nullptr) return *latest;
    // Between the calendar's terms: the one marked current that has not
    // ended, else the next to begin.
    for (const Candidate& c : calendar) {
      if (c.is_current && c.term.end_ms >= now) return as_begins(c.term);
    }
    const Candidate* next = nullptr;
    for (const Candidate& c : calendar) {
      if (c.term.start_ms > now && (next == nullptr || c.term.start_ms < next->term.start_ms)) next = &c;
    }
    if (next != nullptr) return as_begins(next->term);
    // Every term has ended: the structure's next term after the last one.
    std::optional<std::int64_t> last = calendar_end;
    for (const Recorded& kept : recorded) last = std::max(last.value_or(kept.term.end_ms), kept.term.end_ms);
    if (!last) return d;
    AcademicTerm after = derived_after(*last, now);
    if (const Recorded* kept = recorded_by_id(after.id)) return kept->term;
    return after;
  }

  // Whether the recorded term `kept` has begun by `now`. One recorded as
  // begun that starts on a later day has not, whatever the history says (a
  // typo that began it early, corrected on a later day; a history an
  // earlier build, or a device whose clock was ahead, wrote): it is to come.
  static bool begun_by(const Recorded* kept, std::int64_t now) { return kept != nullptr && kept->term.start_ms <= now; }

  // The first term to start after `after` that has not begun: the
  // calendar's, as they begin by the clock, or the structure's where the
  // calendar is none or has run out.
  std::optional<AcademicTerm> next_to_begin(std::int64_t after, std::int64_t now) const {
    std::optional<AcademicTerm> next;
    const auto consider = [&](const AcademicTerm& term) {
      if (term.start_ms > after && (!next || starts_before(term, *next))) next = term;
    };
    for (const Candidate& c : calendar) {
      const Recorded* kept = recorded_for(c.term);
      if (begun_by(kept, now)) continue;
      if (kept != nullptr) {
        consider(kept->term);
      } else if (const std::optional<AcademicTerm> begun = clock_begun(c.term)) {
        consider(*begun);
      }
    }
    const AcademicTerm d = derived_after(std::max(after, calendar_end.value_or(after)), now);
    if (derived_counts(d) && !begun_by(recorded_by_id(d.id), now)) consider(d);
    return next;
  }
};

}  // namespace

std::optional<AcademicTerm> next_academic_term(const json::object* settings, std::int64_t now) {
  const SchoolCalendar school(settings);
  const AcademicTerm current = school.current(now);
  return school.next_to_begin(std::max(now, current.start_ms), now);
}

std::optional<AcademicTerm> term_to_begin_after(const json::object* settings, std::int64_t after, std::int64_t now) {
  return SchoolCalendar(settings).next_to_begin(std::max(now, after), now);
}

std::optional<AcademicTerm> term_starting_after(const json::object* settings, std::int64_t after) {
  const SchoolCalendar school(settings);
  std::optional<AcademicTerm> first;
  const auto consider = [&](const AcademicTerm& term) {
    if (term.start_ms > after && (!first || starts_before(term, *first))) first = term;
  };
  for (const Recorded& kept : school.recorded) consider(kept.term);
  for (const Candidate& c : school.calendar) consider(school.as_kept(c.term));
  const AcademicTerm d = school.derived_after(std::max(after, school.calendar_end.value_or(after)), after);
  if (school.derived_counts(d)) consider(school.as_kept(d));
  return first;
}

std::optional<AcademicTerm> recorded_term_of(const json::value& entry) {
  if (entry.is_object() && flag_member(entry.get_object(), kTermTakenOutKey)) return std::nullopt;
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

AcademicTerm current_academic_term(const json::object* settings, std::int64_t now) {
  return SchoolCalendar(settings).current(now);
}

std::optional<AcademicTerm> filed_term(const json::object* settings, std::string_view id) {
  const SchoolCalendar school(settings);
  if (const Recorded* kept = school.recorded_by_id(id)) return kept->term;
  std::optional<AcademicTerm> named;
  for (const Candidate& c : school.calendar) {
    if (c.term.id == id) named = c.term;
  }
  if (named) return school.as_begins(*named);
  // The structure's term of that id ("<year><suffix>"), when it is one of the school's.
  if (id.size() < 5 || !std::all_of(id.begin(), id.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const std::int64_t year = std::stoll(std::string(id.substr(0, 4)));
  if (year < kFirstSchoolYear || year > kLastSchoolYear) return std::nullopt;
  for (std::int64_t month = 1; month <= 12; ++month) {
    const std::optional<std::int64_t> first = first_millisecond_of({year, month, 1});
    if (!first) continue;
    const AcademicTerm term = default_term_for_structure(school.structure, *first);
    if (term.id == id && school.derived_counts(term)) return term;
  }
  return std::nullopt;
}

std::vector<AcademicTerm> recorded_terms(const json::object* settings) {
  std::vector<AcademicTerm> terms;
  for (Recorded& kept : SchoolCalendar(settings).recorded) terms.push_back(std::move(kept.term));
  return terms;
}

std::vector<AcademicTerm> terms_begun_by(const json::object* settings, std::int64_t from, std::int64_t now) {
  const SchoolCalendar school(settings);
  std::vector<AcademicTerm> terms;
  const auto take = [&](const AcademicTerm& term) {
    if (term.end_ms >= from && term.start_ms <= now && school.begins_by_clock(term)) terms.push_back(term);
  };
  for (const Candidate& c : school.calendar) {
    if (school.recorded_for(c.term) != nullptr) continue;
    if (const std::optional<AcademicTerm> begun = school.clock_begun(c.term)) take(*begun);
  }
  // The structure's terms follow one another: walked from the one holding
  // `from` (or the save, or the calendar's end, when later), as far as the
  // dates go. Nothing the program records is older than its clock's start.
  std::int64_t walk_from = from;
  if (school.saved_at) walk_from = std::max(walk_from, *school.saved_at);
  if (school.calendar_end) {
    walk_from = std::max(walk_from, *school.calendar_end < std::numeric_limits<std::int64_t>::max()
                                        ? *school.calendar_end + 1
                                        : *school.calendar_end);
  }
  if (walk_from > now) {
    sort_by_start(terms);
    return terms;
  }
  AcademicTerm term = default_term_for_structure(school.structure,
                                                 std::clamp<std::int64_t>(walk_from, 0, std::max<std::int64_t>(now, 0)));
  while (term.start_ms <= now) {
    AcademicTerm next = default_term_for_structure(school.structure, term.end_ms + 1);
    const bool moves_on = next.start_ms > term.start_ms && term.end_ms < std::numeric_limits<std::int64_t>::max();
    if (school.derived_counts(term) && school.recorded_by_id(term.id) == nullptr) take(term);
    if (!moves_on) break;
    term = std::move(next);
  }
  sort_by_start(terms);
  return terms;
}

std::vector<AcademicTerm> school_terms(const json::object* settings, std::int64_t from, std::int64_t now) {
  const AcademicTerm current = current_academic_term(settings, now);
  std::vector<AcademicTerm> terms;
  for (const AcademicTerm& term : recorded_terms(settings)) {
    if (term.end_ms >= from) terms.push_back(term);
  }
  for (AcademicTerm& term : terms_begun_by(settings, from, now)) terms.push_back(std::move(term));
  sort_by_start(terms);
  // Those after the current one in term order are gone, but for a term
  // wholly inside it that began and ended: once begun, a term stays charged
  // (and one it lies inside, started with it, runs on).
  std::erase_if(terms, [&](const AcademicTerm& term) {
    return term == current || term.id == current.id || (!starts_before(term, current) && term.end_ms >= now);
  });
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
  sort_by_start(terms);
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
