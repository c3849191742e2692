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

bool is_taken_out(const json::value& entry) {
  return entry.is_object() && flag_member(entry.get_object(), kTermTakenOutKey);
}

bool recorded_under(const json::array& history, std::string_view id) {
  return std::any_of(history.begin(), history.end(), [&](const json::value& entry) {
    return text_member(entry, "_id") == std::optional(id) && !is_taken_out(entry);
  });
}

// Records the begun `entry`. A term taken out that begins after all (its
// calendar entry starting later, or entered again) takes up its taken-out
// entry: the first `begunAt` kept and a later `datedAt`, so a device's copy
// of the taken-out one gives way to it.
void record_begun(json::array& history, json::object entry, std::string_view dated_at) {
  for (json::value& kept : history) {
    if (!is_taken_out(kept) || text_member(kept, "_id") != text_member(entry, "_id")) continue;
    if (const std::optional<std::string_view> at = text_member(kept, "begunAt")) entry["begunAt"] = std::string(*at);
    entry[kTermDatedAtKey] = dated_at;
    kept = std::move(entry);
    return;
  }
  history.emplace_back(std::move(entry));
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

// The begun term before the term in force (`in_force`, `term`) whose own
// entry holds today takes that entry's dates again; false when there is none.
bool restore_term_before(json::array& history, const json::value& in_force, const AcademicTerm& term,
                         const std::vector<AcademicTerm>& calendar, std::int64_t now, std::string_view dated_at) {
  for (json::value& entry : history) {
    const std::optional<AcademicTerm> begun =
        &entry != &in_force && entry.is_object() ? recorded_term_of(entry) : std::nullopt;
    if (!begun || begun->start_ms > term.start_ms) continue;
    const std::optional<AcademicTerm> school = own_entry(calendar, entry, *begun);
    if (!school || school->start_ms > now || now > school->end_ms) continue;
    follow(entry.get_object(), *school, start_floor(history, &entry, *begun), dated_at);
    return true;
  }
  return false;
}

// The begun term `in_force` the school took out: brought in by a save of
// this day (`same_day`) or begun today, it is no term (as if never begun);
// begun on an earlier day, it keeps its charge and the money filed under
// it, and its period ends the day before this save.
void take_out(json::array& history, const json::value& in_force, const AcademicTerm& term, std::int64_t now,
              bool same_day, std::string_view dated_at) {
  const std::int64_t yesterday = day_number_of(now) * kMillisPerDay - 1;
  json::object& taken_out = history[static_cast<std::size_t>(&in_force - history.data())].get_object();
  // Marked rather than erased, so a device's older copy does not bring it back.
  if (same_day || yesterday < term.start_ms) {
    taken_out[kTermTakenOutKey] = true;
    taken_out.erase(kTermFirstStartKey);  // it never began
  } else {
    taken_out["endDate"] = utc_date_text(yesterday);
  }
  taken_out[kTermDatedAtKey] = dated_at;
}

// Whether the begun term `entry` was brought in by a save of the day of
// `now` (made current by it, rather than begun by the clock).
bool brought_in_today(const json::value& entry, std::int64_t now) {
  if (!entry.is_object() || !flag_member(entry.get_object(), kTermBroughtInKey)) return false;
  const std::optional<std::string_view> at = text_member(entry, "begunAt");
  const std::optional<std::int64_t> ms = at ? datetime_text_to_millis(*at) : std::nullopt;
  return ms && day_number_of(*ms) == day_number_of(now);
}

// When the save moves the start of the term in force past today, the begun
// term before it whose own entry holds today takes that entry's dates again:
// a term cut short by a mistyped save, and the next term begun early by it,
// are put back by the save that corrects them. Brought in by a save of this
// day, the term in force is then taken out, so it begins on its start like
// any term to come. True when it was taken out.
bool restore_term_holding_today(json::array& history, const json::value& in_force, const AcademicTerm& term,
                                const std::vector<AcademicTerm>& calendar, std::int64_t now,
                                std::string_view dated_at) {
  const std::optional<AcademicTerm> moved = own_entry(calendar, in_force, term);
  if (!moved || moved->start_ms <= now) return false;
  restore_term_before(history, in_force, term, calendar, now, dated_at);
  if (!brought_in_today(in_force, now)) return false;
  take_out(history, in_force, term, now, true, dated_at);
  return true;
}

// The begun term in force, its calendar entry taken out, gives way to the
// begun term before it whose own entry holds today, which takes that entry's
// dates again, and it is taken out (the day's correction leaves the terms
// as before that save). False when no such term is before it.
bool give_way_to_term_before(json::array& history, const json::value& in_force, const AcademicTerm& term,
                             const std::vector<AcademicTerm>& calendar, std::int64_t now, bool same_day,
                             std::string_view dated_at) {
  if (!restore_term_before(history, in_force, term, calendar, now, dated_at)) return false;
  take_out(history, in_force, term, now, same_day, dated_at);
  return true;
}

// The begun term in force (the last in term order holding today, else the
// last begun: a term that began inside another and ended leaves it in force)
// follows the school's calendar `after`: the calendar term of its id, or that it follows, while it holds
// or the entry holds today; else, while it runs, the calendar's term
// holding today that covers most of it, else the one covering most of it,
// no other begun term's. Without a
// calendar a begun term keeps the dates it was charged by (a switch of term
// structure names the term in progress anew once it ends).
void follow_the_calendar(json::array& history, const json::object& after, std::int64_t now,
                         std::string_view dated_at) {
  json::value* in_force = nullptr;
  std::optional<AcademicTerm> term;
  bool holding = false;
  for (json::value& entry : history) {
    std::optional<AcademicTerm> read = entry.is_object() ? recorded_term_of(entry) : std::nullopt;
    if (!read) continue;
    const bool holds = read->start_ms <= now && now <= read->end_ms;
    if (!term || (holds && !holding) || (holds == holding && !starts_before(*read, *term))) {
      in_force = &entry;
      term = std::move(read);
      holding = holds;
    }
  }
  if (in_force == nullptr) return;
  const std::vector<AcademicTerm> calendar = calendar_terms(&after);
  if (restore_term_holding_today(history, *in_force, *term, calendar, now, dated_at)) return;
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
  if (!chosen && give_way_to_term_before(history, *in_force, *term, calendar, now,
                                         brought_in_today(*in_force, now), dated_at)) {
    return;
  }
  if (!chosen) chosen = covering_most(calendar, *term, free_today, std::numeric_limits<std::int64_t>::min());
  if (!chosen) chosen = covering_most(calendar, *term, free, -1);
  if (chosen) {
    take(*chosen);
  } else if (!calendar.empty() && (followed || !is_derived_term(*term))) {
    // A school's term taken out with no calendar term in its place ends
    // so; the calendar then names the current term.
    take_out(history, *in_force, *term, now, brought_in_today(*in_force, now), dated_at);
  }
}

// Every term recorded as begun that starts on a later day than `now`, but
// for the current term (`current_id`), has not begun: it is taken out as if
// it never began, so it begins, and charges, on its own start like any term
// to come (a typo that began it early, corrected on a later day; a history
// an earlier build, or a device whose clock was ahead, left). True when one was.
bool take_out_terms_to_come(json::array& history, std::string_view current_id, std::int64_t now,
                            std::string_view dated_at) {
  bool any = false;
  for (json::value& entry : history) {
    const std::optional<AcademicTerm> term = entry.is_object() ? recorded_term_of(entry) : std::nullopt;
    if (!term || term->start_ms <= now || term->id == current_id) continue;
    take_out(history, entry, *term, now, true, dated_at);
    any = true;
  }
  return any;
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
        record_begun(history, term_history_entry(term, begun_at), begun_at);
      }
    }
  }
  follow_the_calendar(history, after, now, begun_at);
  after[kTermHistoryKey] = history;
  after[kTermsSavedAtKey] = begun_at;
  const AcademicTerm current = current_academic_term(&after, now);
  if (take_out_terms_to_come(history, current.id, now, begun_at)) after[kTermHistoryKey] = history;
  // The term current from the save, once begun, is kept as begun, as
  // brought in by the save.
  if (current.start_ms <= now && !recorded_under(history, current.id)) {
    json::object entry = term_history_entry(current, begun_at);
    entry[kTermBroughtInKey] = true;
    record_begun(history, std::move(entry), begun_at);
    after[kTermHistoryKey] = std::move(history);
  }
}

}  // namespace oak
