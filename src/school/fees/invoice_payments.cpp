/*
 * Works out what each invoice holds from its student's fee account and stores that on the
 * invoices. Figures travel as a map from invoice id to money: fee_account spreads a student's
 * money, add_invoice_figures turns the result into entries, and write_invoice_figures compares
 * them with the stored invoices and rewrites those that differ. The rederive functions do this for
 * one student or for all students of a book. The refigure functions do it once an invoice figured
 * for a term to come finds that term begun. The invoice_money functions answer one invoice's
 * figures without storing them.
 */
#include "school/fees/invoice_payments.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/clock.hpp"
#include "org_documents/org_document_texts.hpp"
#include "json/member_readers.hpp"
#include "store/document_edits.hpp"
#include "store/collection_text.hpp"
#include "json/json_members.hpp"
#include "json/json_reader.hpp"
#include "money/cents.hpp"
#include "org_documents/school_changes.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/typed_on_invoice.hpp"
#include "school/settings/school_settings.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "store/change_versions.hpp"
#include "store/figure_versions.hpp"
#include "sync/engine/release_prints.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

void add_figures_of(const FeeBook& book, const IndexedMembers& student, InvoiceFigures& figures) {
  const PupilAccountInput input = pupil_account_input(book, student);
  // The input is kept in a variable because add_invoice_figures needs it beside the account worked
  // from it: the two are matched by index.
  add_invoice_figures(input, fee_account(input.input), figures);
}

// A missing number counts as different even when the figure is 0, so the member gets written.
bool differs(std::optional<double> stored, double figure) {
  return !stored || std::fabs(*stored - figure) > kFeeTolerance;
}

// The figures `invoice` holds, read as of a term begun.
InvoiceMoney stored_figures(const IndexedMembers& invoice) {
  InvoiceMoney money{.paid = invoice.money("paidAmount"), .typed = typed_paid_of(invoice)};
  const IndexedMember named = invoice.member("paymentIds");
  // An absent list is taken as an empty array without parsing; a list that cannot be parsed leaves
  // the payment ids empty as well.
  const Result<json::value> ids =
      named.kind == IndexedMember::Kind::absent ? Result<json::value>(json::array()) : parse_json(named.text);
  if (ids && ids->is_array()) {
    for (const json::value& id : ids->get_array()) {
      if (const std::optional<std::string_view> text = id_view(id)) money.payment_ids.emplace_back(*text);
    }
  }
  return money;
}

// The members a rewrite of an invoice's figures reads.
constexpr std::string_view kFigureFields[] = {"_id",         "amount", "paidAmount", "paidByHand", "settledAmount",
                                              "figuredPaid", "status", "dueDate",    "paymentIds", kFiguredToComeKey};

// Whether the invoice names other payments than `ids`.
bool payments_differ(const IndexedMembers& invoice, const std::vector<std::string>& ids) {
  const IndexedMember stored = invoice.member("paymentIds");
  // take_figures erases the member when there are no payments, so absent and empty mean the same
  // here.
  if (stored.kind == IndexedMember::Kind::absent) return !ids.empty();
  const Result<json::value> named = parse_json(stored.text);
  if (!named || !named->is_array() || named->get_array().size() != ids.size()) return true;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Order counts: a stored [a, b] differs from [b, a], because the last id is also stored as
    // lastPaymentId.
    if (id_view(named->get_array()[i]) != std::optional<std::string_view>(ids[i])) return true;
  }
  return false;
}

// The status the rule gives the invoice with `money` in it, on `today`.
template <MemberReader Invoice>
std::string status_of(const Invoice& invoice, const InvoiceMoney& money, std::string_view today) {
  // Cancelled is decided before any money or date is looked at, so refiguring does not reopen a
  // cancelled invoice.
  if (invoice.text("status") == std::optional<std::string_view>("cancelled")) return "cancelled";
  return fee_invoice_status_on(invoice.money("amount"), money.paid, invoice.text("dueDate"), today, money.term_to_come);
}

