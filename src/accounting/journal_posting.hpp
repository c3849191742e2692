// Writing the journal: the line builder and the operations that store journal
// entries (collection `journal_entries`), each source reference at most once
// within an organisation. Thread-safe: the test for a taken source reference
// and the insert run in one hold of the journal.
#pragma once

#include <cstddef>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "accounting/default_chart.hpp"
#include "accounting/ledger_currency.hpp"
#include "json/json.hpp"

namespace oak {

// {accountCode, accountName, debit, credit}, each amount rounded to cents
// (a non-finite amount is written as null, which no posting stores).
json::object journal_line(std::string_view account_code, std::string_view account_name, double debit, double credit);

// Seeds the ledger, then stores {orgId, date, memo, sourceType, sourceId (only
// when given), sourceRef, lines, status "posted", postedAt} and gives it as
// stored, with the original amount when one is given; when the organisation
// already holds an entry with `source_ref`, writes nothing and gives that
// entry. Fails with kUnfitLineText for a line whose amount is not a finite
// number that fits to the cent, and with the store's text (an unreadable
// journal is never written).
// Call it after the caller's own write has finished, not from inside a
// modify_collection of another collection.
Result<json::object> post_journal_entry(const AppState& app, std::string_view org_id, std::string_view source_ref,
                                        std::string_view source_type, std::optional<std::string_view> source_id,
                                        std::string_view memo, json::array lines,
                                        const std::optional<OriginalAmount>& original = std::nullopt);

inline constexpr std::string_view kUnfitLineText =
    "Journal line amount is out of range: an amount must be a finite number of at most 90,071,992,547,409.91";

// True when every line's debit and credit is a number that fits to the cent.
bool lines_fit(const json::array& lines);

// A drafted line on one of the chart's accounts, its amounts as computed
// (rounded to cents as it is written). Drafts keep their lines so rather than
// as values: the backfill drafts tens of thousands of them.
struct JournalLine {
  const DefaultAccount* account;
  double debit;
  double credit;
};

// The lines as journal_line() values, as post_journal_entry() takes them.
json::array line_values(std::span<const JournalLine> lines);

// lines_fit() of the lines as values.
bool lines_fit(std::span<const JournalLine> lines);

// An entry yet to be posted. Every rule posts two lines: the debit line,
// then the credit line.
struct JournalDraft {
  std::string source_ref;
  std::string source_type;
  std::optional<std::string> source_id;
  std::string memo;
  std::array<JournalLine, 2> lines;
  std::optional<OriginalAmount> original;  // when the source is not in dollars
};

// post_journal_entry of the draft; nothing for none. The same failures.
Status post_draft(const AppState& app, std::string_view org_id, const std::optional<JournalDraft>& draft);

// The school's rates (money/rate_check.hpp, school_rate_table) when money in
// `currency` needs them to reach dollars, else an empty table. Fails with the
// store's text, never giving the built-in rates in their place.
Result<RateTable> ledger_rates_for(const AppState& app, std::string_view org_id, const RecordCurrency& currency);

// `amount` in the ledger's dollars (to_ledger, ledger_currency.hpp) when the
// journal can post it. Fails with the rate check's text naming the currency
// (money/rate_check.hpp, no_usable_rate_text) when no usable rate converts
// it, and with kUnfitLineText when its dollars are beyond what a line holds.
Result<LedgerAmount> postable_ledger_amount(double amount, const RecordCurrency& currency, const RateTable& table,
                                            const RecordCurrency* last_posted = nullptr);

}  // namespace oak
