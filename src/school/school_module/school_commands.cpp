// The command rows of the school core. Each names the area function and what
// its parameters receive; the caller's organisation comes from the access
// check, never from the page (an `orgId` the page sends is read and ignored).
#include "school/school_module/school_commands.hpp"

#include <algorithm>
#include <cstdio>

#include "auth/access.hpp"
#include "auth/department_modules.hpp"
#include "core/command_row.hpp"
#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "org_documents/invoice_refigure.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/term_refiling.hpp"
#include "school/classes/classes.hpp"
#include "school/lookups/class_fee_history.hpp"
#include "school/dashboard/dashboard_stats.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/fee_snapshot.hpp"
#include "school/fee_balances/fee_tolerance.hpp"
#include "school/school_module/pupil_records.hpp"
#include "school/school_module/school_filters.hpp"
#include "school/settings/school_settings.hpp"
#include "school/students/students.hpp"
#include "school/fee_balances/students_with_balances.hpp"

namespace oak {
namespace {

using namespace row;

// ---- what the rows call where the area function takes other values ----

// The row lets the pages that offer students read the active list; any other
// list (every status, the leavers) stays the school core's.
Result<JsonTextArray> students_matching(const AppState& app, const SessionState& session, std::string_view org_id,
                                      const std::optional<SchoolStudentsFilters>& filters) {
  const std::optional<std::string> status = filters ? filters->status : std::nullopt;
  if (status != "active") OAK_TRY(require_module_access(app, session, "school"));
  return list_students(app, org_id, status);
}

Result<json::array> classes_matching(const AppState& app, std::string_view org_id,
                                     const std::optional<SchoolClassesFilters>& filters) {
  return list_classes(app, org_id, filters ? filters->education_level : std::nullopt);
}

Result<json::object> classes_from_templates(const AppState& app, std::string_view org_id,
                                            std::string_view education_level) {
  OAK_ASSIGN_OR_RETURN(std::uint64_t created, create_classes_from_templates(app, org_id, education_level));
  return json::object{{"created", created}};
}

// What a pupil is charged follows its class and status, the classes' fees
// and the school's calendar: a change of one writes the invoices' figures
// again (the pupil's, or the whole school's), in the same commit.
// A standing changed to or away from "graduated" marks or ends the
// graduation: the pupil's history records it, and its graduation record
// follows.
Status change_student(const AppState& app, const Caller& caller, std::string_view student_id,
                      const json::value& patch) {
  const auto graduated = [](const json::value& student) {
    return text_member(student, "status") == std::optional<std::string_view>("graduated");
  };
  const bool was_graduated = graduated(find_record(app, caller, kStudentKind, student_id));
  OAK_ASSIGN_OR_RETURN(const json::value stored, update_record(app, caller, kStudentKind, student_id, patch));
  if (was_graduated != graduated(stored)) {
    OAK_TRY(follow_pupil_standing(app, caller, student_id, graduated(stored)));
  }
  return refigure_invoices(app, caller.company_id, student_id);
}

// A fee set stands from the term named (the current one or the next;
// without one, the current): it re-prices that term for the class's pupils.
Status change_class(const AppState& app, const Caller& caller, std::string_view class_id, const json::value& patch,
                    std::optional<std::string_view> term_id) {
  json::value changed = patch;
  if (json::object* fields = changed.if_object(); fields != nullptr && fields->contains("feesPerTerm")) {
    if (term_id || !fields->contains(kClassFeeTermKey)) (*fields)[kClassFeeTermKey] = std::string(term_id.value_or(""));
  }
  OAK_TRY(update_record(app, caller, kClassKind, class_id, changed));
  return refigure_invoices(app, caller.company_id);
}

Status delete_class(const AppState& app, const Caller& caller, std::string_view class_id) {
  OAK_TRY(delete_record(app, caller, kClassKind, class_id));
  return refigure_invoices(app, caller.company_id);
}

Result<json::object> save_settings(const AppState& app, std::string_view org_id, const json::value& input) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> before, stored_school_settings(app, org_id));
  OAK_ASSIGN_OR_RETURN(json::object saved, save_school_settings(app, org_id, input));
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> after, stored_school_settings(app, org_id));
  OAK_ASSIGN_OR_RETURN(const PupilStartDays starts, pupil_start_days(app, org_id));
  OAK_TRY(refile_invoices_after_calendar_save(app, org_id, before ? &*before : nullptr, after ? &*after : nullptr,
                                              starts, now_millis()));
  OAK_TRY(refigure_invoices(app, org_id));
  return saved;
}

