/*
 * Carries an entry from its draft to the journal. A draft's lines become JSON values, the amounts
 * are tested, the ledger is seeded, and the entry is written as text, read back as a value and
 * handed to the insert-once step, which stores it or gives the entry that already holds the
 * reference. The rate functions at the end work ahead of that: they load a table only when one is
 * needed and turn an amount into dollars or into an error text.
 */
#include "accounting/journal_posting.hpp"

#include <cmath>

#include "accounting/accounting_setup.hpp"
#include "accounting/insert_once.hpp"
#include "accounting/journal_entry_text.hpp"
#include "core/clock.hpp"
#include "store/collection_text.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "money/cents.hpp"
#include "money/conversion.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "platform/text.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

json::value cents_value(double amount) {
  // Tested before the rounding, so round_to_cents() gets only finite amounts from here.
  if (!std::isfinite(amount)) return nullptr;
  return json::value(round_to_cents(amount));
}

bool fits(const json::value* amount) {
  const std::optional<double> number = number_value(amount);
  return number && fits_in_cents(*number);
}

}  // namespace

// An element that is not an object fails the whole list, while an empty list passes.
bool lines_fit(const json::array& lines) {
  for (const json::value& line : lines) {
    const json::object* object = line.if_object();
    if (object == nullptr || !fits(object->if_contains("debit")) || !fits(object->if_contains("credit"))) return false;
  }
  return true;
}

json::array line_values(std::span<const JournalLine> lines) {
  json::array values;
  values.reserve(lines.size());
  for (const JournalLine& line : lines) {
    values.push_back(journal_line(line.account->code, line.account->name, line.debit, line.credit));
  }
  return values;
}

bool lines_fit(std::span<const JournalLine> lines) {
  for (const JournalLine& line : lines) {
    // Rounds first so that the test sees the figure that will be written, not the raw one.
    if (!fits_in_cents(round_to_cents(line.debit)) || !fits_in_cents(round_to_cents(line.credit))) return false;
  }
  return true;
}

json::object journal_line(std::string_view account_code, std::string_view account_name, double debit, double credit) {
  return json::object{{"accountCode", account_code},
                      {"accountName", account_name},
                      {"debit", cents_value(debit)},
                      {"credit", cents_value(credit)}};
}

Result<json::object> post_journal_entry(const AppState& app, std::string_view org_id, std::string_view source_ref,
                                        std::string_view source_type, std::optional<std::string_view> source_id,
                                        std::string_view memo, json::array lines,
                                        const std::optional<OriginalAmount>& original) {
  // Comes before the seeding, so a refused entry leaves nothing written, not even the chart.
  if (!lines_fit(lines)) return fail(std::string(kUnfitLineText));
  ensure_accounting_setup(app, org_id);
  auto same_source = [&](const CollectionText& read, std::size_t position) {
    // A stored entry without a reference gives an empty optional, which equals no text, so it
    // never blocks an insert, even for an empty `source_ref`.
    return journal_source_ref(IndexedMembers(read.index(), read.text(), position)) == source_ref;
  };
  std::string text;
  // No stamp is passed: the insert step sets `_id` and `createdAt` itself.
  append_journal_entry_text(text, {.org_id = org_id,
                                   .source_ref = source_ref,
                                   .source_type = source_type,
                                   .source_id = source_id,
                                   .memo = memo,
                                   .lines = &lines,
                                   .original = original,
                                   .posted_at = now_iso_string()});
  std::vector<json::object> fresh;
  fresh.push_back(journal_entry_value(text));
  OAK_ASSIGN_OR_RETURN(InsertOnceOutcome outcome,
                       insert_org_documents_once(app, kJournalEntries, org_id, kJournalSourceRefField, same_source, std::move(fresh)));
  if (outcome.existing) return std::move(*outcome.existing);
  // One document went in and none was found in its place, so `stored` holds exactly one and
  // front() is valid.
  return std::move(outcome.stored.front());
}

Status post_draft(const AppState& app, std::string_view org_id, const std::optional<JournalDraft>& draft) {
  if (!draft) return {};
  std::optional<std::string_view> source_id;
  if (draft->source_id) source_id = *draft->source_id;
  OAK_ASSIGN_OR_RETURN(const json::object stored,
                       post_journal_entry(app, org_id, draft->source_ref, draft->source_type, source_id, draft->memo,
                                          line_values(draft->lines), draft->original));
  (void)stored;
  return {};
}

Result<RateTable> ledger_rates_for(const AppState& app, std::string_view org_id, const RecordCurrency& currency) {
  // "EUR" with its own rate of 1.1 skips the load; "EUR" without a rate reads the school's table.
  if (!needs_rate_table(currency)) return RateTable{};
  return school_rate_table(app, org_id);
}

Result<LedgerAmount> postable_ledger_amount(double amount, const RecordCurrency& currency, const RateTable& table,
                                            const RecordCurrency* last_posted) {
  const std::optional<LedgerAmount> ledger = to_ledger(amount, currency, table, last_posted);
  if (!ledger) {
    const std::string code = ascii_upper(currency.code.value_or("USD"));
    // The message reports the rate that was tried: the record's own when it has one, else the
    // table's.
    return fail(no_usable_rate_text(code, currency.usd_rate ? currency.usd_rate : table_rate(table, code)));
  }
  // Tested after the conversion, since a rate can push an amount over the limit:
  // 90,000,000,000,000 at 1.1 becomes 99,000,000,000,000.
  if (!fits_in_cents(ledger->usd)) return fail(std::string(kUnfitLineText));
  return *ledger;
}

}  // namespace oak
