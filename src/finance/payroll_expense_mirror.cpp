/*
 * Turns payroll records into approved expenses and gives payroll expenses without a usable date a
 * new one. The sweep picks records with an id and a gross above zero from indexed text, then makes
 * one write that builds the absent expenses, appends them and repairs dates among those already
 * stored. The single-record path shares that write but leaves the repair out. Another entry point
 * returns the expenses after a sweep, and falls back to a plain read when the sweep fails. One
 * `now` text is taken per run and stamped on what it adds or repairs.
 */
#include "finance/payroll_expense_mirror.hpp"

#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/clock.hpp"
#include "core/side_effect_failure.hpp"
#include "store/collection_store.hpp"
#include "finance/finance_periods.hpp"
#include "finance/finance_values.hpp"
#include "finance/internal/mirror_writes.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/queue/sync_queue.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// 1234.5 becomes "1234.50", with no thousands separator and no currency.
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

// The view may point into `record`, so it must be used while the record lives; payroll_expense_of
// copies it at once.
std::string_view payroll_name(const json::value& record) {
  if (auto name = text_member(record, "employeeName")) return *name;
  if (auto id = text_member(record, "employeeId")) return *id;
  return "Employee";
}

// A payroll expense keeps its date once it has one of the year 2000 or later.
bool needs_date_repair(const IndexedMembers& expense) {
  // A `date` that is absent, zero or negative hands the decision to `createdAt`. A positive
  // instant in 1999 does not: it is judged as it stands and leads to a repair, even if `createdAt`
  // is from 2023.
  std::optional<std::int64_t> reference = document_instant(expense, "date");
  if (!reference || *reference <= 0) {
    reference = document_instant(expense, "createdAt");
    // A `createdAt` of exactly 0 counts as absent; a negative one fails the year test below, so
    // both lead to a repair.
    if (reference && *reference == 0) reference.reset();
  }
  return !reference || year_month_of(*reference).year < 2000;
}

// The organisation's undated payroll expenses dated `now`, by position.
std::map<std::size_t, json::value> repair_payroll_dates(const OrgDocumentTexts& expenses, std::string_view now) {
  std::map<std::size_t, json::value> repaired;
  for (std::size_t position : expenses.positions) {
    const IndexedMembers expense(expenses.read->index(), expenses.read->text(), position);
    // Expenses of another source type keep their dates, whatever those are, and one without a
    // readable id is passed over.
    if (expense.text("sourceType") != "payroll" || !needs_date_repair(expense) || !expense.id("_id")) continue;
    json::value document = expenses.read->document(position);
    json::object& fields = document.get_object();
    // Once `date` holds a time in 2000 or later, needs_date_repair answers no, so the next sweep
    // leaves the expense alone.
    fields["date"] = now;
    fields["createdAt"] = now;
    fields["updatedAt"] = now;
    repaired.emplace(position, std::move(document));
  }
  return repaired;
}

// What the sweep reads of the expenses, besides what its caller asks for.
constexpr std::string_view kExpenseSweepFields[] = {"_id", "sourceRef", "sourceType", "date", "createdAt"};
// What it reads of the payroll records to know which may need a mirror.
constexpr std::string_view kPayrollRecordFields[] = {"_id", "gross"};

// The full sweep repairs dates; the single-record path skips that, so mirroring one record does
// not touch other expenses.
enum class DateRepair { run, skip };

// Writes the missing mirrors (and the date repairs); hands on the
// organisation's expenses as the write left them when `left` is given.
Status write_payroll_expenses(const AppState& app, std::string_view org_id, const MissingMirrors& missing,
                              DateRepair repair, std::string_view now, std::span<const std::string_view> read_fields,
                              SweptDocuments* left = nullptr) {
  // Stays empty for DateRepair::skip, which write_mirrors tests for and takes as no replacements.
  MirrorReplacements replacements;
  if (repair == DateRepair::run) {
    // Captures a view, so the string behind `now` has to live until the write returns; both
    // callers keep it as a local.
    replacements = [now](const OrgDocumentTexts& expenses) { return repair_payroll_dates(expenses, now); };
  }
  return write_mirrors(app, kExpenses, org_id, sweep_fields(kExpenseSweepFields, read_fields), missing,
                       replacements, left);
}

