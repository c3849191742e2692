#include "lists/orderings.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <variant>

#include "lists/iso_time.hpp"
#include "json/json_members.hpp"
#include "platform/decimal_text.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// A text key is a view of the document's own text (or of the key's missing
// text) unless it had to be made, lower-cased.
using KeyValue = std::variant<std::string_view, std::string, std::int64_t, double>;

// A string member read as `key` reads it.
KeyValue read_string_key(std::string_view text, const SortKey& key) {
  switch (key.kind) {
    case KeyKind::text: return text;
    case KeyKind::lower_text: return lower_unicode(text);
    case KeyKind::integer: return std::int64_t{0};
    case KeyKind::date_time: return iso_string_to_millis(text).value_or(0);
    case KeyKind::number: {
      // NaN has no place in an order; it counts like unreadable text.
      const double number = read_decimal_text(text).value_or(0.0);
      return std::isnan(number) ? 0.0 : number;
    }
  }
  return std::string_view();
}

KeyValue read_value_key(const json::value* value, const SortKey& key) {
  if (value && value->is_string()) return read_string_key(value->get_string(), key);
  switch (key.kind) {
    case KeyKind::text: return key.missing_text;
    case KeyKind::lower_text: return std::string(key.missing_text);
    case KeyKind::integer:
      if (value && value->is_int64()) return value->get_int64();
      if (value && value->is_uint64() &&
          value->get_uint64() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(value->get_uint64());
      }
      return std::int64_t{0};
    case KeyKind::date_time: return std::int64_t{0};
    case KeyKind::number: {
      const double number = number_value(value).value_or(0.0);
      return std::isnan(number) ? 0.0 : number;
    }
  }
  return std::string_view();
}

KeyValue read_key(const json::value& element, const SortKey& key) {
  return read_value_key(member_of(element, key.field), key);
}

// An indexed member: a plain string is read from the text it views; any
// other value is made a value first (a text key read from it is then copied,
// as the value goes).
KeyValue read_key(const IndexedMember& member, const SortKey& key) {
  if (member.kind == IndexedMember::Kind::text) return read_string_key(member.text, key);
  if (member.kind == IndexedMember::Kind::absent) return read_value_key(nullptr, key);
  const json::value value = member.value();
  KeyValue read = read_value_key(&value, key);
  if (const auto* view = std::get_if<std::string_view>(&read); view != nullptr && value.is_string()) {
    return std::string(*view);
  }
  return read;
}

// A key as the sort compares it. A text goes by its first eight bytes taken
// as one number first: most comparisons end there, in the sort's own block,
// without reaching the texts themselves scattered over the documents.
struct TextKey {
  std::uint64_t prefix;
  std::string_view text;
};
using SortValue = std::variant<TextKey, std::int64_t, double>;

TextKey text_key(std::string_view text) {
  unsigned char bytes[8] = {};
  if (!text.empty()) std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), 8));
  std::uint64_t prefix = 0;
  for (unsigned char byte : bytes) prefix = (prefix << 8) | byte;
  return {prefix, text};
}

// A key read made into a sort value; a text made for the key (lower-cased)
// is kept in `made`, whose elements never move.
SortValue sort_value(KeyValue key, std::deque<std::string>& made) {
  if (const auto* view = std::get_if<std::string_view>(&key)) return text_key(*view);
  if (auto* text = std::get_if<std::string>(&key)) return text_key(made.emplace_back(std::move(*text)));
  if (const auto* integer = std::get_if<std::int64_t>(&key)) return *integer;
  return std::get<double>(key);
}

