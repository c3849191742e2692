#include "finance/payroll_expense_mirror.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "finance/finance_periods.hpp"
#include "finance/finance_values.hpp"
#include "finance/internal/mirror_writes.hpp"
#include "store_util/org_documents.hpp"
#include "store_util/record_life.hpp"
#include "sync/queue/sync_queue.hpp"
#include "json/json_members.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

std::string two_decimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The net pay: the first present of `net` and `netPay`, when it is a number.
double payroll_net(const json::value& record) {
  const json::value* net = member_of(record, "net");
  if (net == nullptr) net = member_of(record, "netPay");
  return number_value(net).value_or(0.0);
}

std::string_view payroll_name(const json::value& record) {
  if (auto name = text_member(record, "employeeName")) return *name;
  if (auto id = text_member(record, "employeeId")) return *id;
  return "Employee";
}

// A payroll expense keeps its date once it has one of the year 2000 or later.
bool needs_date_repair(const json::value& expense) {
  std::optional<std::int64_t> reference = read_document_instant(member_of(expense, "date"));
  if (!reference || *reference <= 0) {
    reference = read_document_instant(member_of(expense, "createdAt"));
    if (reference && *reference == 0) reference.reset();
  }
  return !reference || year_month_of(*reference).year < 2000;
}

// Dates the organisation's undated payroll expenses `now`; gives the changed ones.
std::vector<json::object> repair_payroll_dates(json::array& expenses, std::string_view org_id, std::string_view now) {
  std::vector<json::object> repaired;
  for (json::value& expense : expenses) {
    if (!belongs_to_org(expense, org_id) || !text_field_equals(expense, "sourceType", "payroll")) continue;
    if (!needs_date_repair(expense) || !document_id(expense)) continue;
    json::object& document = expense.get_object();
    document["date"] = now;
    document["createdAt"] = now;
    document["updatedAt"] = now;
    repaired.push_back(document);
  }
  return repaired;
}

enum class DateRepair { run, skip };

// Writes the mirrors (and the date repairs); gives the organisation's
// expenses as the write left them when `org_expenses` is given.
Status write_payroll_expenses(const AppState& app, std::string_view org_id, std::vector<json::object> mirrors,
                              DateRepair repair, std::string_view now,
                              std::optional<json::array>* org_expenses = nullptr) {
  const auto db_dir = app.db_dir();
  std::vector<json::object> changed;
  return modify_collection(
      db_dir, kExpenses,
      [&](json::array& expenses) -> Result<WriteBack> {
        changed = append_new_mirrors(expenses, org_id, std::move(mirrors));
        if (repair == DateRepair::run) {
          for (json::object& expense : repair_payroll_dates(expenses, org_id, now)) {
            changed.push_back(std::move(expense));
          }
        }
        const WriteBack write_back = changed.empty() ? WriteBack::no : WriteBack::yes;
        if (org_expenses != nullptr) org_expenses->emplace(take_org_documents(expenses, org_id, write_back));
        return write_back;
      },
      {.after_write = [&] {
        for (const json::object& expense : changed) enqueue_upsert_change(db_dir, org_id, kExpenses, expense);
      }});
}

// The sweep of sync_all_payroll_expenses, handing on the expenses it left.
Result<json::array> sweep_payroll_expenses(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array records, list_org_documents(app, kPayrollRecords, org_id));
  const std::string now = now_iso_string();
  std::vector<json::object> mirrors;
  for (const json::value& record : records) {
    Result<std::optional<json::object>> expense = payroll_expense_of(record, now);
    if (!expense) {
      report_side_effect_failure("finance", "payroll expense sync failed", expense.error());
    } else if (*expense) {
      mirrors.push_back(std::move(**expense));
    }
  }
  std::optional<json::array> org_expenses;
  OAK_TRY(write_payroll_expenses(app, org_id, std::move(mirrors), DateRepair::run, now, &org_expenses));
  return std::move(*org_expenses);
}

}  // namespace

Result<std::optional<json::object>> payroll_expense_of(const json::value& record, std::string_view now) {
  std::optional<std::string> id = document_id(record);
  if (!id) return fail("Payroll record id missing");
  std::optional<double> gross = number_or_numeric_text(member_of(record, "gross"));
  if (!gross || !(*gross > 0)) return std::optional<json::object>();

  const std::string_view period = text_member(record, "payPeriod").value_or("Pay period");
  json::object expense;
  expense["amount"] = *gross;
  expense["category"] = "Payroll";
  expense["status"] = "approved";
  expense["sourceType"] = "payroll";
  expense["sourceRef"] = "payroll:" + *id;
  expense["sourceId"] = *id;
  expense["description"] = "Salary \u2014 " + std::string(payroll_name(record)) + " \u2014 " + std::string(period);
  expense["notes"] = "Zimbabwe payroll \u00b7 Gross " + two_decimals(*gross) + " \u00b7 Net " +
                     two_decimals(payroll_net(record)) + " \u00b7 PAYE " +
                     two_decimals(money_member(record, "zwPaye")) + " \u00b7 NSSA " +
                     two_decimals(money_member(record, "zwNssaEmployee"));
  // The salary is paid in the record's own currency; reports convert it.
  expense["currency"] = text_member(record, "currency").value_or("USD");
  expense["date"] = now;
  expense["createdAt"] = now;
  return std::optional<json::object>(std::move(expense));
}

Status sync_payroll_expenses(const AppState& app, std::string_view org_id, const json::value& record) {
  const std::string now = now_iso_string();
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> expense, payroll_expense_of(record, now));
  if (!expense) return {};
  std::vector<json::object> mirrors;
  mirrors.push_back(std::move(*expense));
  return write_payroll_expenses(app, org_id, std::move(mirrors), DateRepair::skip, now);
}

Status sync_all_payroll_expenses(const AppState& app, std::string_view org_id) {
  OAK_TRY(sweep_payroll_expenses(app, org_id));
  return {};
}

Result<json::array> org_expenses_after_payroll_sweep(const AppState& app, std::string_view org_id) {
  Result<json::array> swept = sweep_payroll_expenses(app, org_id);
  if (swept) return swept;
  report_side_effect_failure("finance", "payroll expense sync failed", swept.error());
  return list_org_documents(app, kExpenses, org_id);
}

}  // namespace oak
