#include "school/fee_balances/fee_balance.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "json/json_writer.hpp"
#include "platform/text.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "school/school_term/calendar_math.hpp"
#include "core/clock.hpp"
#include "money/school_money.hpp"

namespace oak {
namespace {

// Lower case for the matching of payment types and term labels. Most of these
// texts are ASCII, and this runs for every payment of every student.
std::string lowered(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return lower_unicode(text);
  }
  return ascii_lowered(text);
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// contains(lowered(haystack), lower_needle), without lowering an ASCII
// haystack into a new text.
bool contains_lowered(std::string_view haystack, std::string_view lower_needle) {
  for (char c : haystack) {
    if (static_cast<unsigned char>(c) >= 0x80) return contains(lowered(haystack), lower_needle);
  }
  for (std::size_t start = 0; start + lower_needle.size() <= haystack.size(); ++start) {
    std::size_t i = 0;
    while (i < lower_needle.size() && ascii_lower(haystack[start + i]) == lower_needle[i]) ++i;
    if (i == lower_needle.size()) return true;
  }
  return false;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::int64_t percent_of(double paid, double total) {
  if (!(total > 0)) return 0;
  const double percent = std::round(paid / total * 100.0);
  if (std::isnan(percent)) return 0;
  return static_cast<std::int64_t>(std::min(percent, 100.0));
}

bool instant_in_term(std::optional<std::int64_t> instant, const AcademicTerm& term) {
  return instant && *instant >= term.start_ms && *instant <= term.end_ms;
}

template <MemberReader Document>
bool date_field_in_term(const Document& document, std::string_view key, const AcademicTerm& term) {
  auto text = document.text(key);
  return text && instant_in_term(document_date_to_millis(*text), term);
}

// The text after the last "-" of a term id ("T1" of "2026-T1"); none without one.
std::optional<std::string_view> term_id_suffix(std::string_view term_id) {
  const std::size_t dash = term_id.rfind('-');
  if (dash == std::string_view::npos || dash + 1 >= term_id.size()) return std::nullopt;
  return term_id.substr(dash + 1);
}

// The years a term touches, as texts: a term label or id that names the term
// only by its number ("T1", "term 1") must also name one of these to count,
// so a payment of last year's Term 1 never counts toward this year's.
std::vector<std::string> term_years(const AcademicTerm& term) {
  std::vector<std::string> years;
  const auto start_year = civil_from_days(day_number_of(term.start_ms)).year;
  const auto end_year = civil_from_days(day_number_of(term.end_ms)).year;
  for (auto year = start_year; year <= end_year && years.size() < 3; ++year) years.push_back(std::to_string(year));
  return years;
}

bool names_term_year(std::string_view text, const AcademicTerm& term) {
  for (const auto& year : term_years(term)) {
    if (contains(text, year)) return true;
  }
  return false;
}

bool term_id_matches(std::string_view school_term_id, const AcademicTerm& term) {
  if (school_term_id == term.id) return true;
  auto suffix = term_id_suffix(term.id);
  return suffix && ends_with(school_term_id, *suffix) && names_term_year(school_term_id, term);
}

bool term_label_matches(std::string_view label, const AcademicTerm& term) {
  const std::string lower = lowered(label);
  bool named = contains(lower, lowered(term.short_label)) || contains(lower, lowered(term.label));
  if (!named) {
    if (auto suffix = term_id_suffix(term.id)) {
      const std::string s = lowered(*suffix);
      const std::size_t first_digit = s.find_first_of("0123456789");
      const std::string d = first_digit == std::string::npos ? std::string() : s.substr(first_digit);
      if (!d.empty()) named = contains(lower, s) || contains(lower, "term " + d);
    }
  }
  return named && names_term_year(lower, term);
}

}  // namespace

json::object fee_balance_json(const StudentTermFeeBalance& balance, json::storage_ptr storage) {
  json::object out(std::move(storage));
  out.reserve(12);
  for_each_fee_balance_member(balance, [&](std::string_view key, auto value) { out[key] = value; });
  return out;
}

void append_fee_balance_text(std::string& out, const StudentTermFeeBalance& balance) {
  char separator = '{';
  for_each_fee_balance_member(balance, [&](std::string_view key, auto value) {
    out += separator;
    separator = ',';
    out += '"';  // the keys are plain words: nothing to escape
    out += key;
    out += "\":";
    if constexpr (std::is_same_v<decltype(value), std::string_view>) {
      append_json_string(out, value);
    } else {
      write_json(out, json::value(value), JsonLayout::compact);  // a number or a flag: no allocation
    }
  });
  out += '}';
}

TermInvoiceTest::TermInvoiceTest(const AcademicTerm& term)
    : term(term), lower_label(lowered(term.label)), lower_short_label(lowered(term.short_label)) {}

template <MemberReader Invoice>
bool invoice_in_term(const TermInvoiceTest& test, const Invoice& invoice) {
  const AcademicTerm& term = test.term;
  if (auto term_id = invoice.text("termId"); term_id && *term_id == term.id) return true;
  if (auto label = invoice.text("termLabel")) {
    if (contains_lowered(*label, test.lower_short_label) || contains_lowered(*label, test.lower_label)) return true;
  }
  return date_field_in_term(invoice, "dueDate", term) || date_field_in_term(invoice, "createdAt", term);
}

template <MemberReader Transaction>
bool payment_in_term(const Transaction& transaction, const AcademicTerm& term) {
  if (auto id = transaction.text("schoolTermId"); id && term_id_matches(*id, term)) return true;
  if (auto label = transaction.text("schoolTermLabel"); label && term_label_matches(*label, term)) return true;
  if (auto created = transaction.text("createdAt")) {
    auto instant = datetime_text_to_millis(*created);
    if (instant && *instant != 0) return instant_in_term(instant, term);
  }
  return transaction.flag("isSchoolPayment");
}

bool is_school_fee_payment_type(std::optional<std::string_view> id, std::optional<std::string_view> name) {
  const std::string lower_id = lowered(id.value_or(""));
  if (lower_id == "transport" || lower_id == "uniform-fee" || lower_id == "tuition-fees") return true;
  const std::string lower_name = lowered(name.value_or(""));
  for (std::string_view word :
       {"tuition", "transport", "uniform", "school fee", "registration", "examination", "hostel", "library"}) {
    if (contains(lower_name, word)) return true;
  }
  return false;
}

template <MemberReader Transaction>
bool counts_toward_term_fees(const Transaction& transaction) {
  const std::string id = lowered(transaction.text("paymentTypeId").value_or(""));
  const std::string name = lowered(transaction.text("paymentType").value_or(""));
  return !(id == "transport" || contains(name, "transport") || id == "uniform-fee" || contains(name, "uniform"));
}

template <MemberReader Transaction>
bool is_school_cashier_payment(const Transaction& transaction) {
  if (transaction.flag("isSchoolPayment")) return true;
  return is_school_fee_payment_type(transaction.text("paymentTypeId"), transaction.text("paymentType"));
}

template <MemberReader Transaction>
double signed_payment_amount(const Transaction& transaction) {
  const double magnitude = std::fabs(transaction.money("amount"));
  return takes_money_back(transaction) ? -magnitude : magnitude;
}

template <MemberReader Transaction>
std::optional<double> signed_payment_amount(const Transaction& transaction, const ReportingCurrency& school) {
  const std::optional<double> magnitude = payment_magnitude_in(transaction, school);
  if (!magnitude) return std::nullopt;
  return takes_money_back(transaction) ? -*magnitude : *magnitude;
}

template <MemberReader Invoice>
std::optional<std::string> term_invoice_owner(const Invoice& invoice, const TermInvoiceTest& term) {
  if (auto status = invoice.text("status"); status && *status == "cancelled") return std::nullopt;
  // Most invoices a school holds are of other terms: that test goes first.
  if (!invoice_in_term(term, invoice)) return std::nullopt;
  return invoice.id("studentId");
}

StudentTermFeeBalance term_balance_from_invoice_sums(const TermInvoiceSums& sums, const AcademicTerm& term,
                                                     double additional_payment, const StudentLabels& labels) {
  const double paid = std::max(std::max(additional_payment, 0.0) + sums.paid, 0.0);
  StudentTermFeeBalance balance;
  balance.term_id = term.id;
  balance.term_label = term.label;
  balance.term_short_label = term.short_label;
  balance.fees_per_term = sums.total;
  balance.paid_this_term = paid;
  balance.remaining_balance = std::max(sums.total - paid, 0.0);
  balance.percent_paid = percent_of(paid, sums.total);
  balance.class_name = labels.class_name;
  balance.student_name = labels.student_name;
  balance.student_number = labels.student_number;
  balance.has_class_fees = sums.total > 0;
  balance.from_invoices = true;
  return balance;
}

std::optional<StudentTermFeeBalance> term_balance_from_invoices(const json::array& invoices,
                                                                std::string_view student_id, const AcademicTerm& term,
                                                                double additional_payment,
                                                                const StudentLabels& labels) {
  const TermInvoiceTest term_test(term);
  TermInvoiceSums sums;
  bool any = false;
  for (const auto& value : invoices) {
    if (!value.is_object()) continue;
    const json::object& invoice = value.get_object();
    const std::optional<std::string> owner = term_invoice_owner(ValueMembers(invoice), term_test);
    if (!owner || *owner != student_id) continue;
    any = true;
    sums.total += money_member(invoice, "amount");
    sums.paid += money_member(invoice, "paidAmount");
  }
  // Invoices of other terms say nothing about this term: without one of this
  // term the balance comes from the class fee and this term's payments.
  if (!any) return std::nullopt;
  return term_balance_from_invoice_sums(sums, term, additional_payment, labels);
}

template <MemberReader Transaction>
std::optional<TermPayment> term_payment_amount(const Transaction& transaction, const TermPaymentFilter& filter) {
  if (!transaction.flag("isSchoolPayment")) return std::nullopt;
  // The student's id is a text or {"$oid": text}; a text is compared where it lies.
  if (auto owner = transaction.text("studentId")) {
    if (*owner != filter.student_id) return std::nullopt;
  } else if (auto oid = transaction.id("studentId"); !oid || *oid != filter.student_id) {
    return std::nullopt;
  }
  if (filter.exclude_transaction_id) {
    auto id = transaction.id("_id");
    if (id && *id == *filter.exclude_transaction_id) return std::nullopt;
  }
  // Most payments a school holds are of other terms: that test goes first.
  if (!payment_in_term(transaction, filter.term) || !counts_toward_term_fees(transaction)) return std::nullopt;
  const std::optional<double> amount = filter.school != nullptr ? signed_payment_amount(transaction, *filter.school)
                                                                : signed_payment_amount(transaction);
  if (!amount) return TermPayment{};
  // What the payment left as credit was taken by no fee of the term.
  return TermPayment{*amount - fee_credit_of(transaction)};
}

StudentTermFeeBalance term_balance_from_payments(const PaymentBalanceRequest& request) {
  const AcademicTerm term = request.term ? *request.term : default_term_for_structure("terms", now_millis());
  const TermPaymentFilter filter{request.student_id, term, request.exclude_transaction_id, request.school};
  TermPaidSum sum;
  if (request.transactions != nullptr) {
    for (const json::object* transaction : *request.transactions) {
      if (auto payment = term_payment_amount(ValueMembers(*transaction), filter)) sum.add(*payment);
    }
  }
  return term_balance_from_paid_sum(request, term, sum);
}

StudentTermFeeBalance term_balance_from_paid_sum(const PaymentBalanceRequest& request, const AcademicTerm& term,
                                                 const TermPaidSum& paid_sum) {
  const double fees = std::max(request.fee_per_term, 0.0);
  const double paid = std::max(request.additional_payment, 0.0) + std::max(paid_sum.paid, 0.0);
  StudentTermFeeBalance balance;
  balance.term_id = term.id;
  balance.term_label = term.label;
  balance.term_short_label = term.short_label;
  balance.fees_per_term = fees;
  balance.paid_this_term = paid;
  balance.remaining_balance = std::max(fees - paid, 0.0);
  balance.percent_paid = percent_of(paid, fees);
  balance.class_name = request.labels.class_name;
  balance.student_name = request.labels.student_name;
  balance.student_number = request.labels.student_number;
  balance.has_class_fees = fees > 0;
  balance.from_invoices = false;
  balance.records_without_rate = paid_sum.without_rate.count();
  return balance;
}

#define OAK_PAYMENT_RULES_FOR(Reader)                                                    \
  template bool invoice_in_term(const TermInvoiceTest&, const Reader&);                   \
  template std::optional<std::string> term_invoice_owner(const Reader&, const TermInvoiceTest&); \
  template bool payment_in_term(const Reader&, const AcademicTerm&);                      \
  template bool counts_toward_term_fees(const Reader&);                                   \
  template bool is_school_cashier_payment(const Reader&);                                 \
  template double signed_payment_amount(const Reader&);                                   \
  template std::optional<double> signed_payment_amount(const Reader&, const ReportingCurrency&); \
  template std::optional<TermPayment> term_payment_amount(const Reader&, const TermPaymentFilter&);
OAK_PAYMENT_RULES_FOR(ValueMembers)
OAK_PAYMENT_RULES_FOR(IndexedMembers)
#undef OAK_PAYMENT_RULES_FOR

}  // namespace oak
