// The command entries of the school core. Each entry only unpacks its
// arguments and calls the area's logic with the caller's organisation, which
// the dispatcher's access check has already established.
#include "lib/api_response.hpp"
#include "lib/app_state.hpp"
#include "lib/command_table.hpp"
#include "lib/commands.hpp"
#include "lists/input_records.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/service/classes.hpp"
#include "school/service/dashboard_stats.hpp"
#include "school/service/fee_snapshot.hpp"
#include "school/service/school_filters.hpp"
#include "school/service/school_settings.hpp"
#include "school/service/students.hpp"
#include "school/service/students_with_balances.hpp"
#include "store_util/ids.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};

const std::string& org_of(const CommandContext& ctx) { return ctx.signed_in_caller().company_id; }

CommandSpec school_command(std::string name, std::vector<ParamSpec> data_params, CommandHandler handler,
                           std::string module = "school") {
  std::vector<ParamSpec> params = {kApp, kSession};
  for (auto& param : data_params) params.push_back(std::move(param));
  return {.name = std::move(name),
          .params = std::move(params),
          .answer = AnswerKind::envelope,
          .access = Access::to_module(std::move(module)),
          .handler = std::move(handler)};
}

json::value current_term_answer(const AppState& app, std::string_view org_id) {
  auto settings = load_school_settings(app, org_id);
  const AcademicTerm term = current_academic_term(settings ? &*settings : nullptr, now_millis());
  return ok_response(academic_term_json(term));
}

void register_student_commands(CommandTable& table) {
  table.add(school_command(
      "school_get_students_cmd",
      {{"filters", ParamKind::optional_record, "SchoolStudentsFilters", record_check(kSchoolStudentsFiltersShape)}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(
            list_students(ctx.app, org_of(ctx), optional_record_text(ctx.args.json("filters"), "status")));
      }));
  table.add(school_command("school_get_student_cmd", {{"studentId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(get_student(ctx.app, org_of(ctx), ctx.args.text("studentId")));
                           }));
  table.add(school_command("school_create_student_cmd", {{"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(create_student(ctx.app, org_of(ctx), ctx.args.json("input")));
                           }));
  table.add(school_command(
      "school_update_student_cmd", {{"studentId", ParamKind::text}, {"input", ParamKind::json_value}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(update_student(ctx.app, org_of(ctx), ctx.args.text("studentId"), ctx.args.json("input")));
      }));
  table.add(school_command("school_delete_student_cmd", {{"studentId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(delete_student(ctx.app, org_of(ctx), ctx.args.text("studentId")));
                           }));
}

void register_class_commands(CommandTable& table) {
  table.add(school_command(
      "school_get_classes_cmd",
      {{"filters", ParamKind::optional_record, "SchoolClassesFilters", record_check(kSchoolClassesFiltersShape)}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(
            list_classes(ctx.app, org_of(ctx), optional_record_text(ctx.args.json("filters"), "educationLevel")));
      }));
  table.add(school_command("school_create_class_cmd", {{"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(create_class(ctx.app, org_of(ctx), ctx.args.json("input")));
                           }));
  table.add(school_command("school_update_class_cmd", {{"classId", ParamKind::text}, {"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(
                                 update_class(ctx.app, org_of(ctx), ctx.args.text("classId"), ctx.args.json("input")));
                           }));
  table.add(school_command("school_delete_class_cmd", {{"classId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(delete_class(ctx.app, org_of(ctx), ctx.args.text("classId")));
                           }));
  table.add(school_command("school_create_classes_from_templates_cmd", {{"educationLevel", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             auto created =
                                 create_classes_from_templates(ctx.app, org_of(ctx), ctx.args.text("educationLevel"));
                             if (!created) return fail_response(created.error());
                             return ok_response(json::object{{"created", *created}});
                           }));
}

void register_settings_and_term_commands(CommandTable& table) {
  table.add(school_command("school_get_settings_cmd", {{"orgId", ParamKind::optional_text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(load_school_settings(ctx.app, org_of(ctx)));
                           }));
  table.add(school_command("school_update_settings_cmd", {{"input", ParamKind::json_value}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(save_school_settings(ctx.app, org_of(ctx), ctx.args.json("input")));
                           }));
  table.add(school_command("school_get_current_academic_term_cmd", {}, [](const CommandContext& ctx) -> CommandOutcome {
    return current_term_answer(ctx.app, org_of(ctx));
  }));
}

void register_fee_commands(CommandTable& table) {
  table.add(school_command("school_get_receipt_fee_info_cmd", {{"studentId", ParamKind::text}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(receipt_fee_info(ctx.app, org_of(ctx), ctx.args.text("studentId")));
                           }));
  table.add(school_command("school_get_student_term_fee_balance_cmd",
                           {{"studentId", ParamKind::text}, {"additionalPayment", ParamKind::optional_number}},
                           [](const CommandContext& ctx) -> CommandOutcome {
                             return to_response(
                                 student_term_fee_balance(ctx.app, org_of(ctx), ctx.args.text("studentId"),
                                                          ctx.args.optional_number("additionalPayment").value_or(0)));
                           }));
  CommandSpec snapshot = school_command(
      "school_build_fee_snapshot_cmd",
      {{"input", ParamKind::input_record, "BuildSchoolFeeSnapshotInput", check_build_fee_snapshot_input}},
      [](const CommandContext& ctx) -> CommandOutcome {
        const json::object& input = ctx.args.json("input").get_object();
        const json::value* amount = input.if_contains("additionalPayment");
        auto exclude = optional_record_text(ctx.args.json("input"), "excludeTxId");
        // The record's orgId is read but never chooses the organisation.
        OAK_ASSIGN_OR_RETURN(auto built,
                             build_fee_snapshot(ctx.app, org_of(ctx), input.at("studentId").get_string(),
                                                amount != nullptr ? amount->to_number<double>() : 0.0,
                                                exclude ? std::optional<std::string_view>(*exclude) : std::nullopt));
        return built ? json::value(std::move(*built)) : json::value(nullptr);
      });
  snapshot.answer = AnswerKind::bare;
  table.add(std::move(snapshot));
}

void register_overview_commands(CommandTable& table) {
  table.add(school_command(
      "school_get_dashboard_stats_cmd", {{"orgId", ParamKind::optional_text}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(dashboard_stats(ctx.app, org_of(ctx), now_millis()));
      },
      "dashboard"));
  table.add(school_command(
      "school_get_students_with_balances_cmd",
      {{"filters", ParamKind::optional_record, "SchoolBalancesFilters", record_check(kSchoolBalancesFiltersShape)}},
      [](const CommandContext& ctx) -> CommandOutcome {
        return to_response(students_with_balances(ctx.app, org_of(ctx)));
      }));
}

}  // namespace

void register_school_commands(CommandTable& table) {
  register_student_commands(table);
  register_class_commands(table);
  register_settings_and_term_commands(table);
  register_fee_commands(table);
  register_overview_commands(table);
}

}  // namespace oak
