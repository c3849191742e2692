// The backfill: hands the organisation's existing invoices, payments,
// expenses, cash-office transactions and point-of-sale orders to their
// posting rules, so activity recorded before (or while automatic posting was
// off) reaches the journal, and repairs the postings of the followed records
// (invoices, payments, expenses, payroll records) changed or deleted after
// they were posted (ledger_repair.hpp). Reads each collection once and writes
// the journal once; a source reference already posted is skipped, so running
// it again adds nothing. Thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// {posted: the number of entries it wrote} (0 while automatic posting is
// off). A record the ledger cannot post (no amount, no usable rate) is not
// posted and not counted: the band counts it. Fails with the store's text,
// writing nothing, when the journal, the school's rates or a collection of
// records cannot be read, or the journal cannot be written.
Result<json::object> accounting_backfill(const AppState& app, std::string_view org_id);

// The "Ops ↔ GL" band's two figures, in dollars and to the cent.
struct OpsLedgerNet {
  double ledger_net = 0;  // the statements' net income
  // That plus what the backfill would add to it (revenue less expenses) were
  // it run now with automatic posting on: equal while the journal holds what
  // every record posts.
  double ops_net = 0;
  // The records that post but that the ledger cannot post (an amount that is
  // no number, no usable rate, a figure beyond the journal's): neither figure
  // holds them, so the two agree while these stay out of the ledger.
  std::uint64_t not_posted = 0;
};

// The repairs alone, for a run that pulled: two devices that each edit a
// followed record post their adjusting entries apart, and once a device holds
// both and the record's winning copy, its journal is brought to what the
// record posts; each entry is named by what it follows and posts
// (ledger_true_up.hpp), so every device holding the same makes the same
// entry. Nothing while automatic posting is off. Fails with the store's text.
Status true_up_followed_records(const AppState& app, std::string_view org_id);

// Both from one read of the journal. Fails with the store's text when the
// journal, the chart, the school's rates or the records of a kind that posts
// cannot be read.
Result<OpsLedgerNet> ops_ledger_net(const AppState& app, std::string_view org_id);

}  // namespace oak