// Whether the stored invoice says other than the rule.
template <MemberReader Invoice>
bool figures_differ(const Invoice& invoice, const InvoiceMoney& money, std::string_view today) {
  // Each stored figure is tested against its worked value. The settled part is what was paid
  // beyond the typed part: 500 paid with 200 typed gives 300, and a typed part above the paid one
  // gives 0. The status depends on today's date too, so an invoice can differ though no money has
  // moved.
  return differs(invoice.number("paidAmount"), money.paid) || differs(invoice.number("paidByHand"), money.typed) ||
         invoice.text("status") != std::optional<std::string_view>(status_of(invoice, money, today)) ||
         differs(invoice.number("figuredPaid"), money.paid) ||
         differs(invoice.number("settledAmount"), std::max(money.paid - money.typed, 0.0)) ||
         payments_differ(invoice, money.payment_ids) || invoice.flag(kFiguredToComeKey) != money.term_to_come;
}

// Must stay in step with figures_differ: a member compared there but not brought in line here
// would have the invoice rewritten on each pass.
void take_figures(json::object& invoice, const InvoiceMoney& money, std::string_view now) {
  invoice["status"] = status_of(ValueMembers(invoice), money, now);
  invoice["paidAmount"] = money.paid;
  keep_typed_part(invoice, money.typed);
  if (money.payment_ids.empty()) {
    // Both members go together, so lastPaymentId does not outlive the list it came from.
    invoice.erase("paymentIds");
    invoice.erase("lastPaymentId");
  } else {
    invoice["paymentIds"] = json::value_from(money.payment_ids);
    invoice["lastPaymentId"] = money.payment_ids.back();
  }
  if (money.term_to_come) {
    invoice[kFiguredToComeKey] = true;
  } else {
    invoice.erase(kFiguredToComeKey);
  }
  // Its `updatedAt` stays its last edit's: a rewrite of figures is no edit,
  // and the previous release orders two copies by that time.
}

}  // namespace

void add_invoice_figures(const PupilAccountInput& input, const FeeAccount& account, InvoiceFigures& figures) {
  // One index runs through the input's invoices and the account's invoice_paid and
  // invoice_payments, so all three must keep the same order.
  for (std::size_t i = 0; i < input.input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.input.invoices[i];
    // Without an id there is no key to find the stored invoice by, and several such invoices would
    // share one entry.
    if (invoice.id.empty()) continue;
    figures[invoice.id] = {.paid = round_to_cents(account.invoice_paid[i]),
                           .typed = round_to_cents(invoice.typed),
                           .payment_ids = account.invoice_payments[i],
                           .term_to_come = invoice.to_come};
  }
}

Status write_invoice_figures(const AppState& app, std::string_view org_id, const InvoiceFigures& figures) {
  if (figures.empty()) return {};
  // These figures were settled before the collection is read, so the deciding step ignores the
  // read it is given.
  return write_invoice_figures(app, org_id, kFigureFields, [&](const CollectionText&) { return figures; });
}