int compare_texts(const TextKey& a, const TextKey& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
  // Both whole in their prefixes: one is the other with zero bytes added.
  if (a.text.size() <= 8 && b.text.size() <= 8) {
    return a.text.size() < b.text.size() ? -1 : a.text.size() > b.text.size() ? 1 : 0;
  }
  const int order = a.text.compare(b.text);  // byte order = code-point order
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int compare_values(const SortValue& a, const SortValue& b) {
  if (const auto* text = std::get_if<TextKey>(&a)) return compare_texts(*text, std::get<TextKey>(b));
  if (const auto* integer = std::get_if<std::int64_t>(&a)) {
    const auto other = std::get<std::int64_t>(b);
    return *integer < other ? -1 : *integer > other ? 1 : 0;
  }
  const double number = std::get<double>(a), other = std::get<double>(b);
  return number < other ? -1 : number > other ? 1 : 0;
}

// The first keys of an element as the sort moves it: a text key's first
// eight bytes and its length (up to 9, "longer"), so that most comparisons
// end in the row itself instead of reaching the keys' block.
constexpr std::size_t kInlineKeys = 2;
struct SortRow {
  std::array<std::uint64_t, kInlineKeys> prefix{};
  std::array<std::uint8_t, kInlineKeys> size{};
  std::uint32_t index = 0;
};

// Stable sort of `count` elements by keys read once per element; gives the
// resulting permutation. The keys of all elements lie in one block, element
// by element.
template <class ReadKey>
std::vector<std::size_t> sorted_order(std::size_t count, std::span<const SortKey> keys, ReadKey read) {
  const std::size_t width = keys.size();
  std::deque<std::string> made;
  std::vector<SortValue> values;
  values.reserve(count * width);
  for (std::size_t i = 0; i < count; ++i) {
    for (const auto& key : keys) values.push_back(read(i, key, made));
  }
  std::array<bool, kInlineKeys> inline_text{};
  for (std::size_t k = 0; k < std::min(width, kInlineKeys); ++k) {
    inline_text[k] = keys[k].kind == KeyKind::text || keys[k].kind == KeyKind::lower_text;
  }
  std::vector<SortRow> rows(count);
  for (std::size_t i = 0; i < count; ++i) {
    rows[i].index = static_cast<std::uint32_t>(i);
    for (std::size_t k = 0; k < kInlineKeys; ++k) {
      if (!inline_text[k]) continue;
      const TextKey& text = std::get<TextKey>(values[i * width + k]);
      rows[i].prefix[k] = text.prefix;
      rows[i].size[k] = static_cast<std::uint8_t>(std::min<std::size_t>(text.text.size(), 9));
    }
  }
  auto compare_key = [&](const SortRow& a, const SortRow& b, std::size_t k) {
    if (k < kInlineKeys && inline_text[k]) {
      if (a.prefix[k] != b.prefix[k]) return a.prefix[k] < b.prefix[k] ? -1 : 1;
      // Both whole in their prefixes: one is the other with zero bytes added.
      if (a.size[k] <= 8 && b.size[k] <= 8) return a.size[k] < b.size[k] ? -1 : a.size[k] > b.size[k] ? 1 : 0;
    }
    return compare_values(values[a.index * width + k], values[b.index * width + k]);
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const SortRow& a, const SortRow& b) {
    for (std::size_t k = 0; k < width; ++k) {
      const int compared = compare_key(a, b, k);
      if (compared != 0) return keys[k].direction == SortDirection::ascending ? compared < 0 : compared > 0;
    }
    return false;
  });
  std::vector<std::size_t> order;
  order.reserve(count);
  for (const SortRow& row : rows) order.push_back(row.index);
  return order;
}

constexpr auto asc = SortDirection::ascending;
constexpr auto desc = SortDirection::descending;

void sort_one(json::array& list, std::string_view field, KeyKind kind, SortDirection direction) {
  const SortKey keys[] = {{field, kind, direction}};
  sort_documents(list, keys);
}

}  // namespace

void sort_documents(json::array& list, std::span<const SortKey> keys) {
  if (list.size() < 2) return;
  auto order =
      sorted_order(list.size(), keys, [&](std::size_t i, const SortKey& key, std::deque<std::string>& made) {
        return sort_value(read_key(list[i], key), made);
      });
  json::array sorted(list.storage());
  sorted.reserve(list.size());
  for (std::size_t index : order) sorted.emplace_back(std::move(list[index]));
  list = std::move(sorted);
}

