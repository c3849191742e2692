/*
 * Sums the posted journal lines by account code and derives the trial balance and the financial
 * statements from those sums. The chart supplies names, types and the main order, and codes found
 * only in the journal are merged in by code. Lines are added up unrounded and rounded when a row
 * is made; the statements then work from the rows alone. Both public ways to the statements meet
 * in the same two steps, and differ only in whether the journal is loaded here or handed in.
 */
#include "accounting/trial_balance.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounting/default_chart.hpp"
#include "accounting/entry_lines.hpp"
#include "accounting/ledger_records.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "money/cents.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {
namespace {

// Running totals for one code, kept unrounded so that rounding errors do not build up line by
// line.
struct AccountSums {
  double debit = 0;
  double credit = 0;
  std::optional<std::string> first_name;  // of the first line naming the code
  bool in_chart = false;
};

using SumsByCode = std::unordered_map<std::string, AccountSums>;

// `sum_posted_lines` reads just these members of an entry; a further one it came to need would
// have to be listed here.
constexpr std::string_view kEntryFields[] = {"status", "lines"};

// One line (a value, or read on an index of the lines' text) added.
template <MemberReader Line>
void add_line(const Line& line, SumsByCode& sums) {
  if (!line.is_object()) return;
  // A line without a text account code is gathered under the empty code rather than dropped, so
  // its money still shows in the balance.
  AccountSums& account = sums[std::string(line.text("accountCode").value_or(""))];
  account.debit += line.money("debit");
  account.credit += line.money("credit");
  // Used only for codes the chart lacks. A line without a name leaves the place open for a later
  // line that has one.
  if (!account.first_name) {
    if (std::optional<std::string_view> name = line.text("accountName")) account.first_name = std::string(*name);
  }
}

// The posted entries' lines, read from the journal's text: only the entries'
// status and lines are looked at, and no entry is made a value.
SumsByCode sum_posted_lines(const OrgDocumentTexts& journal) {
  SumsByCode sums;
  EntryLines lines;
  for_each_document(journal.documents(), [&](const IndexedMembers& entry) {
    // The line callback is generic because a line may arrive as a value or as an indexed read, and
    // `add_line` takes either.
    if (is_posted_entry(entry)) lines.for_each(entry, [&](const auto& line) { add_line(line, sums); });
  });
  return sums;
}

// `sums` points into the map built by `sum_posted_lines`, so a row must not outlive that map. It
// is null for a chart account no posted line names.
struct Row {
  std::string code;
  std::string name;
  std::string type;
  const AccountSums* sums;
};

// The row when the account has activity; the test reads the unrounded sums.
std::optional<json::object> row_with_activity(const Row& row) {
  static const AccountSums kNone;
  const AccountSums& sums = row.sums != nullptr ? *row.sums : kNone;
  // Assets and expenses grow on the debit side, other types on the credit side. Debits of 100 and
  // credits of 30 give an asset 70 and a liability -70.
  const bool debit_normal = row.type == "asset" || row.type == "expense";
  const double balance = round_to_cents(debit_normal ? sums.debit - sums.credit : sums.credit - sums.debit);
  // Debits and credits of 50 each leave a balance of 0 but still count as activity. The balance
  // test catches accounts whose sums are not positive, as negative amounts can leave them.
  if (!(sums.debit > 0 || sums.credit > 0 || std::fabs(balance) > 0.001)) return std::nullopt;
  return json::object{{"code", row.code},
                      {"name", row.name},
                      {"type", row.type},
                      {"debit", round_to_cents(sums.debit)},
                      {"credit", round_to_cents(sums.credit)},
                      {"balance", balance}};
}

// The rows over the journal's posted lines.
json::array trial_balance_of(const json::array& chart, const OrgDocumentTexts& journal) {
  SumsByCode sums = sum_posted_lines(journal);

  std::vector<Row> rows;
  for (const json::value& account : chart) {
    std::string code = text_member_or(account, "code");
    std::string name = text_member_or(account, "name", code);
    std::string type = text_member_or(account, "type", "asset");
    auto found = sums.find(code);
    const AccountSums* account_sums = nullptr;
    if (found != sums.end()) {
      // The mark is set in the map itself, so the second pass below can tell which codes the chart
      // has already covered.
      found->second.in_chart = true;
      account_sums = &found->second;
    }
    // `code` is moved only now, after serving as the fallback name and the lookup key.
    rows.push_back({std::move(code), std::move(name), std::move(type), account_sums});
  }
  std::vector<Row> outside_chart;
  for (const auto& [code, account_sums] : sums) {
    if (account_sums.in_chart) continue;
    // Such an account takes the name from its first named line, else its code, and its type from
    // the default chart's rule for the code. The pointer stays valid because the map is not
    // changed any more.
    outside_chart.push_back(
        {code, account_sums.first_name.value_or(code), std::string(default_account_type(code)), &account_sums});
  }
  // The map has no set order, and the merge needs both of its inputs sorted by code.
  std::sort(outside_chart.begin(), outside_chart.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
  // The chart is already in code order; chart rows stay ahead of an equal code.
  std::vector<Row> ordered;
  ordered.reserve(rows.size() + outside_chart.size());
  std::merge(rows.begin(), rows.end(), outside_chart.begin(), outside_chart.end(), std::back_inserter(ordered),
             [](const Row& a, const Row& b) { return a.code < b.code; });

  json::array balance;
  for (const Row& row : ordered) {
    if (auto kept = row_with_activity(row)) balance.emplace_back(std::move(*kept));
  }
  return balance;
}

// Splits the rows by type. Equity rows add to no total: equity is taken as assets less
// liabilities, so assets of 500 and liabilities of 200 show 300 whatever the equity accounts hold.
json::object statements_of(json::array rows) {
  double assets = 0, liabilities = 0, revenue = 0, expenses = 0;
  json::array lines;
  for (const json::value& row : rows) {
    const std::string type = text_member_or(row, "type");
    const double balance = money_member(row.get_object(), "balance");
    if (type == "asset") assets += balance;
    else if (type == "liability") liabilities += balance;
    else if (type == "revenue" || type == "expense") {
      (type == "revenue" ? revenue : expenses) += balance;
      // Only revenue and expense rows are listed, in trial balance order, each with the row's own
      // balance as its amount.
      lines.push_back(json::object{{"code", text_member_or(row, "code")},
                                   {"name", text_member_or(row, "name")},
                                   {"amount", row.get_object().at("balance")},
                                   {"section", type}});
    }
  }
  json::object statements;
  statements["basis"] = "hybrid";
  // The totals add balances already in cents; rounding again clears the residue of adding binary
  // fractions.
  statements["incomeStatement"] = json::object{{"revenue", round_to_cents(revenue)},
                                               {"expenses", round_to_cents(expenses)},
                                               {"payroll", 0.0},
                                               {"netIncome", round_to_cents(revenue - expenses)},
                                               {"lines", std::move(lines)}};
  statements["balanceSheet"] = json::object{{"assets", round_to_cents(assets)},
                                            {"liabilities", round_to_cents(liabilities)},
                                            {"equity", round_to_cents(assets - liabilities)},
                                            {"lines", json::array()}};
  // The rows are given away last, since the loop above still reads them; the income lines hold
  // their own copies.
  statements["trialBalance"] = std::move(rows);
  return statements;
}

}  // namespace

// A failure to read the chart or the journal is returned as it is, with no partial balance.
Result<json::array> trial_balance(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array chart, list_chart_of_accounts(app, org_id));
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts journal, list_org_document_texts(app, kJournalEntries, org_id, kEntryFields));
  return trial_balance_of(chart, journal);
}

Result<json::object> financial_statements(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array rows, trial_balance(app, org_id));
  return statements_of(std::move(rows));
}

// For a caller that already holds the journal's texts, which saves loading them again. They must
// cover each entry's `status` and `lines`, as the sums read both.
Result<json::object> financial_statements(const AppState& app, std::string_view org_id,
                                          const OrgDocumentTexts& journal) {
  OAK_ASSIGN_OR_RETURN(json::array chart, list_chart_of_accounts(app, org_id));
  return statements_of(trial_balance_of(chart, journal));
}

}  // namespace oak