// `decide` is called inside the modification with the collection as read there, so a caller can
// base its figures on the very text being rewritten. An error from it ends the change.
Status write_invoice_figures(const AppState& app, std::string_view org_id, std::span<const std::string_view> fields,
                             const DecideInvoiceFigures& decide) {
  // Lives outside both callbacks: the first fills it and after_write reads it.
  std::vector<json::object> changed;
  return modify_collection(
      app.db_dir(), kSchoolFeeInvoices, fields,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        // Should the callback run again, copies left from an earlier run must not be queued.
        changed.clear();
        OAK_ASSIGN_OR_RETURN(const InvoiceFigures figures, decide(read));
        if (figures.empty()) return WriteBack::no;
        const std::string now = now_iso_string();
        // The invoices named, tested first against each stored id that is a
        // plain text (most name no figure); another form is read as an id.
        std::unordered_set<std::string_view> named;
        // The set holds views of the map's keys, so `figures` has to outlive it unchanged.
        for (const auto& [id, money] : figures) named.insert(id);
        const std::optional<std::size_t> id_slot = read.slot_of("_id");
        std::vector<std::size_t> candidates;
        for (std::size_t position = 0; position < read.size(); ++position) {
          const IndexedMember stored_id = id_slot ? read.member_in_slot(position, *id_slot) : IndexedMember{};
          if (stored_id.kind == IndexedMember::Kind::text && !named.contains(stored_id.text)) continue;
          // A matching id is not enough, as the collection holds other organisations' invoices
          // too.
          if (belongs_to_org(read, position, org_id)) candidates.push_back(position);
        }
        // Compared on a read of the members compared: the held read may index
        // only ids and owners.
        std::shared_ptr<const CollectionText> own;
        const bool indexes_figures =
            std::ranges::all_of(kFigureFields, [&](std::string_view field) { return read.slot_of(field).has_value(); });
        if (!indexes_figures) {
          // Holds the candidates alone, in candidate order, so its positions are not those of
          // `read`.
          OAK_ASSIGN_OR_RETURN(own, read_of_documents(read, candidates, kFigureFields));
        }
        const CollectionText& compared = own ? *own : read;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
          const std::size_t position = candidates[k];
          // With candidates 4 and 9 and a separate read, the second is compared at 1 but replaced
          // at 9. Without one, both positions are 9.
          const std::size_t at = own ? k : position;
          const IndexedMembers stored(compared.index(), compared.text(), at);
          const std::optional<std::string> id = stored.id("_id");
          const auto found = id ? figures.find(*id) : figures.end();
          // An invoice that already agrees is left alone, so it is neither rewritten nor queued.
          if (found == figures.end() || !figures_differ(stored, found->second, now)) continue;
          json::value invoice = compared.document(at);
          // No edit: an edit made elsewhere of the copy it rewrites outranks
          // it. What an older release wrote counts as its edit.
          const std::uint64_t edit = older_release_copy(invoice) ? record_version(invoice) : edit_version(invoice);
          take_figures(invoice.get_object(), found->second, now);
          mark_figures_rewrite(invoice.get_object(), record_version(invoice), edit);
          // Copied before the next line moves the document away.
          changed.push_back(invoice.get_object());
          edits.replace(position, std::move(invoice));
        }
        return changed.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        // Only rewritten invoices are queued, after the write, and each goes through
        // take_raised_version first.
        for (json::object& invoice : changed) {
          take_raised_version(app.db_dir(), kSchoolFeeInvoices, invoice);
          queue_upsert(app, org_id, kSchoolFeeInvoices, invoice);
        }
      }});
}

Status rederive_invoice_payments(const AppState& app, std::string_view org_id, const FeeBook& book,
                                 std::optional<std::string_view> student_id) {
  InvoiceFigures figures;
  if (student_id) {
    // A student the book does not hold leaves the map empty, and the write then returns without
    // opening the collection.
    if (const IndexedMembers* student = find_student(book, *student_id)) add_figures_of(book, *student, figures);
  } else {
    for (const IndexedMembers& student : book.students) add_figures_of(book, student, figures);
  }
  return write_invoice_figures(app, org_id, figures);
}

// True only when the invoice carries the mark of a term to come and the settings no longer place
// its term ahead of `now`.
bool figured_before_its_term_began(const IndexedMembers& invoice, const json::object& settings, std::int64_t now) {
  if (!invoice.flag(kFiguredToComeKey)) return false;
  return !names_term_to_come(&settings, invoice.text("termId").value_or(""), now);
}

bool holds_figures_of_a_begun_term(const FeeBook& book) {
  return std::ranges::any_of(book.invoices, [&](const IndexedMembers& invoice) {
    return figured_before_its_term_began(invoice, book.settings, book.now);
  });
}