Result<json::object> settings_of(const AppState& app, std::string_view org_id, std::optional<std::string_view>) {
  return load_school_settings(app, org_id);
}

// The current term, with the next one to begin (`nextTerm`, or null): the
// terms a class fee can be set for.
Result<json::object> current_term(const AppState& app, std::string_view org_id) {
  const std::int64_t now = now_millis();
  // One read of the settings: both terms come from the same save.
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(app, org_id));
  json::object answer = academic_term_json(current_academic_term(&settings, now));
  const std::optional<AcademicTerm> next = fee_term_choice(&settings, now).next_term;
  answer["nextTerm"] = next ? json::value(academic_term_json(*next)) : json::value();
  return answer;
}

Result<json::object> term_fee_balance(const AppState& app, std::string_view org_id, std::string_view student_id,
                                      std::optional<double> additional_payment,
                                      std::optional<std::string_view> cancelled_invoice_id) {
  return student_term_fee_balance(app, org_id, student_id, additional_payment.value_or(0), cancelled_invoice_id);
}

Result<std::optional<json::object>> fee_snapshot(const AppState& app, std::string_view org_id,
                                                 const BuildSchoolFeeSnapshotInput& input) {
  std::optional<std::string_view> exclude;
  if (input.exclude_tx_id) exclude = *input.exclude_tx_id;
  return build_fee_snapshot(app, org_id, input.student_id, input.additional_payment.value_or(0), exclude);
}

Result<json::object> dashboard(const AppState& app, std::string_view org_id, std::optional<std::string_view>) {
  return dashboard_stats(app, org_id, now_millis());
}

// Whether any money of the pupil was ever recorded: a till payment, refund
// or withdrawal, or money typed on or paid into one of its invoices.
bool money_recorded_for(const FeeBook& book, std::string_view student_id) {
  const std::string id(student_id);
  for (const IndexedMembers& payment : book.school_payments) {
    if (payment.id("studentId") == id) return true;
  }
  const auto invoices = book.invoices_of.find(id);
  if (invoices == book.invoices_of.end()) return false;
  return std::ranges::any_of(invoices->second, [](const IndexedMembers* invoice) {
    return invoice->money("paidAmount") > kFeeTolerance || typed_paid_of(*invoice) > kFeeTolerance;
  });
}

// A pupil who owes or holds money (to the cent) is not deleted: its charges
// and money would leave the school's figures (Debtors would no longer add up
// to what is outstanding). The refusal names the balance. One for whom no
// money was ever recorded (entered by mistake) is deleted with its charges:
// its fee invoices go with it, in the same commit.
Status delete_student_without_balance(const AppState& app, const Caller& caller, std::string_view student_id) {
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_pupil_fee_book(app, caller.company_id, student_id));
  const IndexedMembers* student = find_student(book, student_id);
  if (student != nullptr && money_recorded_for(book, student_id)) {
    const FeeAccount account = pupil_balance(book, *student).account;
    const auto amount = [&](double money) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", round_to_cents(money));
      return std::string(text) + " " + book.school.code;
    };
    if (round_to_cents(account.owed) > 0) {
      return fail("This student owes " + amount(account.owed) + ": settle the balance before deleting the student");
    }
    if (round_to_cents(account.credit) > 0) {
      return fail("This student holds a credit of " + amount(account.credit) +
                  ": refund it before deleting the student");
    }
  }
  OAK_TRY(delete_record(app, caller, kStudentKind, student_id));
  // What is kept of the pupil alone leaves with it, which the figures would
  // count for nobody.
  OAK_TRY(remove_pupil_records(app, caller.company_id, student_id));
  if (student == nullptr || money_recorded_for(book, student_id)) return {};
  if (const auto invoices = book.invoices_of.find(std::string(student_id)); invoices != book.invoices_of.end()) {
    for (const IndexedMembers* invoice : invoices->second) {
      const std::optional<std::string> id = invoice->id("_id");
      if (id) OAK_TRY(delete_org_document(app, kSchoolFeeInvoices, caller.company_id, *id));
    }
  }
  return {};
}

