#include "sync/engine/term_history_union.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "json/json_members.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/document_merge.hpp"

namespace oak {
namespace {

// The begunAt of a term entry; a term with none counts as begun last.
std::string_view begun_at(const json::value& term) { return text_member(term, "begunAt").value_or("\x7f"); }

// When a save last gave the term the school's dates; "" when none did.
std::string_view dated_at(const json::value& term) { return text_member(term, "datedAt").value_or(""); }

// Which of two entries of one term is kept: the earlier begunAt, then the
// later dating (a term re-dated by a save keeps its new dates), then the
// greater content, so every device keeps the same one whatever the order.
bool kept_before(const json::value& term, const json::value& other) {
  if (begun_at(term) != begun_at(other)) return begun_at(term) < begun_at(other);
  if (dated_at(term) != dated_at(other)) return dated_at(term) > dated_at(other);
  return canonical_content_text(term) > canonical_content_text(other);
}

// The terms that have begun by any of the copies, each once by its `_id`
// (an entry without one by its content), oldest first.
json::array united_term_history(std::span<const json::value* const> copies) {
  std::map<std::string, json::value> terms;  // by `_id`
  for (const json::value* copy : copies) {
    const json::value* history = member_of(*copy, "termHistory");
    if (history == nullptr || !history->is_array()) continue;
    for (const json::value& term : history->get_array()) {
      std::string key = id_member(term, "_id").value_or("\x7f" + canonical_content_text(term));
      auto [kept, first] = terms.try_emplace(std::move(key), term);
      if (!first && kept_before(term, kept->second)) kept->second = term;
    }
  }
  std::vector<json::value> ordered;
  for (auto& [key, term] : terms) ordered.push_back(std::move(term));
  std::stable_sort(ordered.begin(), ordered.end(), [](const json::value& a, const json::value& b) {
    return text_member(a, "startDate").value_or("") < text_member(b, "startDate").value_or("");
  });
  return json::array(ordered.begin(), ordered.end());
}

}  // namespace

std::optional<json::value> with_united_terms(std::span<const json::value* const> copies, const json::value& kept) {
  json::array united = united_term_history(copies);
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