// The sweep of sync_all_payroll_expenses, handing on the expenses it left.
// A record is made a value only when its mirror is missing.
Result<SweptDocuments> sweep_payroll_expenses(const AppState& app, std::string_view org_id,
                                              std::span<const std::string_view> read_fields) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts records,
                       list_org_document_texts(app, kPayrollRecords, org_id, kPayrollRecordFields));
  const std::string now = now_iso_string();
  struct Candidate {
    std::string ref;
    std::size_t position;
  };
  std::vector<Candidate> candidates;
  for (std::size_t position : records.positions) {
    const IndexedMembers record(records.read->index(), records.read->text(), position);
    std::optional<std::string> id = record.id("_id");
    if (!id) {
      report_side_effect_failure("finance", "payroll expense sync failed", "Payroll record id missing");
      continue;
    }
    std::optional<double> gross = stored_amount(record, "gross");
    // The same gross rule as in payroll_expense_of, applied early so that records without a
    // positive gross are not turned into values.
    if (gross && *gross > 0) candidates.push_back({"payroll:" + *id, position});
  }
  auto missing = [&](const std::unordered_set<std::string>& present) {
    std::vector<json::object> mirrors;
    for (const Candidate& candidate : candidates) {
      if (present.contains(candidate.ref)) continue;
      Result<std::optional<json::object>> expense = payroll_expense_of(records.read->document(candidate.position), now);
      if (expense && *expense) mirrors.push_back(std::move(**expense));
    }
    return mirrors;
  };
  SweptDocuments expenses;
  // Called even with no candidates, because stored expenses may still need a date; write_mirrors
  // writes nothing back when neither is due.
  OAK_TRY(write_payroll_expenses(app, org_id, missing, DateRepair::run, now, read_fields, &expenses));
  return expenses;
}

}  // namespace

Result<std::optional<json::object>> payroll_expense_of(const json::value& record, std::string_view now) {
  std::optional<std::string> id = id_member(record, "_id");
  // A missing id is an error, since the mirror could not refer to its source; a gross that is
  // absent, 0, negative or NaN just means there is nothing to mirror.
  if (!id) return fail("Payroll record id missing");
  std::optional<double> gross = stored_amount(record, "gross");
  if (!gross || !(*gross > 0)) return std::optional<json::object>();

  const std::string_view period = text_member(record, "payPeriod").value_or("Pay period");
  json::object expense;
  expense["amount"] = *gross;
  expense["category"] = "Payroll";
  expense["status"] = "approved";
  expense["sourceType"] = "payroll";
  // The sweep builds this same text for its candidates, so a change to one needs the other.
  expense["sourceRef"] = "payroll:" + *id;
  expense["sourceId"] = *id;
  expense["description"] = "Salary \u2014 " + std::string(payroll_name(record)) + " \u2014 " + std::string(period);
  expense["notes"] = "Zimbabwe payroll \u00b7 Gross " + two_decimals(*gross) + " \u00b7 Net " +
                     two_decimals(payroll_net(record)) + " \u00b7 PAYE " +
                     two_decimals(money_member(record, "zwPaye")) + " \u00b7 NSSA " +
                     two_decimals(money_member(record, "zwNssaEmployee"));
  // The salary is paid in the record's own currency, at the record's own
  // rate when it keeps one; reports convert it.
  expense["currency"] = text_member(record, "currency").value_or("USD");
  if (const json::value* rate = member_of(record, "exchangeRateToUsd"); rate != nullptr && rate->is_number()) {
    expense["exchangeRateToUsd"] = *rate;
  }
  // The expense is dated when the mirror is made, not by the pay period, which appears only in the
  // description.
  expense["date"] = now;
  expense["createdAt"] = now;
  return std::optional<json::object>(std::move(expense));
}

Status sync_payroll_expenses(const AppState& app, std::string_view org_id, const json::value& record) {
  const std::string now = now_iso_string();
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> expense, payroll_expense_of(record, now));
  if (!expense) return {};
  auto missing = [&](const std::unordered_set<std::string>&) {
    std::vector<json::object> mirrors;
    mirrors.push_back(std::move(*expense));  // left out by the write when present
    return mirrors;
  };
  return write_payroll_expenses(app, org_id, missing, DateRepair::skip, now, {});
}

Status sync_all_payroll_expenses(const AppState& app, std::string_view org_id) {
  OAK_TRY(sweep_payroll_expenses(app, org_id, {}));
  return {};
}

Result<SweptDocuments> org_expenses_after_payroll_sweep(const AppState& app, std::string_view org_id,
                                                        std::span<const std::string_view> read_fields) {
  Result<SweptDocuments> swept = sweep_payroll_expenses(app, org_id, read_fields);
  if (swept) return swept;
  // A failed sweep does not fail the caller: the expenses are read as they stand, and only a
  // failure of that read is returned.
  report_side_effect_failure("finance", "payroll expense sync failed", swept.error());
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts expenses,
                       list_org_document_texts(app, kExpenses, org_id, sweep_fields(kExpenseSweepFields, read_fields)));
  return SweptDocuments{std::move(expenses), {}, {}};
}

}  // namespace oak
