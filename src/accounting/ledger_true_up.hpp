// Keeping the journal equal to a source record after it was posted: the
// journal never rewrites an entry, so a change of the record posts an
// adjusting entry for the difference and a delete posts the reversal. The
// difference is read from the journal itself (the net of the record's posted
// entries on its debit account), and the adjusting entry is named by the
// number of entries the record already has, so each change posts once: the
// same change run twice finds the name taken or nothing left to adjust. A record that was never posted is left
// alone. Never fails its caller. Thread-safe; call it after the record's own
// write has finished.
#pragma once

#include <optional>
#include <string_view>

#include "accounting/default_chart.hpp"
#include "accounting/ledger_currency.hpp"
#include "core/app_state.hpp"

namespace oak {

struct LedgerTrueUp {
  std::string_view source_type;  // as the record's entries carry it: "payroll", "invoice"
  std::string_view source_id;    // the entries' `sourceId`
  const DefaultAccount& debit;   // the account the record's posting debits
  const DefaultAccount& credit;
  double wanted = 0;             // what the record now posts, in its own currency (0 once deleted)
  RecordCurrency currency;       // the record's currency; the rate of its first entry is kept
  std::string_view memo;
  std::string_view change;  // "adjusted" or "reversed": part of the source reference
};

// Posts "<type>:<change>:<id>:<entries so far>" for the difference between `wanted`
// (in dollars) and what the journal holds for the record, when it is a cent
// or more; nothing while automatic posting is off.
void post_ledger_true_up(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) noexcept;

}  // namespace oak
