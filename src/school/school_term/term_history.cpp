#include "school/school_term/term_history.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "json/json_members.hpp"
#include "core/clock.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

bool recorded_under(const json::array& history, std::string_view id) {
  return std::any_of(history.begin(), history.end(),
                     [&](const json::value& entry) { return text_member(entry, "_id") == std::optional(id); });
}

// Whether an entry other than `self` follows the calendar's term `id`.
bool followed_elsewhere(const json::array& history, const json::value* self, std::string_view id) {
  return std::any_of(history.begin(), history.end(), [&](const json::value& entry) {
    return &entry != self &&
           (text_member(entry, "_id") == std::optional(id) || text_member(entry, kTermCalendarIdKey) == std::optional(id));
  });
}

// Whether `term` is the term structure's own derived term, as the program
// began it for want of a calendar.
bool is_derived_term(const AcademicTerm& term) {
  for (const std::string_view structure : {"terms", "semesters", "trimesters"}) {
    const AcademicTerm derived = default_term_for_structure(structure, term.start_ms);
    if (derived.id == term.id && derived.start_ms == term.start_ms && derived.end_ms == term.end_ms) return true;
  }
  return false;
}

// The calendar term `usable` covering most of `term`'s period, by more than `least`.
template <typename Usable>
std::optional<AcademicTerm> covering_most(const std::vector<AcademicTerm>& calendar, const AcademicTerm& term,
                                          const Usable& usable, std::int64_t least) {
  std::optional<AcademicTerm> chosen;
  for (const AcademicTerm& entry : calendar) {
    const std::int64_t overlap = std::min(entry.end_ms, term.end_ms) - std::max(entry.start_ms, term.start_ms);
    if (overlap > least && usable(entry)) {
      least = overlap;
      chosen = entry;
    }
  }
  return chosen;
}

// The calendar term that is `term` entered anew: the one starting on its
// first day, else the one covering most of its period.
template <typename Usable>
std::optional<AcademicTerm> same_term_in(const std::vector<AcademicTerm>& calendar, const AcademicTerm& term,
                                         const Usable& usable) {
  for (const AcademicTerm& entry : calendar) {
    if (entry.start_ms == term.start_ms && usable(entry)) return entry;
  }
  return covering_most(calendar, term, usable, 0);
}

// The begun term `entry` takes the calendar term's dates and name, its own
// id kept; never a start before `floor` (the day after the begun term
// before it ends: an earlier term's period stays that term's).
void follow(json::object& entry, const AcademicTerm& term, std::int64_t floor, std::string_view dated_at) {
  const std::int64_t start = std::max(term.start_ms, floor);
  if (start > term.end_ms) return;
  const std::string start_date = utc_date_text(start);
  const std::string end_date = utc_date_text(term.end_ms);
  const bool same = text_member(entry, "startDate") == std::optional<std::string_view>(start_date) &&
                    text_member(entry, "endDate") == std::optional<std::string_view>(end_date) &&
                    text_member(entry, "label") == std::optional<std::string_view>(term.label);
  if (!same) entry[kTermDatedAtKey] = dated_at;
  if (const std::optional<std::string_view> began = text_member(entry, "startDate");
      began && *began != start_date && !entry.contains(kTermFirstStartKey)) {
    entry[kTermFirstStartKey] = std::string(*began);
  }
  entry["label"] = term.label;
  entry["shortLabel"] = term.short_label;
  entry["startDate"] = start_date;
  entry["endDate"] = end_date;
  if (text_member(entry, "_id") == std::optional<std::string_view>(term.id)) {
    entry.erase(kTermCalendarIdKey);
  } else {
    entry[kTermCalendarIdKey] = term.id;
  }
}

// The earliest start the begun term `self` may take: the day after the
// begun terms before it end (an earlier term's period stays that term's),
// or its own start when earlier (a start may move earlier down to that day,
// never later on its account).
std::int64_t start_floor(const json::array& history, const json::value* self, const AcademicTerm& term) {
  std::int64_t floor = std::numeric_limits<std::int64_t>::min();
  for (const json::value& entry : history) {
    const std::optional<AcademicTerm> read = &entry != self && entry.is_object() ? recorded_term_of(entry) : std::nullopt;
    if (read && read->start_ms <= term.start_ms &&
        read->end_ms <= std::numeric_limits<std::int64_t>::max() - kMillisPerDay) {
      floor = std::max(floor, (day_number_of(read->end_ms) + 1) * kMillisPerDay);
    }
  }
  return std::min(floor, term.start_ms);
}

// The calendar entry of the begun term `entry` (`term` as recorded): the one
// of its id, else the one it follows.
std::optional<AcademicTerm> own_entry(const std::vector<AcademicTerm>& calendar, const json::value& entry,
                                      const AcademicTerm& term) {
  const std::optional<std::string_view> followed = text_member(entry, kTermCalendarIdKey);
  for (const AcademicTerm& school : calendar) {
    if (school.id == term.id || std::optional<std::string_view>(school.id) == followed) return school;
  }
  return std::nullopt;
}

