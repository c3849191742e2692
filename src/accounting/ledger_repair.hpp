// The repair that "Sync ops → GL" runs beside the backfill: a record that
// changed or was deleted after it was posted, before the ledger followed such
// changes (or by a raw write), gets the adjusting entry or the reversal for
// the difference between what it posts now and what the journal holds for
// it, named as the live true-up names it (ledger_true_up.hpp), so it is
// posted once and a later edit's true-up finds nothing left. Covers the kinds
// whose changes the ledger follows: general invoices and payroll records.
// Pure; thread-safe.
#pragma once

#include <string_view>
#include <vector>

#include "accounting/journal_posting.hpp"
#include "json/json.hpp"
#include "money/exchange_rates.hpp"

namespace oak {

// What one organisation's records and journal need to agree again.
struct LedgerRepairBooks {
  const json::array& entries;          // the organisation's journal entries
  const json::array& invoices;         // its general invoices
  const json::array& payroll_records;  // its payroll records
  const RateTable& table;              // its rates, for a currency without its own
};

// True for the `sourceType` of a kind the repair follows ("invoice",
// "payroll"): a journal without such entries has nothing to repair.
bool is_followed_source_type(std::string_view source_type);

// The adjusting entries and reversals, in the order of the journal's sources.
std::vector<JournalDraft> ledger_repair_drafts(const LedgerRepairBooks& books);

}  // namespace oak