Status refigure_invoices_if_their_terms_began(const AppState& app, std::string_view org_id,
                                             const std::set<std::string>& term_ids) {
  if (term_ids.empty()) return {};
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(app, org_id));
  const std::int64_t now = now_millis();
  // A cheap test on the settings alone: one begun term among the ids is enough to go on to the
  // full book.
  const bool begun = std::ranges::any_of(
      term_ids, [&](const std::string& id) { return !names_term_to_come(&settings, id, now); });
  if (!begun) return {};
  // The book reads the terms and the invoices at one moment; it decides.
  return change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(const FeeBook book, read_fee_book(app, org_id));
    // Asked again inside the joint change, since another writer may have refigured the invoices
    // since the first test.
    if (!holds_figures_of_a_begun_term(book)) return {};
    InvoiceFigures figures;
    // Accounts of all the book's students are worked, including those with no marked invoice; the
    // comparison in the write skips what has not changed.
    for (const IndexedMembers& student : book.students) add_figures_of(book, student, figures);
    // One of no pupil of the school has no account: its figures stand, no
    // longer those of a term to come, so no later read takes this step again.
    for (const IndexedMembers& invoice : book.invoices) {
      const std::optional<std::string> id = invoice.id("_id");
      // Figures worked from an account take precedence; only a marked invoice that no account
      // covered falls back to what it already holds.
      if (!id || figures.contains(*id) || !figured_before_its_term_began(invoice, book.settings, book.now)) continue;
      figures[*id] = stored_figures(invoice);
    }
    return write_invoice_figures(app, org_id, figures);
  });
}

Status refigure_invoices_of_begun_terms(const AppState& app, std::string_view org_id) {
  constexpr std::string_view kFields[] = {"termId", kFiguredToComeKey};
  // A set, so many invoices of one term lead to a single question about that term.
  std::set<std::string> term_ids;
  OAK_TRY(for_each_org_document(app, kSchoolFeeInvoices, org_id, kFields, [&](const IndexedMembers& invoice) {
    if (invoice.flag(kFiguredToComeKey)) term_ids.insert(std::string(invoice.text("termId").value_or("")));
  }));
  return refigure_invoices_if_their_terms_began(app, org_id, term_ids);
}

Result<std::optional<InvoiceMoney>> invoice_money(const AppState& app, std::string_view org_id,
                                                  std::string_view student_id, std::string_view invoice_id) {
  // One student's book is enough, because the money is spread within a single student's account.
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_pupil_fee_book(app, org_id, student_id));
  return invoice_money(book, invoice_id);
}

std::optional<InvoiceMoney> invoice_money(const FeeBook& book, std::string_view invoice_id) {
  for (const IndexedMembers& invoice : book.invoices) {
    if (invoice.id("_id") != invoice_id) continue;
    const std::optional<std::string> owner = invoice.id("studentId");
    const IndexedMembers* student = owner ? find_student(book, *owner) : nullptr;
    // An invoice with no owner, or whose owner is not in the book, has no account to take figures
    // from.
    if (student == nullptr) return std::optional<InvoiceMoney>();
    InvoiceFigures figures;
    // The whole account is worked even for one invoice, as its share comes out of the spread over
    // all of the student's invoices.
    add_figures_of(book, *student, figures);
    const auto found = figures.find(std::string(invoice_id));
    if (found != figures.end()) return std::optional<InvoiceMoney>(found->second);
  }
  return std::optional<InvoiceMoney>();
}

Status rederive_invoice_payments(const AppState& app, std::string_view org_id,
                                 std::optional<std::string_view> student_id) {
  // Reads the smaller book when one student is named; the same id then limits the rewrite to that
  // student's invoices.
  OAK_ASSIGN_OR_RETURN(const FeeBook book,
                       student_id ? read_pupil_fee_book(app, org_id, *student_id) : read_fee_book(app, org_id));
  return rederive_invoice_payments(app, org_id, book, student_id);
}

}  // namespace oak