Result<JsonTextArray> balances(const AppState& app, std::string_view org_id,
                             const std::optional<SchoolBalancesFilters>&) {
  return students_with_balances(app, org_id);
}

}  // namespace

std::span<const CommandSpec> school_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
    // students
    bind<&students_matching>("school_get_students_cmd", module("school").or_any_of(student_list_page_modules()),
                             envelope("StudentDocument[]"), app, session, caller_org,
                             optional_record<kSchoolStudentsFiltersShape>("filters")),
    bind<&get_of<kStudentKind>>("school_get_student_cmd", module("school"), envelope("StudentDocument"), app,
                                caller, text("studentId")),
    bind<&create_of<kStudentKind>>("school_create_student_cmd", module("school"), envelope("StudentDocument"), app,
                                   caller, json_value("input")),
    bind<&change_student>("school_update_student_cmd", module("school"), envelope("null"), app, caller,
                          text("studentId"), json_value("input")),
    bind<&delete_student_without_balance>("school_delete_student_cmd", module("school"), envelope("null"), app, caller,
                                   text("studentId")),
    // classes
    // The pages that offer students also offer their classes to pick from.
    bind<&classes_matching>("school_get_classes_cmd", module("school").or_any_of(student_list_page_modules()),
                            envelope("ClassDocument[]"), app, caller_org,
                            optional_record<kSchoolClassesFiltersShape>("filters")),
    bind<&create_of<kClassKind>>("school_create_class_cmd", module("school"), envelope("ClassDocument"), app, caller,
                                 json_value("input")),
    bind<&change_class>("school_update_class_cmd", module("school"), envelope("null"), app, caller, text("classId"),
                        json_value("input"), optional_text("termId")),
    bind<&delete_class>("school_delete_class_cmd", module("school"), envelope("null"), app, caller, text("classId")),
    bind<&classes_from_templates>("school_create_classes_from_templates_cmd", module("school"),
                                  envelope("ClassesCreated"), app, caller_org, text("educationLevel")),
    // settings and the current term
    // The pages on the school's levels and terms read them with their own key.
    bind<&settings_of>("school_get_settings_cmd", module("school").or_any_of(school_level_page_modules()),
                       envelope("SchoolSettings"), app, caller_org, optional_text("orgId")),
    bind<&save_settings>("school_update_settings_cmd", module("school"), envelope("SchoolSettings"), app, caller_org,
                         json_value("input")),
    bind<&current_term>("school_get_current_academic_term_cmd", module("school").or_any_of(school_level_page_modules()),
                        envelope("CurrentAcademicTerm"), app, caller_org),
    // fees
    // The till shows the balance before it takes a school fee, and the term's
    // figures on its receipt: the cash office may read both. With
    // `cancelInvoiceId`, the balance a cancel of that invoice would leave.
    bind<&receipt_fee_info>("school_get_receipt_fee_info_cmd", module("school").or_any_of({"cashier"}),
                            envelope("ReceiptFeeInfo | null"), app, caller_org, text("studentId")),
    bind<&term_fee_balance>("school_get_student_term_fee_balance_cmd", module("school").or_any_of({"cashier"}),
                            envelope("StudentTermFeeBalance"), app, caller_org, text("studentId"),
                            optional_number("additionalPayment"), optional_text("cancelInvoiceId")),
    bind<&fee_snapshot>("school_build_fee_snapshot_cmd", module("school"), bare("FeeSnapshot | null"), app,
                        caller_org, input_record<kBuildSchoolFeeSnapshotInputShape>("input")),
    // overview
    bind<&dashboard>("school_get_dashboard_stats_cmd", module("dashboard"), envelope("DashboardStats"), app,
                     caller_org, optional_text("orgId")),
    // Those who take fees reach every pupil who owes or holds money, leavers
    // and graduates among them: the till, Debtors and the finance figures.
    bind<&balances>("school_get_students_with_balances_cmd", module("school").or_any_of({"finance", "fees", "cashier"}),
                    envelope("StudentWithBalance[]"), app, caller_org,
                    optional_record<kSchoolBalancesFiltersShape>("filters")),
  };
  return kRows;
}

}  // namespace oak
