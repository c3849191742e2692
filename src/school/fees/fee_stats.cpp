#include "school/fees/fee_stats.hpp"

#include <cstdint>
#include <span>

#include "core/clock.hpp"
#include "store/collection_names.hpp"
#include "store/kept_figures.hpp"
#include "json/member_readers.hpp"
#include "money/cents.hpp"
#include "money/left_out.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/students_with_balances.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/fees/invoice_status_now.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {
namespace {

// The members the figures read of the structures and scholarships.
constexpr std::string_view kFeeStatsFields[] = {"status"};

template <MemberReader Document>
bool has_status(const Document& document, std::string_view status) {
  const std::optional<std::string_view> text = document.text("status");
  return text && *text == status;
}

// The organisation's documents of `collection`; none when it cannot be read.
OrgDocumentTexts org_documents_or_empty(const AppState& app, std::string_view collection, std::string_view org_id,
                                        std::span<const std::string_view> fields = kFeeStatsFields) {
  auto documents = list_org_document_texts(app, collection, org_id, fields);
  return documents ? std::move(*documents) : OrgDocumentTexts{};
}

// Calls `use` with a member reader of each of the documents, in order.
template <class Use>
void for_each_of(const OrgDocumentTexts& documents, Use&& use) {
  if (documents.read != nullptr) for_each_document(documents.documents(), use);
}

struct FeeRecords {
  const OrgDocumentTexts& structures;
  const OrgDocumentTexts& scholarships;
  const FeeBook& book;     // the invoices and classes, read once with the accounts
  SchoolFeeTotals totals;  // what is owed and what was collected in the term
};

json::object fee_stats(const FeeRecords& records) {
  double billed = 0;
  std::int64_t overdue = 0;
  const InvoiceStatusDay day = invoice_status_day(&records.book.settings, records.book.now);
  for (const IndexedMembers& invoice : records.book.invoices) {
    if (invoice_status_now(invoice, day) == "overdue") ++overdue;
    if (!has_status(invoice, "cancelled")) billed += invoice.money("amount");
  }
  std::int64_t active_scholarships = 0;
  for_each_of(records.scholarships, [&](const auto& scholarship) {
    if (has_status(scholarship, "active")) ++active_scholarships;
  });
  std::int64_t classes_with_fees = 0;
  for (const json::value& klass : records.book.classes) {
    const std::optional<double> fee = ValueMembers(klass).number("feesPerTerm");
    if (fee && *fee > 0) ++classes_with_fees;
  }
  json::object out;
  out["structures"] = static_cast<std::int64_t>(records.structures.positions.size());
  out["invoices"] = static_cast<std::int64_t>(records.book.invoices.size());
  // Sums of many amounts, answered to the cent as every figure is shown.
  out["billed"] = round_to_cents(billed);
  out["collected"] = round_to_cents(records.totals.collected);
  out["outstanding"] = round_to_cents(records.totals.outstanding);
  out["overdue"] = overdue;
  out["scholarships"] = static_cast<std::int64_t>(records.scholarships.positions.size());
  out["activeScholarships"] = active_scholarships;
  out["classesWithFees"] = classes_with_fees;
  note_records_without_rate(out, records.totals.records_without_rate);
  return out;
}

// The figures of `book` with the school's structures and scholarships.
json::object fee_stats_of(const AppState& app, std::string_view org_id, const FeeBook& book) {
  const OrgDocumentTexts structures = org_documents_or_empty(app, kSchoolFeeStructures, org_id);
  const OrgDocumentTexts scholarships = org_documents_or_empty(app, kSchoolScholarships, org_id);
  // What is owed adds up the students' balances and the debts no term counts;
  // what was collected is the till's term figure.
  return fee_stats({structures, scholarships, book, school_fee_totals(book)});
}

// The figures as read from the store now. The money figures never stand on
// a file that cannot be read: the collections the accounts read fail them
// with the store's text. The overdue count reads each invoice's status as of
// now; figures written before their term began are written again once it has.
Result<json::object> worked_fee_stats(const AppState& app, std::string_view org_id) {
  {
    OAK_ASSIGN_OR_RETURN(const FeeBook book, read_fee_book(app, org_id));
    if (!holds_figures_of_a_begun_term(book)) return fee_stats_of(app, org_id, book);
  }
  OAK_TRY(refigure_invoices_of_begun_terms(app, org_id));
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_fee_book(app, org_id));
  return fee_stats_of(app, org_id, book);
}

}  // namespace

Result<json::object> fee_stats_for_org(const AppState& app, std::string_view org_id) {
  return kept_figure<json::object>(app.db_dir(), "fee stats\n" + std::string(org_id), now_millis(),
                                   [](const json::object&) { return kSmallFigureBytes; },
                                   [&] { return worked_fee_stats(app, org_id); });
}

}  // namespace oak
