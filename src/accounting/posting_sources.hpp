// The kinds of record the ledger follows after they post: where their records
// are, how their entries name them, what a record posts now and the first
// entry it posts. The live postings, their adjusting entries and reversals
// and the repair that "Sync ops → GL" runs all read these declarations, so a
// new kind that posts is followed by declaring it here. Pure; thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "accounting/default_chart.hpp"
#include "accounting/journal_posting.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// What a record posts now, in its own currency: the amount, debited to
// `debit` and credited to `credit`. The amount is read by the one reading of
// a stored amount (money/money_amount.hpp, 0 when missing): none when the
// record holds a value that is no amount (a text, null, ... that came by sync
// or import), so the record is left out as one without a usable rate is.
struct RecordPosting {
  std::optional<double> amount;
  const DefaultAccount* debit = nullptr;
  const DefaultAccount* credit = nullptr;
};

// A kind's rules over its records, for one way of reading them
// (json/member_readers.hpp).
template <class Record>
struct PostingRules {
  // The entries' `sourceId` for the record.
  std::string (*reference_of)(const Record& record);
  // None when the record posts nothing as it stands (a draft invoice, a
  // pending expense, a mirrored payment).
  std::optional<RecordPosting> (*posting_of)(const Record& record);
};

struct PostingSource {
  std::string_view source_type;  // the entries' `sourceType`
  std::string_view collection;
  // The account every posting of the kind names, and whether the record's
  // posting debits it (else credits it): the entries' own direction.
  const DefaultAccount& measured;
  bool measured_is_debit;
  // The same rules on values and on a read indexing `record_fields`.
  PostingRules<ValueMembers> on_values;
  PostingRules<IndexedMembers> on_index;
  std::span<const std::string_view> record_fields;
  // The record's first entry, for `usd` dollars.
  JournalDraft (*first_entry)(const json::object& record, double usd);
  std::string_view adjusted_memo;
  std::string_view reversed_memo;

  std::string reference_of(const json::object& record) const { return on_values.reference_of(ValueMembers(record)); }
  std::string reference_of(const IndexedMembers& record) const { return on_index.reference_of(record); }
  std::optional<RecordPosting> posting_of(const json::object& record) const {
    return on_values.posting_of(ValueMembers(record));
  }
  std::optional<RecordPosting> posting_of(const IndexedMembers& record) const { return on_index.posting_of(record); }
};

extern const PostingSource kInvoicePostings;   // issued general invoices
extern const PostingSource kPaymentPostings;   // completed payments that mirror no till
extern const PostingSource kExpensePostings;   // approved expenses that mirror no payroll
extern const PostingSource kPayrollPostings;   // payroll accruals

// Every followed kind, in the order the repair walks them.
std::span<const PostingSource* const> followed_posting_sources();

// The followed kind whose entries carry `source_type`, or null.
const PostingSource* followed_posting_source(std::string_view source_type);

}  // namespace oak
