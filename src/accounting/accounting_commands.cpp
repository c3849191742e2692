// Every ledger command requires the module "finance" (the owner and admins
// pass), works on the caller's own organisation ("Forbidden" for another
// organisation's `orgId`) and answers the envelope.
#include "accounting/accounting_commands.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "accounting/backfill.hpp"
#include "accounting/ledger_org.hpp"
#include "accounting/ledger_records.hpp"
#include "accounting/reconciliation.hpp"
#include "accounting/trial_balance.hpp"
#include "core/command_row.hpp"
#include "json/json_members.hpp"
#include "lists/shared_filters.hpp"
#include "money/money_amount.hpp"

namespace oak {
namespace {

using namespace row;

constexpr std::uint64_t kDefaultJournalLimit = 100;
// The amounts a settings patch may carry: the reconciliation's starting point.
constexpr std::array<std::string_view, 2> kOpeningBalanceKeys = {"cashOpeningBalance", "bankOpeningBalance"};

Result<json::value> get_settings(const AppState& app, std::string_view caller_org,
                                 std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return get_accounting_settings(app, org);
}

Result<bool> update_settings(const AppState& app, std::string_view caller_org, std::string_view org_id,
                             const json::value& patch) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  OAK_TRY(check_money_members(patch, kOpeningBalanceKeys));
  return update_accounting_settings(app, org, patch);
}

Result<json::array> get_chart(const AppState& app, std::string_view caller_org,
                              std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return list_chart_of_accounts(app, org);
}

Result<json::array> get_journal(const AppState& app, std::string_view caller_org,
                                std::optional<std::string_view> org_id, std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return list_journal_entries(app, org, limit.value_or(kDefaultJournalLimit));
}

Result<json::array> get_trial_balance(const AppState& app, std::string_view caller_org,
                                      std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return trial_balance(app, org);
}

// The range is read and checked by the row; the statements cover every
// posted entry whatever it says.
Result<json::object> get_statements(const AppState& app, std::string_view caller_org,
                                    std::optional<std::string_view> org_id, const std::optional<DateRangeInput>&) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return financial_statements(app, org);
}

Result<json::object> backfill(const AppState& app, std::string_view caller_org,
                              std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return accounting_backfill(app, org);
}

// The "Ops ↔ GL" band's two figures, in dollars and to the cent: the net
// income the organisation's records post and the one the journal holds, so
// they part only when the journal is out of step with the records; and the
// number of records neither holds, for want of a usable rate.
Result<json::object> get_ops_ledger_net(const AppState& app, std::string_view caller_org,
                                        std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  OAK_ASSIGN_OR_RETURN(const OpsLedgerNet net, ops_ledger_net(app, org));
  return json::object{{"opsNet", net.ops_net}, {"glNet", net.ledger_net}, {"notPosted", net.not_posted}};
}

Result<json::object> reconcile(const AppState& app, std::string_view caller_org, std::string_view org_id,
                               double counted_cash, double counted_bank, std::optional<std::string_view> notes) {
  OAK_ASSIGN_OR_RETURN(std::string org, ledger_org(caller_org, org_id));
  return accounting_reconcile(app, org, counted_cash, counted_bank, notes);
}

}  // namespace

std::span<const CommandSpec> accounting_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&get_settings>("accounting_get_settings_cmd", module("finance"), envelope("AccountingSettings"), app,
                          caller_org, optional_text("orgId")),
      bind<&update_settings>("accounting_update_settings_cmd", module("finance"), envelope("boolean"), app,
                             caller_org, text("orgId"), json_value("patch")),
      bind<&get_chart>("accounting_get_chart_of_accounts_cmd", module("finance"), envelope("ChartAccount[]"), app,
                       caller_org, optional_text("orgId")),
      bind<&get_journal>("accounting_get_journal_entries_cmd", module("finance"), envelope("JournalEntry[]"), app,
                         caller_org, optional_text("orgId"), optional_count("limit")),
      bind<&get_trial_balance>("accounting_get_trial_balance_cmd", module("finance"), envelope("TrialBalanceRow[]"),
                               app, caller_org, optional_text("orgId")),
      bind<&get_statements>("accounting_get_statements_cmd", module("finance"), envelope("FinancialStatements"), app,
                            caller_org, optional_text("orgId"), optional_record<kDateRangeInputShape>("range")),
      bind<&backfill>("accounting_backfill_cmd", module("finance"), envelope("BackfillResult"), app, caller_org,
                      optional_text("orgId")),
      bind<&get_ops_ledger_net>("accounting_get_ops_ledger_net_cmd", module("finance"), envelope("OpsLedgerNet"), app,
                                caller_org, optional_text("orgId")),
      bind<&reconcile>("accounting_reconcile_cmd", module("finance"), envelope("ReconciliationResult"), app,
                       caller_org, text("orgId"), number("countedCash"), number("countedBank"),
                       optional_text("notes")),
  };
  return kRows;
}

}  // namespace oak
