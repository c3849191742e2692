// Every exam and result command checks the module "exams" and answers the
// envelope.
#include "school/exams/exam_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/exams/exam_filters.hpp"
#include "school/exams/exam_results.hpp"
#include "school/exams/exams.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> exam_commands() {
  using namespace row;
  const Access access = module("exams");
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_exams>("exams_get_cmd", access, envelope("StoredDocument[]"), app, caller,
                        optional_record<kExamFiltersShape>("filters")),
      stored_record_rows<kExamKind>(access, {"exams_create_cmd", "exams_update_cmd", "exams_delete_cmd", "examId"}),
      bind<&exam_stats>("exams_get_stats_cmd", access, envelope("ExamStats"), app, caller),
      bind<&list_exam_results>("exams_get_results_cmd", access, envelope("ExamResultDocument[]"), app, caller,
                               optional_record<kExamResultFiltersShape>("filters")),
      bind<&upsert_exam_result>("exams_upsert_result_cmd", access, envelope("ExamResultDocument"), app, caller,
                                json_value("input")),
      bind<&delete_of<kResultKind>>("exams_delete_result_cmd", access, envelope("null"), app, caller, text("resultId"))
  );
  return kRows;
}

}  // namespace oak