void sort_by_requested_at_desc(json::array& list) { sort_one(list, "requestedAt", KeyKind::date_time, desc); }
constinit const SortKey kRequestedAtNumberDesc[1] = {{"requestedAt", KeyKind::integer, desc}};
void sort_by_name_ci_asc(json::array& list) { sort_one(list, "name", KeyKind::lower_text, asc); }
void sort_by_timestamp_desc(json::array& list) { sort_one(list, "timestamp", KeyKind::text, desc); }
void sort_by_level_then_name_asc(json::array& list) {
  const SortKey keys[] = {{"educationLevel", KeyKind::text, asc, "primary"}, {"name", KeyKind::text, asc}};
  sort_documents(list, keys);
}
constinit const SortKey kLastFirstNameAsc[2] = {{"lastName", KeyKind::text, asc}, {"firstName", KeyKind::text, asc}};
void sort_by_last_first_name_asc(json::array& list) { sort_documents(list, kLastFirstNameAsc); }
constinit const SortKey kDueDateDesc[1] = {{"dueDate", KeyKind::text, desc}};
void sort_by_due_date_desc(json::array& list) { sort_documents(list, kDueDateDesc); }
void sort_by_name_asc(json::array& list) { sort_one(list, "name", KeyKind::text, asc); }
void sort_by_student_last_name_asc(json::array& list) { sort_one(list, "studentLastName", KeyKind::text, asc); }
void sort_by_code_asc(json::array& list) { sort_one(list, "code", KeyKind::text, asc); }
constinit const SortKey kCreatedAtDesc[1] = {{"createdAt", KeyKind::text, desc}};
void sort_by_created_at_desc(json::array& list) { sort_documents(list, kCreatedAtDesc); }
void sort_by_posted_at_desc(json::array& list) { sort_one(list, "postedAt", KeyKind::text, desc); }
void sort_by_date_desc(json::array& list) { sort_one(list, "date", KeyKind::text, desc); }
void sort_by_pay_period_then_created_desc(json::array& list) {
  const SortKey keys[] = {{"payPeriod", KeyKind::text, desc}, {"createdAt", KeyKind::date_time, desc}};
  sort_documents(list, keys);
}
void sort_by_pay_period_desc(json::array& list) { sort_one(list, "payPeriod", KeyKind::text, desc); }
void sort_by_submitted_date_desc(json::array& list) { sort_one(list, "submittedDate", KeyKind::date_time, desc); }
void sort_by_exam_date_desc(json::array& list) { sort_one(list, "examDate", KeyKind::text, desc); }
void sort_by_day_then_period_asc(json::array& list) {
  const SortKey keys[] = {{"day", KeyKind::text, asc}, {"period", KeyKind::integer, asc}};
  sort_documents(list, keys);
}
void sort_by_updated_at_desc(json::array& list) { sort_one(list, "updatedAt", KeyKind::text, desc); }
void sort_by_incident_date_desc(json::array& list) { sort_one(list, "incidentDate", KeyKind::text, desc); }
void sort_by_record_date_desc(json::array& list) { sort_one(list, "recordDate", KeyKind::text, desc); }
void sort_by_event_at_desc(json::array& list) { sort_one(list, "eventAt", KeyKind::text, desc); }
void sort_by_title_asc(json::array& list) { sort_one(list, "title", KeyKind::text, asc); }
void sort_by_due_date_asc(json::array& list) { sort_one(list, "dueDate", KeyKind::text, asc); }
void sort_by_hostel_room_asc(json::array& list) {
  const SortKey keys[] = {{"hostelName", KeyKind::text, asc}, {"roomNumber", KeyKind::text, asc}};
  sort_documents(list, keys);
}
void sort_by_student_name_asc(json::array& list) { sort_one(list, "studentName", KeyKind::text, asc); }
void sort_by_amount_desc(json::array& list) { sort_one(list, "amount", KeyKind::number, desc); }
void sort_by_path_asc(json::array& list) { sort_one(list, "path", KeyKind::text, asc); }

void sort_positions(std::vector<std::size_t>& positions, const json::array& documents,
                    std::span<const SortKey> keys) {
  if (positions.size() < 2) return;
  auto order = sorted_order(positions.size(), keys,
                            [&](std::size_t i, const SortKey& key, std::deque<std::string>& made) {
                              return sort_value(read_key(documents[positions[i]], key), made);
                            });
  std::vector<std::size_t> sorted;
  sorted.reserve(positions.size());
  for (std::size_t index : order) sorted.push_back(positions[index]);
  positions = std::move(sorted);
}

void sort_positions(std::vector<std::size_t>& positions, std::span<const SortKey> keys, const ArrayIndex& index,
                    std::string_view text) {
  if (positions.size() < 2) return;
  std::vector<std::optional<std::size_t>> slots;
  for (const SortKey& key : keys) slots.push_back(index.slot_of(key.field));
  auto order = sorted_order(positions.size(), keys,
                            [&](std::size_t i, const SortKey& key, std::deque<std::string>& made) -> SortValue {
    const std::optional<std::size_t> slot = slots[static_cast<std::size_t>(&key - keys.data())];
    const IndexedMember member = slot ? index.member(text, positions[i], *slot) : IndexedMember{};
    // A plain text read as text: the view itself, the common case.
    if (member.kind == IndexedMember::Kind::text && key.kind == KeyKind::text) return text_key(member.text);
    return sort_value(read_key(member, key), made);
  });
  std::vector<std::size_t> sorted;
  sorted.reserve(positions.size());
  for (std::size_t at : order) sorted.push_back(positions[at]);
  positions = std::move(sorted);
}

std::vector<std::size_t> sorted_indexed_order(std::size_t count, std::span<const SortKey> keys,
                                              const IndexedKeyMember& member) {
  return sorted_order(count, keys, [&](std::size_t i, const SortKey& key, std::deque<std::string>& made) -> SortValue {
    const IndexedMember found = member(i, key);
    if (found.kind == IndexedMember::Kind::text && key.kind == KeyKind::text) return text_key(found.text);
    return sort_value(read_key(found, key), made);
  });
}

void sort_by_due_date_missing_last_asc(std::vector<std::size_t>& positions, const json::array& invoices) {
  const SortKey keys[] = {{"dueDate", KeyKind::text, asc, "9999"}};
  sort_positions(positions, invoices, keys);
}

}  // namespace oak