// When the save moves the start of the term in force (`in_force`, `term`)
// past today, the begun term before it whose own entry holds today takes
// that entry's dates again: a term cut short by a mistyped save, and the
// next term begun early by it, are put back by the save that corrects them.
void restore_term_holding_today(json::array& history, const json::value& in_force, const AcademicTerm& term,
                                const std::vector<AcademicTerm>& calendar, std::int64_t now,
                                std::string_view dated_at) {
  const std::optional<AcademicTerm> moved = own_entry(calendar, in_force, term);
  if (!moved || moved->start_ms <= now) return;
  for (json::value& entry : history) {
    const std::optional<AcademicTerm> begun =
        &entry != &in_force && entry.is_object() ? recorded_term_of(entry) : std::nullopt;
    if (!begun || begun->start_ms > term.start_ms) continue;
    const std::optional<AcademicTerm> school = own_entry(calendar, entry, *begun);
    if (!school || school->start_ms > now || now > school->end_ms) continue;
    follow(entry.get_object(), *school, start_floor(history, &entry, *begun), dated_at);
    return;
  }
}

// The begun term in force (the latest begun) follows the school's calendar
// `after`: the calendar term of its id, or that it follows, while it holds
// or the entry holds today; else, while it runs, the calendar's term
// holding today that covers most of it, else the one covering most of it,
// no other begun term's. Without a
// calendar a begun term keeps the dates it was charged by (a switch of term
// structure names the term in progress anew once it ends).
void follow_the_calendar(json::array& history, const json::object& after, std::int64_t now,
                         std::string_view dated_at) {
  json::value* in_force = nullptr;
  std::optional<AcademicTerm> term;
  for (json::value& entry : history) {
    std::optional<AcademicTerm> read = entry.is_object() ? recorded_term_of(entry) : std::nullopt;
    if (read && (!term || read->start_ms >= term->start_ms)) {
      in_force = &entry;
      term = std::move(read);
    }
  }
  if (in_force == nullptr) return;
  const std::vector<AcademicTerm> calendar = calendar_terms(&after);
  restore_term_holding_today(history, *in_force, *term, calendar, now, dated_at);
  const std::int64_t floor = start_floor(history, in_force, *term);
  const auto take = [&](const AcademicTerm& entry) { follow(in_force->get_object(), entry, floor, dated_at); };
  if (const std::optional<AcademicTerm> entry = own_entry(calendar, *in_force, *term)) {
    if (term->end_ms >= now || (entry->start_ms <= now && now <= entry->end_ms)) take(*entry);
    return;
  }
  const std::optional<std::string_view> followed = text_member(*in_force, kTermCalendarIdKey);
  if (term->end_ms < now) return;
  const auto free = [&](const AcademicTerm& entry) { return !followed_elsewhere(history, in_force, entry.id); };
  // The school's own term, its entry removed and entered anew, is the entry
  // that is the same term, not the one holding today (which begins as a
  // term of its own).
  // Of the calendar's terms holding today, the one covering most of the
  // term's period: a next term's start
  // typed in the past, or one starting on the last day of the term before,
  // is not the term in progress.
  const auto free_today = [&](const AcademicTerm& entry) {
    return entry.start_ms <= now && now <= entry.end_ms && free(entry);
  };
  std::optional<AcademicTerm> chosen;
  if (followed || !is_derived_term(*term)) chosen = same_term_in(calendar, *term, free);
  if (!chosen) chosen = covering_most(calendar, *term, free_today, std::numeric_limits<std::int64_t>::min());
  if (!chosen) chosen = covering_most(calendar, *term, free, -1);
  if (chosen) take(*chosen);
}

}  // namespace

void keep_begun_terms(const json::object& before, json::object& after, std::optional<std::int64_t> first_day,
                      std::int64_t now) {
  json::array history;
  if (const json::value* kept = before.if_contains(kTermHistoryKey); kept != nullptr && kept->is_array()) {
    history = kept->get_array();
  }
  const std::string begun_at = millis_to_iso_string(now);
  // Every term that began under the settings as they stood, as it was charged.
  if (first_day) {
    for (const AcademicTerm& term : school_terms(&before, *first_day, now)) {
      if (term.start_ms <= now && !recorded_under(history, term.id)) {
        history.emplace_back(term_history_entry(term, begun_at));
      }
    }
  }
  follow_the_calendar(history, after, now, begun_at);
  after[kTermHistoryKey] = history;
  after[kTermsSavedAtKey] = begun_at;
  // The term current from the save, once begun, is kept as begun.
  const AcademicTerm current = current_academic_term(&after, now);
  if (current.start_ms <= now && !recorded_under(history, current.id)) {
    history.emplace_back(term_history_entry(current, begun_at));
    after[kTermHistoryKey] = std::move(history);
  }
}

}  // namespace oak
