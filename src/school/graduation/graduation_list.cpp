/*
 * Reads the graduation records through kGraduationKind and either filters and orders them or
 * counts them. Both functions pass a failed read on to the caller. The figures are counted afresh
 * from the records on each call, with no stored totals to maintain.
 */
#include "school/graduation/graduation_list.hpp"

#include <algorithm>
#include <cstdint>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "json/json_members.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_life.hpp"

namespace oak {

Result<json::array> list_graduation(const AppState& app, const Caller& caller,
                                    const std::optional<GraduationFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kGraduationKind), filters, sort_by_student_last_name_asc,
                           match_graduation_filters, &GraduationFilters::status, &GraduationFilters::education_level);
}

Result<json::object> graduation_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_records(app, caller, kGraduationKind));
  json::object figures = total_and_counts(records, "status", kGraduationStatuses);
  // Counted whatever the record's status; a missing or empty number does not count, so "C-1", ""
  // and none give 1.
  figures["certificates"] = static_cast<std::int64_t>(
      std::count_if(records.begin(), records.end(),
                    [](const json::value& record) { return !text_member(record, "certificateNumber").value_or("").empty(); }));
  return figures;
}

}  // namespace oak
