// Keeping the journal equal to a source record after it was posted: the
// journal never rewrites an entry, so a change of the record posts an
// adjusting entry for the difference and a delete posts the reversal. The
// difference is read from the journal itself (the net of the record's posted
// entries on its debit account), and the adjusting entry is named by the
// number of entries the record already has, so each change posts once: the
// same change run twice finds the name taken or nothing left to adjust. A
// record that was never posted is left alone. Thread-safe; call it after the
// record's own write (inside the same change_together, to commit both).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "accounting/default_chart.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/ledger_currency.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

struct LedgerTrueUp {
  std::string_view source_type;  // as the record's entries carry it: "payroll", "invoice"
  std::string_view source_id;    // the entries' `sourceId`
  const DefaultAccount& debit;   // the account the record's posting debits
  const DefaultAccount& credit;
  double wanted = 0;             // what the record now posts, in its own currency (0 once deleted)
  // The record's currency; none for a record that is gone, whose first entry
  // then tells. The rate of the first entry is kept either way.
  std::optional<RecordCurrency> currency;
  std::string_view memo;
  std::string_view change;  // "adjusted" or "reversed": part of the source reference
};

// What the journal holds for one record so far.
struct PostedSoFar {
  std::size_t entries = 0;
  double net_usd = 0;             // debit minus credit on the record's debit account
  RecordCurrency first_currency;  // the original currency and rate of its first entry
};

// The posted entries of `source_type` on `debit`, by their `sourceId`.
std::map<std::string, PostedSoFar, std::less<>> posted_by_source(const json::array& entries,
                                                                 std::string_view source_type,
                                                                 const DefaultAccount& debit);

// The entry "<type>:<change>:<id>:<entries so far>" for the difference between
// `wanted` (in dollars) and what is posted, when it is a cent or more; none
// for a record never posted. `table` converts a currency without a rate.
std::optional<JournalDraft> true_up_draft(const PostedSoFar& posted, const LedgerTrueUp& true_up,
                                          const RateTable& table);

// Posts the true-up (nothing while automatic posting is off). Fails with the
// store's text when the journal cannot be read or written.
Status true_up_ledger(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up);

// true_up_ledger for a side effect of an edit: never fails its caller.
void post_ledger_true_up(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) noexcept;

}  // namespace oak
