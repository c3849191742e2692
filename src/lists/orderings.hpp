// The fixed, named orderings of the lists that commands return. Each is a
// stable sort on one or two document fields, each read as one of five key
// kinds, with a fixed value for a missing or unreadable field; equal keys keep
// their input order in both directions. Orderings never fail and only
// reorder. Thread-safe: each call sorts its caller's list.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "json/array_index.hpp"
#include "json/json.hpp"

namespace oak {

enum class KeyKind {
  text,        // JSON string, compared byte by byte
  lower_text,  // JSON string after Unicode default full lower-casing
  integer,     // JSON integer that fits signed 64 bits, else 0
  date_time,   // JSON string read by iso_string_to_millis, else 0
  number,      // JSON number, or a string read as a decimal number, else 0
};
enum class SortDirection { ascending, descending };

struct SortKey {
  std::string_view field;
  KeyKind kind;
  SortDirection direction;
  // The value of a missing field for text keys ("" unless named).
  std::string_view missing_text = {};
};

// The general form every named ordering uses; the keys are consulted in order.
void sort_documents(json::array& list, std::span<const SortKey> keys);

// The same sort of a list kept as `positions` (indexes into `documents`),
// such as a read's documents given by their indexed fields.
void sort_positions(std::vector<std::size_t>& positions, const json::array& documents,
                    std::span<const SortKey> keys);

// The same sort of `positions` (elements of `index`, an index of `text`)
// by their indexed members (json/array_index.hpp); a key field that is not
// indexed counts as missing.
void sort_positions(std::vector<std::size_t>& positions, std::span<const SortKey> keys, const ArrayIndex& index,
                    std::string_view text);

// The stable order of `count` entries whose keys are indexed members, for a
// list whose entries lie in more than one indexed text: `member(i, key)` is
// entry i's member for `key` (absent when it has none). Gives the entries'
// numbers in sorted order, as sort_positions would order them.
using IndexedKeyMember = std::function<IndexedMember(std::size_t entry, const SortKey& key)>;
std::vector<std::size_t> sorted_indexed_order(std::size_t count, std::span<const SortKey> keys,
                                              const IndexedKeyMember& member);

// The keys of sort_by_last_first_name_asc, sort_by_due_date_desc and
// sort_by_created_at_desc.
extern const SortKey kLastFirstNameAsc[2];
extern const SortKey kDueDateDesc[1];
extern const SortKey kCreatedAtDesc[1];
// `requestedAt` as a whole number of milliseconds, largest first; an ISO
// text, a fraction or a missing member counts as 0.
extern const SortKey kRequestedAtNumberDesc[1];

void sort_by_requested_at_desc(json::array& list);
void sort_by_name_ci_asc(json::array& list);
void sort_by_timestamp_desc(json::array& list);
void sort_by_level_then_name_asc(json::array& list);
void sort_by_last_first_name_asc(json::array& list);
void sort_by_due_date_desc(json::array& list);
void sort_by_name_asc(json::array& list);
void sort_by_student_last_name_asc(json::array& list);
void sort_by_code_asc(json::array& list);
void sort_by_created_at_desc(json::array& list);
void sort_by_posted_at_desc(json::array& list);
void sort_by_date_desc(json::array& list);
void sort_by_pay_period_then_created_desc(json::array& list);
void sort_by_pay_period_desc(json::array& list);
void sort_by_submitted_date_desc(json::array& list);
void sort_by_exam_date_desc(json::array& list);
void sort_by_day_then_period_asc(json::array& list);
void sort_by_updated_at_desc(json::array& list);
void sort_by_incident_date_desc(json::array& list);
void sort_by_record_date_desc(json::array& list);
void sort_by_event_at_desc(json::array& list);
void sort_by_title_asc(json::array& list);
void sort_by_due_date_asc(json::array& list);
void sort_by_hostel_room_asc(json::array& list);
void sort_by_student_name_asc(json::array& list);
void sort_by_amount_desc(json::array& list);
void sort_by_path_asc(json::array& list);

// Reorders `positions` (indexes into `invoices`) by the invoices' `dueDate`
// text, a missing one counting as "9999": the oldest due date first.
void sort_by_due_date_missing_last_asc(std::vector<std::size_t>& positions, const json::array& invoices);

}  // namespace oak
