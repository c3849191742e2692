// Every exam and result command checks the module "exams" and answers the
// envelope.
#include "school/exams/exam_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/exams/exam_filters.hpp"
#include "school/exams/exam_results.hpp"
#include "school/exams/exams.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// Exams take their create, update and delete rows from their kind. Results are bound singly,
// because their write is an upsert that finds the record by exam and student; only their delete
// row is made from kResultKind. The table is built once, on the first call, and the returned span
// points into it.
std::span<const CommandSpec> exam_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("exams",
      filtered_list<&list_exams, kExamFiltersShape>("exams_get_cmd"),
      stored_record_rows<kExamKind>({"exams_create_cmd", "exams_update_cmd", "exams_delete_cmd", "examId"}),
      command<&exam_stats>("exams_get_stats_cmd", "ExamStats"),
      command<&list_exam_results>("exams_get_results_cmd", "ExamResultDocument[]",
                                  optional_record<kExamResultFiltersShape>("filters")),
      command<&upsert_exam_result>("exams_upsert_result_cmd", "ExamResultDocument", json_value("input")),
      command<&delete_of<kResultKind>>("exams_delete_result_cmd", "null", text("resultId")));
  return kRows;
}

}  // namespace oak
