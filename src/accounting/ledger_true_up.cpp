#include "accounting/ledger_true_up.hpp"

#include <cmath>
#include <string>

#include "accounting/accounting_setup.hpp"
#include "accounting/cents.hpp"
#include "accounting/journal_posting.hpp"
#include "json/json_members.hpp"
#include "money/exchange_rates.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

struct PostedSoFar {
  std::size_t entries = 0;
  double net_usd = 0;              // debit minus credit on the record's debit account
  std::optional<double> usd_rate;  // of the record's first entry, when it kept one
};

PostedSoFar posted_for(const json::array& entries, const LedgerTrueUp& true_up) {
  PostedSoFar posted;
  for (const json::value& value : entries) {
    const json::object* entry = value.if_object();
    if (entry == nullptr || text_member(*entry, "status") != "posted") continue;
    if (text_member(*entry, "sourceType") != true_up.source_type) continue;
    if (text_member(*entry, "sourceId") != true_up.source_id) continue;
    if (posted.entries == 0) {
      if (const json::value* rate = entry->if_contains("exchangeRateToUsd"); rate != nullptr && rate->is_number()) {
        posted.usd_rate = rate->to_number<double>();
      }
    }
    ++posted.entries;
    const json::value* lines = entry->if_contains("lines");
    if (lines == nullptr || !lines->is_array()) continue;
    for (const json::value& line : lines->get_array()) {
      const json::object* object = line.if_object();
      if (object == nullptr || text_member(*object, "accountCode") != true_up.debit.code) continue;
      posted.net_usd += money_member(*object, "debit") - money_member(*object, "credit");
    }
  }
  return posted;
}

}  // namespace

void post_ledger_true_up(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) noexcept {
  try {
    if (!auto_post_enabled(app, org_id)) return;
    Result<json::array> entries = list_org_documents(app, kJournalEntries, org_id);
    if (!entries) return;
    const PostedSoFar posted = posted_for(*entries, true_up);
    if (posted.entries == 0) return;
    // The record's first rate stands, so a later change of the table never
    // reads as a change of the record.
    RecordCurrency currency = true_up.currency;
    if (posted.usd_rate) currency.usd_rate = posted.usd_rate;
    const RateTable table = needs_rate_table(currency) ? school_rate_table(app, org_id) : RateTable{};
    const LedgerAmount wanted = to_ledger(true_up.wanted, currency, table);
    const double difference = round_to_cents(wanted.usd - posted.net_usd);
    if (std::fabs(difference) < 0.005) return;

    const double amount = std::fabs(difference);
    const bool more = difference > 0;
    json::array lines;
    lines.push_back(journal_line(more ? true_up.debit.code : true_up.credit.code,
                                 more ? true_up.debit.name : true_up.credit.name, amount, 0.0));
    lines.push_back(journal_line(more ? true_up.credit.code : true_up.debit.code,
                                 more ? true_up.credit.name : true_up.debit.name, 0.0, amount));
    std::optional<OriginalAmount> original;
    if (wanted.original) original = OriginalAmount{difference / wanted.original->usd_rate, wanted.original->currency,
                                                   wanted.original->usd_rate};
    const std::string source_ref = std::string(true_up.source_type) + ":" + std::string(true_up.change) + ":" +
                                   std::string(true_up.source_id) + ":" + std::to_string(posted.entries);
    (void)post_journal_entry(app, org_id, source_ref, true_up.source_type, true_up.source_id, true_up.memo,
                             std::move(lines), original);
  } catch (...) {
  }
}

}  // namespace oak
