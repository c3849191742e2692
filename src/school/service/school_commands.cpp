// The command entries of the school core. Each entry only unpacks its
// arguments and calls the area's logic with the caller's organisation, which
// the dispatcher's access check has already established.
#include "school/service/school_commands.hpp"
#include "core/command.hpp"
#include "core/api_response.hpp"
#include "core/app_state.hpp"
#include "lists/input_records.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/service/classes.hpp"
#include "school/service/dashboard_stats.hpp"
#include "school/service/fee_snapshot.hpp"
#include "school/service/school_filters.hpp"
#include "school/service/school_settings.hpp"
#include "school/service/students.hpp"
#include "school/service/students_with_balances.hpp"
#include "core/ids.hpp"

namespace oak {
namespace {

// school_command puts these two in front of every command's own parameters, so the rows below list
// only the rest.
const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};

// Every handler here takes its organisation from the signed-in caller through this function; an
// orgId among the arguments never selects the data.
const std::string& org_of(const CommandContext& ctx) { return ctx.signed_in_caller().company_id; }

// Fills in what the school's commands have in common: the leading app and session parameters, an
// envelope answer and access through one module. A row names the module only when it differs from
// "school". A different answer kind is set on the returned spec, as the fee snapshot does.
CommandSpec school_command(std::string name, std::string answer_type, std::vector<ParamSpec> data_params,
                           CommandHandler handler, std::string module = "school") {
  std::vector<ParamSpec> params = {kApp, kSession};
  for (auto& param : data_params) params.push_back(std::move(param));
  return {.name = std::move(name),
          .params = std::move(params),
          .answer = AnswerKind::envelope,
          .access = Access::to_module(std::move(module)),
          .handler = std::move(handler),
          .answer_type = std::move(answer_type)};
}

// A failure to load the settings is not reported: the term is then worked out from a null settings
// pointer and the current time, and the answer is still an ok response.
json::value current_term_answer(const AppState& app, std::string_view org_id) {
  auto settings = load_school_settings(app, org_id);
  const AcademicTerm term = current_academic_term(settings ? &*settings : nullptr, now_millis());
  return ok_response(academic_term_json(term));
}

// Adds the student rows. The handlers read their arguments by the names declared in the row, so a
// renamed parameter has to change in both places; to_response turns the logic's result into the
// answer.
void register_student_commands(std::vector<CommandSpec>& table) {
  table.push_back(school_command(
      "school_get_students_cmd", "StudentDocument[]",
      {{"filters", ParamKind::optional_record, "SchoolStudentsFilters", record_check(kSchoolStudentsFiltersShape)}},
      [](const CommandContext& ctx) -> CommandOutcome {
        // Without filters, or with a status that is null or missing, the status is none and
        // list_students leaves the list unfiltered, as it also does for the text "all".
        return to_response(
            list_students(ctx.app, org_of(ctx), optional_record_text(ctx.args.json("filters"), "status")));
      }));
  table.push_back(school_command("school_get_student_cmd", "StudentDocument", {{"studentId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(get_student(ctx.app, org_of(ctx), ctx.args.text("studentId")));
                           }));
  // The input is declared as plain JSON with no record check, so create_student itself refuses one
  // that is not an object.
  table.push_back(school_command("school_create_student_cmd", "StudentDocument", {{"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(create_student(ctx.app, org_of(ctx), ctx.args.json("input")));
                           }));
  table.push_back(school_command(
      "school_update_student_cmd", "null", {{"studentId", ParamKind::text}, {"input", ParamKind::json_value}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(update_student(ctx.app, org_of(ctx), ctx.args.text("studentId"), ctx.args.json("input")));
      }));
  table.push_back(school_command("school_delete_student_cmd", "null", {{"studentId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(delete_student(ctx.app, org_of(ctx), ctx.args.text("studentId")));
                           }));
}

void register_class_commands(std::vector<CommandSpec>& table) {
  table.push_back(school_command(
      "school_get_classes_cmd", "ClassDocument[]",
      {{"filters", ParamKind::optional_record, "SchoolClassesFilters", record_check(kSchoolClassesFiltersShape)}},
      [](const CommandContext& ctx) -> CommandOutcome {
        // The key is educationLevel, as in kSchoolClassesFiltersShape; a missing or null one
        // reaches list_classes as none.
        return to_response(
            list_classes(ctx.app, org_of(ctx), optional_record_text(ctx.args.json("filters"), "educationLevel")));
      }));
  table.push_back(school_command("school_create_class_cmd", "ClassDocument", {{"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(create_class(ctx.app, org_of(ctx), ctx.args.json("input")));
                           }));
  table.push_back(school_command("school_update_class_cmd", "null", {{"classId", ParamKind::text}, {"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(
                                 update_class(ctx.app, org_of(ctx), ctx.args.text("classId"), ctx.args.json("input")));
                           }));
  table.push_back(school_command("school_delete_class_cmd", "null", {{"classId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(delete_class(ctx.app, org_of(ctx), ctx.args.text("classId")));
                           }));
  table.push_back(school_command("school_create_classes_from_templates_cmd", "ClassesCreated", {{"educationLevel", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             auto created =
                                 create_classes_from_templates(ctx.app, org_of(ctx), ctx.args.text("educationLevel"));
                             // The result is wrapped in an object under "created", so the error
                             // has to be answered first; there is no value to read from a failed
                             // result.
                             if (!created) return fail_response(created.error());
                             return ok_response(json::object{{"created", *created}});
                           }));
}

void register_settings_and_term_commands(std::vector<CommandSpec>& table) {
  table.push_back(school_command("school_get_settings_cmd", "SchoolSettings", {{"orgId", ParamKind::optional_text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(load_school_settings(ctx.app, org_of(ctx)));
                           }));
  table.push_back(school_command("school_update_settings_cmd", "SchoolSettings", {{"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(save_school_settings(ctx.app, org_of(ctx), ctx.args.json("input")));
                           }));
  table.push_back(school_command("school_get_current_academic_term_cmd", "AcademicTerm", {}, [](const CommandContext& ctx) -> CommandOutcome {
    return current_term_answer(ctx.app, org_of(ctx));
  }));
}

void register_fee_commands(std::vector<CommandSpec>& table) {
  table.push_back(school_command("school_get_receipt_fee_info_cmd", "ReceiptFeeInfo | null", {{"studentId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(receipt_fee_info(ctx.app, org_of(ctx), ctx.args.text("studentId")));
                           }));
  // A missing additionalPayment counts as 0.
  table.push_back(school_command("school_get_student_term_fee_balance_cmd", "StudentTermFeeBalance",
                           {{"studentId", ParamKind::text}, {"additionalPayment", ParamKind::optional_number}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(
                                 student_term_fee_balance(ctx.app, org_of(ctx), ctx.args.text("studentId"),
                                                          ctx.args.optional_number("additionalPayment").value_or(0)));
                           }));
  // Kept in a local first, because its answer kind is changed before it is moved into the table.
  CommandSpec snapshot = school_command(
      "school_build_fee_snapshot_cmd", "FeeSnapshot | null",
      {{"input", ParamKind::input_record, "BuildSchoolFeeSnapshotInput", check_build_fee_snapshot_input}},
      [](const CommandContext& ctx) -> CommandOutcome {
        // get_object and at are used without tests because check_build_fee_snapshot_input, named
        // in the parameter above, accepts only an input with a text studentId.
        const json::object& input = ctx.args.json("input").get_object();
        // The two optional fields differ on null: the check refuses a null additionalPayment, so a
        // null pointer here means the field is absent and counts as 0.0, while a null excludeTxId
        // passes and becomes none.
        const json::value* amount = input.if_contains("additionalPayment");
        auto exclude = optional_record_text(ctx.args.json("input"), "excludeTxId");
        // The record's orgId is read but never chooses the organisation.
        OAK_ASSIGN_OR_RETURN(auto built,
                             build_fee_snapshot(ctx.app, org_of(ctx), input.at("studentId").get_string(),
                                                amount != nullptr ? amount->to_number<double>() : 0.0,
                                                exclude ? std::optional<std::string_view>(*exclude) : std::nullopt));
        // An error has already been returned above, so an empty result here means there is no
        // snapshot, and the answer is JSON null.
        return built ? json::value(std::move(*built)) : json::value(nullptr);
      });
  // The handler returns the snapshot or null itself, not an ok_response around it, so the row must
  // say bare instead of the envelope that school_command sets.
  snapshot.answer = AnswerKind::bare;
  table.push_back(std::move(snapshot));
}

void register_overview_commands(std::vector<CommandSpec>& table) {
  // Access to this row goes by the "dashboard" module instead of "school". The time is read inside
  // the handler, so the figures are for the moment of the call and not for when the table was
  // built.
  table.push_back(school_command(
      "school_get_dashboard_stats_cmd", "DashboardStats", {{"orgId", ParamKind::optional_text}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(dashboard_stats(ctx.app, org_of(ctx), now_millis()));
      },
      "dashboard"));
  table.push_back(school_command(
      "school_get_students_with_balances_cmd", "StudentWithBalance[]",
      {{"filters", ParamKind::optional_record, "SchoolBalancesFilters", record_check(kSchoolBalancesFiltersShape)}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(students_with_balances(ctx.app, org_of(ctx)));
      }));
}

}  // namespace

namespace {

// Each function appends its rows, so the table's order is the order of these calls.
std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  register_student_commands(table);
  register_class_commands(table);
  register_settings_and_term_commands(table);
  register_fee_commands(table);
  register_overview_commands(table);
  return table;
}

}  // namespace

// The table is built on the first call; C++ initialises a local static once even when threads
// arrive together. The vector is const and lives until the program ends, so the span stays valid
// between calls.
std::span<const CommandSpec> school_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
