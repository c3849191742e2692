// Every fee invoice's paid amount and status are its pupil's fee account's
// (school/fee_balances/fee_account.hpp): the one rule spreads the pupil's
// money over its charges, and each invoice is written as the rule leaves it
// (`paidAmount`, `status` unless cancelled, the typed part kept as
// `paidByHand`, the payments it holds as `paymentIds` and `lastPaymentId`). Called after every change of a pupil's charges or money, and
// after every pull, so two devices holding the same records write the same
// invoices. Only invoices whose figures change are written and queued.
// Thread-safe: one read-modify-write of the invoices.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

class CollectionText;
class IndexedMembers;
struct FeeAccount;
struct FeeBook;
struct PupilAccountInput;

// What the rule puts into an invoice, the part of it typed by hand, the
// payments whose money it holds (an invoice names them as `paymentIds`, the
// last as `lastPaymentId`), and whether its term has yet to begin (nothing
// of it is owed, so it is not overdue).
struct InvoiceMoney {
  double paid = 0;
  double typed = 0;
  std::vector<std::string> payment_ids = {};
  bool term_to_come = false;
};

// By invoice id: what a pupil's account puts into each of its invoices.
using InvoiceFigures = std::unordered_map<std::string, InvoiceMoney>;
void add_invoice_figures(const PupilAccountInput& input, const FeeAccount& account, InvoiceFigures& figures);

// Writes the figures onto the school's invoices they name (those of no
// figure are left alone); only invoices whose figures change are written and
// queued. Fails with the store's text, and then nothing is written.
Status write_invoice_figures(const AppState& app, std::string_view org_id, const InvoiceFigures& figures);
// The same with the figures `decide` gives from the invoices as this change
// holds them (their read indexes `fields`, which must hold `_id`, `amount`,
// `paidAmount`, `paidByHand`, `settledAmount`, `status` and `dueDate`): for
// a change that reads the invoices it settles once. Fails with
// `decide`'s text or the store's, and then nothing is written.
using DecideInvoiceFigures = std::function<Result<InvoiceFigures>(const CollectionText& invoices)>;
Status write_invoice_figures(const AppState& app, std::string_view org_id, std::span<const std::string_view> fields,
                             const DecideInvoiceFigures& decide);

// The figures of `student_id`'s invoice by the pupil's account now; none for
// an invoice of no pupil of the school. Fails with the store's text.
Result<std::optional<InvoiceMoney>> invoice_money(const AppState& app, std::string_view org_id,
                                                  std::string_view student_id, std::string_view invoice_id);
// The same from a book the caller read.
std::optional<InvoiceMoney> invoice_money(const FeeBook& book, std::string_view invoice_id);

// The invoices of `student_id`'s account, or of every pupil of the school.
// Fails with the store's text, and then nothing is written.
Status rederive_invoice_payments(const AppState& app, std::string_view org_id,
                                 std::optional<std::string_view> student_id = std::nullopt);
// The same from a book the caller read, current for the pupils it writes.
Status rederive_invoice_payments(const AppState& app, std::string_view org_id, const FeeBook& book,
                                 std::optional<std::string_view> student_id = std::nullopt);

// When some of the school's invoices hold figures written before their term
// began (kFiguredToComeKey, school/fee_balances/fee_book.hpp) and that term has begun by now, writes every
// invoice of the school by the account, in one commit; else writes nothing.
// The invoice list, the fee stats and the exports call it before they read,
// so the first of them after a term's start finds the invoices as the
// account reads them. Fails with the store's text.
Status refigure_invoices_of_begun_terms(const AppState& app, std::string_view org_id);
// The same for a caller that read the invoices carrying kFiguredToComeKey:
// `term_ids`, the terms they name.
Status refigure_invoices_if_their_terms_began(const AppState& app, std::string_view org_id,
                                             const std::set<std::string>& term_ids);
// Whether `invoice` (its read indexing `termId` and kFiguredToComeKey) is one
// of those, by the terms of `settings` at `now`.
bool figured_before_its_term_began(const IndexedMembers& invoice, const json::object& settings, std::int64_t now);
// Whether one of the invoices of `book` is one of those.
bool holds_figures_of_a_begun_term(const FeeBook& book);

}  // namespace oak
