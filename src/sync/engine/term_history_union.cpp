#include "sync/engine/term_history_union.hpp"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "lists/iso_time.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/document_merge.hpp"

namespace oak {
namespace {

// The begunAt of a term entry; a term with none counts as begun last.
std::string_view begun_at(const json::value& term) { return text_member(term, "begunAt").value_or("\x7f"); }

// When a save last gave the term the school's dates; "" when none did.
std::string_view dated_at(const json::value& term) { return text_member(term, "datedAt").value_or(""); }

bool is_taken_out(const json::value& term) { return term.is_object() && flag_member(term.get_object(), "takenOut"); }

// Which of two entries of one term is kept: the earlier begunAt, then the
// later dating (a term re-dated by a save keeps its new dates), then the
// greater content, so every device keeps the same one whatever the order.
bool kept_before(const json::value& term, const json::value& other) {
  if (begun_at(term) != begun_at(other)) return begun_at(term) < begun_at(other);
  if (dated_at(term) != dated_at(other)) return dated_at(term) > dated_at(other);
  return canonical_content_text(term) > canonical_content_text(other);
}

// The ids a term entry stands for: its own and those merged into it.
std::set<std::string> ids_of(const json::value& term) {
  std::set<std::string> ids;
  if (std::optional<std::string> id = id_member(term, "_id")) ids.insert(*std::move(id));
  if (const json::value* merged = member_of(term, kMergedTermIdsKey); merged != nullptr && merged->is_array()) {
    for (const json::value& id : merged->get_array()) {
      if (id.is_string()) ids.emplace(id.get_string());
    }
  }
  return ids;
}

// Records `ids` but the entry's own as the ids merged into it (none: none).
void keep_merged_ids(json::value& term, std::set<std::string> ids) {
  if (std::optional<std::string> own = id_member(term, "_id")) ids.erase(*own);
  if (ids.empty() || !term.is_object()) return;
  term.as_object()[kMergedTermIdsKey] = json::array(ids.begin(), ids.end());
}

// What makes begun entries one term: the same name and dates. None for a
// term taken out (another's taken-out copy stays apart).
std::optional<std::string> same_term_key(const json::value& term) {
  if (!term.is_object() || is_taken_out(term)) return std::nullopt;
  const auto label = text_member(term, "label");
  const auto start = text_member(term, "startDate");
  const auto end = text_member(term, "endDate");
  if (!label || !start || !end) return std::nullopt;
  return std::string(*label) + '\n' + std::string(*start) + '\n' + std::string(*end);
}

// Folds the begun entries that are one term (the same name and dates, or
// one already merged into the other) into the entry kept_before keeps,
// every other id they stand for in its mergedIds.
void fold_same_terms(std::vector<json::value>& terms) {
  std::vector<std::size_t> group(terms.size());
  std::iota(group.begin(), group.end(), 0);
  const auto root = [&](std::size_t at) {
    while (group[at] != at) at = group[at] = group[group[at]];
    return at;
  };
  std::map<std::string, std::size_t> by_key;  // a term's key or id -> an entry of it
  for (std::size_t at = 0; at < terms.size(); ++at) {
    const std::optional<std::string> key = same_term_key(terms[at]);
    if (!key) continue;
    std::vector<std::string> names = {"=" + *key};
    for (const std::string& id : ids_of(terms[at])) names.push_back("#" + id);
    for (const std::string& name : names) {
      auto [found, first] = by_key.try_emplace(name, at);
      if (!first) group[root(at)] = root(found->second);
    }
  }
  std::map<std::size_t, std::vector<std::size_t>> groups;
  for (std::size_t at = 0; at < terms.size(); ++at) groups[root(at)].push_back(at);
  std::vector<bool> dropped(terms.size(), false);
  for (const auto& [first, members] : groups) {
    if (members.size() < 2) continue;
    std::size_t kept = members.front();
    for (std::size_t at : members) {
      if (kept_before(terms[at], terms[kept])) kept = at;
    }
    std::set<std::string> merged;
    for (std::size_t at : members) {
      const std::set<std::string> ids = ids_of(terms[at]);
      merged.insert(ids.begin(), ids.end());
      if (at != kept) dropped[at] = true;
    }
    keep_merged_ids(terms[kept], std::move(merged));
  }
  std::size_t next = 0;
  for (std::size_t at = 0; at < terms.size(); ++at) {
    if (dropped[at]) continue;
    if (next != at) terms[next] = std::move(terms[at]);
    ++next;
  }
  terms.resize(next);
}

// The terms that have begun by any of the copies, each once by its `_id`
// (an entry without one by its content) and each term once, oldest first.
std::vector<json::value> united_term_history(std::span<const json::value* const> copies) {
  std::map<std::string, json::value> terms;  // by `_id`
  for (const json::value* copy : copies) {
    const json::value* history = member_of(*copy, "termHistory");
    if (history == nullptr || !history->is_array()) continue;
    for (const json::value& term : history->get_array()) {
      std::string key = id_member(term, "_id").value_or("\x7f" + canonical_content_text(term));
      auto [kept, first] = terms.try_emplace(std::move(key), term);
      if (first) continue;
      // The ids merged into either copy of the entry stay merged into the one kept.
      std::set<std::string> merged = ids_of(kept->second);
      const std::set<std::string> more = ids_of(term);
      merged.insert(more.begin(), more.end());
      if (kept_before(term, kept->second)) kept->second = term;
      keep_merged_ids(kept->second, std::move(merged));
    }
  }
  std::vector<json::value> ordered;
  for (auto& [key, term] : terms) ordered.push_back(std::move(term));
  fold_same_terms(ordered);
  std::stable_sort(ordered.begin(), ordered.end(), [](const json::value& a, const json::value& b) {
    return text_member(a, "startDate").value_or("") < text_member(b, "startDate").value_or("");
  });
  return ordered;
}

// The day ("YYYY-MM-DD") of a stored date or time; "" when it names none.
std::string day_of(std::optional<std::string_view> text) {
  const std::optional<std::string_view> day = text ? day_of_stored_date(*text) : std::nullopt;
  return day ? std::string(*day) : std::string();
}

// The day before `day` ("YYYY-MM-DD").
std::string day_before(std::string_view day) {
  const std::optional<std::int64_t> midnight = iso_string_to_millis(std::string(day) + "T00:00:00");
  return midnight ? millis_to_iso_string(*midnight - 1).substr(0, 10) : std::string();
}

// Whether the calendar `entries` (an `academicCalendar`) names the term
// entry: by its id or the entry it follows, or, when `entered_anew`, by an
// entry that may be the same term entered anew (its start date, or its name
// over part of its period).
bool calendar_names(const json::value* entries, const json::value& term, bool entered_anew) {
  if (entries == nullptr || !entries->is_array()) return false;
  const std::optional<std::string> id = id_member(term, "_id");
  const std::optional<std::string> followed = id_member(term, "calendarId");
  const std::string start = day_of(text_member(term, "startDate"));
  const std::string end = day_of(text_member(term, "endDate"));
  return std::any_of(entries->get_array().begin(), entries->get_array().end(), [&](const json::value& entry) {
    const std::optional<std::string> own = id_member(entry, "_id");
    if (own && (own == id || own == followed)) return true;
    if (!entered_anew || start.empty()) return false;
    const std::string entry_start = day_of(text_member(entry, "startDate"));
    const bool named_alike = text_member(entry, "name") == text_member(term, "label");
    return entry_start == start ||
           (named_alike && entry_start <= end && start <= day_of(text_member(entry, "endDate")));
  });
}

// The begun terms of `terms` that the kept copy's save did not know (none
// of its history's ids) and its calendar does not hold, though a copy's
// calendar named them, taken out by that save as a save takes out the term
// it drops.
void take_out_what_the_kept_calendar_dropped(std::vector<json::value>& terms,
                                             std::span<const json::value* const> copies, const json::value& kept) {
  const json::value* calendar = member_of(kept, "academicCalendar");
  const std::optional<std::string_view> saved_at = text_member(kept, "termsSavedAt");
  const std::string save_day = day_of(saved_at);
  if (calendar == nullptr || !calendar->is_array() || calendar->get_array().empty() || save_day.empty()) return;
  std::set<std::string> known;
  if (const json::value* history = member_of(kept, "termHistory"); history != nullptr && history->is_array()) {
    for (const json::value& term : history->get_array()) {
      const std::set<std::string> ids = ids_of(term);
      known.insert(ids.begin(), ids.end());
    }
  }
  const std::string yesterday = day_before(save_day);
  for (json::value& term : terms) {
    if (!term.is_object() || is_taken_out(term)) continue;
    const std::set<std::string> ids = ids_of(term);
    if (ids.empty() || std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return known.contains(id); })) {
      continue;
    }
    const bool named = std::any_of(copies.begin(), copies.end(), [&](const json::value* copy) {
      return calendar_names(member_of(*copy, "academicCalendar"), term, false);
    });
    if (!named || calendar_names(calendar, term, true)) continue;
    const std::string start = day_of(text_member(term, "startDate"));
    const std::string end = day_of(text_member(term, "endDate"));
    if (start.empty() || end.empty() || end < save_day) continue;  // ended before the save: it stays
    json::object& entry = term.as_object();
    const bool brought_in_that_day = flag_member(entry, "broughtIn") && day_of(begun_at(term)) == save_day;
    if (brought_in_that_day || yesterday < start) {
      entry["takenOut"] = true;
      entry.erase("firstStartDate");  // it never began, as a save's take-out leaves it
    } else {
      entry["endDate"] = yesterday;
    }
    entry["datedAt"] = std::string(*saved_at);
  }
}

}  // namespace

std::optional<json::value> with_united_terms(std::span<const json::value* const> copies, const json::value& kept) {
  std::vector<json::value> terms = united_term_history(copies);
  take_out_what_the_kept_calendar_dropped(terms, copies, kept);
  json::array united(terms.begin(), terms.end());
  const json::value* own = member_of(kept, "termHistory");
  if ((own == nullptr && united.empty()) || (own != nullptr && *own == json::value(united))) return std::nullopt;
  std::uint64_t version = 0;
  for (const json::value* copy : copies) version = std::max(version, record_version(*copy));
  json::value record = kept;
  record.as_object()["termHistory"] = std::move(united);
  record.as_object()["version"] = version + 1;
  return record;
}

}  // namespace oak
