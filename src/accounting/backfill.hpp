// The backfill: hands the organisation's existing invoices, payments,
// expenses, cash-office transactions and point-of-sale orders to their
// posting rules, so activity recorded before (or while automatic posting was
// off) reaches the journal, and repairs the postings of the followed records
// (invoices, payments, expenses, payroll records) changed or deleted after
// they were posted (ledger_repair.hpp). Reads each collection once and writes
// the journal once; a source reference already posted is skipped, so running
// it again adds nothing. Nothing is repaired while the journal or a followed
// kind's records cannot be read. Thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// {posted: the number of records that qualified}, whether or not an entry
// resulted (none while automatic posting is off). A collection that cannot be
// read counts as empty; never fails otherwise.
Result<json::object> accounting_backfill(const AppState& app, std::string_view org_id);

// The "Ops ↔ GL" band's two figures, in dollars and to the cent.
struct OpsLedgerNet {
  double ledger_net = 0;  // the statements' net income
  // That plus what the backfill would add to it (revenue less expenses) were
  // it run now with automatic posting on: equal while the journal holds what
  // every record posts.
  double ops_net = 0;
  // The records that post but that no usable rate converts: neither figure
  // holds them, so the two agree while these stay out of the ledger.
  std::uint64_t not_posted = 0;
};

// Both from one read of the journal. Fails with the store's text when the
// journal, the chart or the records of a kind that posts cannot be read.
Result<OpsLedgerNet> ops_ledger_net(const AppState& app, std::string_view org_id);

}  // namespace oak
