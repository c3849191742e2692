// The in-memory filters of list, delete and synchronisation commands. A
// present filter value must equal the document's field exactly: the field is
// a JSON string of the same bytes (no trimming, no case folding). In the
// fields the matchers mark as wildcard fields, the value "all" (exactly)
// means no filter. Filters work in place, keep the order of what remains and
// never fail. Thread-safe: each call works on its caller's list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

using FilterValue = std::optional<std::string>;

// The document is an object whose `key` is a JSON string equal to `value`.
bool text_field_equals(const json::value& document, std::string_view key, std::string_view value);

// Keeps the documents for which `keep` is true, in order.
template <class Predicate>
void keep_documents(json::array& list, Predicate keep) {
  auto end = std::remove_if(list.begin(), list.end(), [&](const json::value& document) { return !keep(document); });
  list.erase(end, list.end());
}

// The form of every filtered list: the documents, those that `matches`
// keeps when there is a filter record (all when there is none), ordered by
// `order`. Fails with the documents' failure.
template <class Filters, class Matches>
Result<json::array> filtered_in_order(Result<json::array> documents, const std::optional<Filters>& filters,
                                      void (*order)(json::array&), Matches matches) {
  OAK_ASSIGN_OR_RETURN(json::array kept, std::move(documents));
  if (filters) keep_documents(kept, [&](const json::value& document) { return matches(*filters, document); });
  order(kept);
  return kept;
}

// The same with a matcher that takes the filter record's fields one by one:
// `fields` name them in the matcher's order, as in
//   filtered_in_order(exams, filters, sort_by_exam_date_desc, match_exam_filters,
//                     &ExamFilters::kind, &ExamFilters::status, &ExamFilters::education_level)
template <class Filters, class Matches, class... FieldOwners>
Result<json::array> filtered_in_order(Result<json::array> documents, const std::optional<Filters>& filters,
                                      void (*order)(json::array&), Matches matches,
                                      FilterValue FieldOwners::*... fields) {
  return filtered_in_order(
      std::move(documents), filters, order,
      [&](const Filters& filter, const json::value& document) { return matches(filter.*fields..., document); });
}

// Passes when `value` is absent or "all", else the document's `key` must
// equal it: the rule of a list's one wildcard field.
bool match_wildcard_field(const FilterValue& value, std::string_view key, const json::value& document);

// The form of a list filtered on one wildcard field: the documents whose
// `key` equals the filter record's `field` (all of them when there is no
// record, or the field is absent or "all"), ordered by `order`.
template <class Filters, class FieldOwner>
Result<json::array> filtered_on_field_in_order(Result<json::array> documents, const std::optional<Filters>& filters,
                                               void (*order)(json::array&), std::string_view key,
                                               FilterValue FieldOwner::*field) {
  return filtered_in_order(std::move(documents), filters, order,
                           [&](const Filters& filter, const json::value& document) {
                             return match_wildcard_field(filter.*field, key, document);
                           });
}

// The first `limit` documents (all of them when there are fewer).
inline void keep_first(json::array& documents, std::uint64_t limit) {
  if (documents.size() > limit) documents.resize(static_cast<std::size_t>(limit));
}

// Filter-record matchers: true when the document stays. Wildcard fields are
// marked (*); the others compare "all" like any other text.
bool match_admissions_filters(const FilterValue& status /* * */, const FilterValue& education_level,
                              const json::value& document);
bool match_attendance_filters(const FilterValue& date, const FilterValue& class_id, const FilterValue& student_id,
                              const json::value& document);
// The same over a member reader (json/member_readers.hpp), so a read without
// a tree filters the register by the same rule; it reads `date`, `classId`
// and `studentId`.
template <MemberReader Document>
bool match_attendance_filters(const FilterValue& date, const FilterValue& class_id, const FilterValue& student_id,
                              const Document& document) {
  auto passes = [&](const FilterValue& value, std::string_view key) {
    return !value || document.text(key) == std::string_view(*value);
  };
  return passes(date, "date") && passes(class_id, "classId") && passes(student_id, "studentId");
}
// `record_type` is compared with the document's `type`.
bool match_discipline_filters(const FilterValue& student_id, const FilterValue& record_type /* * */,
                              const FilterValue& status /* * */, const json::value& document);
bool match_graduation_filters(const FilterValue& status /* * */, const FilterValue& education_level /* * */,
                              const json::value& document);
bool match_kind_status_filters(const FilterValue& kind /* * */, const FilterValue& status /* * */,
                               const json::value& document);
bool match_invoice_filters(const FilterValue& status /* * */, const FilterValue& student_id /* * */,
                           const json::value& document);
bool match_exam_result_filters(const FilterValue& exam_id /* * */, const FilterValue& student_id /* * */,
                               const json::value& document);
bool match_exam_filters(const FilterValue& kind /* * */, const FilterValue& status /* * */,
                        const FilterValue& education_level /* * */, const json::value& document);
// A document whose `kind` is missing or not a string counts as "profile".
bool match_alumni_filters(const FilterValue& kind /* * */, const FilterValue& education_level /* * */,
                          const json::value& document);
bool match_health_filters(const FilterValue& student_id, const FilterValue& record_type /* * */,
                          const json::value& document);
bool match_security_filters(const FilterValue& kind /* * */, const FilterValue& student_id,
                            const json::value& document);
bool match_programme_filters(const FilterValue& kind /* * */, const FilterValue& education_level /* * */,
                             const json::value& document);
bool match_timetable_filters(const FilterValue& class_id /* * */, const FilterValue& day /* * */,
                             const json::value& document);

// Field filters: the value is compared as it is, "all" included.
void filter_by_status(json::array& list, std::string_view status);
void filter_by_company_project(json::array& list, std::string_view company_id, std::string_view project_id);
// `userId` equal by the id rule (text or {"$oid": text}).
void filter_by_user_id(json::array& list, std::string_view user_id);
// Change-queue entries that are "pending" or "failed".
void filter_queue_by_status(json::array& list);
// Documents whose `orgId` is not a string, or is the organisation's id.
void keep_org_or_unowned(json::array& list, std::string_view org_id);

// Removals: every matching document goes, not only the first.
// `_id` equal to `id` (id rule) and belonging to the organisation.
void remove_org_document_by_id(json::array& list, std::string_view org_id, std::string_view id);
// `id` equal to the user id; a document without `id` is tested on `clerkId`.
void remove_local_user(json::array& list, std::string_view user_id);
// An audit entry's `timestamp` read by the one rule of stored date-times
// (stored_time_millis), or nothing when it is missing or does not read.
std::optional<std::int64_t> audit_entry_time(const json::value& entry);
// The organisation's audit entries older than `cutoff_millis`. An entry whose
// time does not read is kept: no entry goes because its date is unknown.
void remove_audit_logs_before(json::array& list, std::string_view org_id, std::int64_t cutoff_millis);
// True for every override file but the one named by company, project and path.
bool is_other_override_file(const json::value& document, std::string_view company_id, std::string_view project_id,
                            std::string_view path);
void remove_override_file(json::array& list, std::string_view company_id, std::string_view project_id,
                          std::string_view path);

// Typed sign-in records (any type with a text member `id`).
template <class OfflineUserRecord>
void remove_offline_user_by_id(std::vector<OfflineUserRecord>& users, std::string_view id) {
  std::erase_if(users, [&](const OfflineUserRecord& user) { return user.id == id; });
}

}  // namespace oak
