/*
 * Decides whether an invoice or a cashier payment belongs to a term, what kind of school money a
 * payment is and with which sign it counts, and turns a fee account into a rounded balance that
 * can be written as JSON. The text helpers at the top serve the term and payment-type rules, which
 * read records through a member reader and so run alike on a value or on an index. The book
 * classifies its payments with these rules before an account is computed;
 * term_balance_from_account then copies that account's figures, and both JSON writers walk them
 * through for_each_fee_balance_member. Nothing here keeps state between calls.
 */
#include "school/fee_balances/fee_balance.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "json/json_writer.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "school/school_term/calendar_math.hpp"
#include "core/clock.hpp"
#include "money/cents.hpp"
#include "money/school_money.hpp"

namespace oak {
namespace {

// Lower case for the matching of payment types and term labels. Most of these
// texts are ASCII, and this runs for every payment of every student.
std::string lowered(std::string_view text) {
  for (char c : text) {
    // The cast matters: where char is signed, bytes of 0x80 and above are negative and the
    // comparison would never hold. One such byte sends the whole text through the Unicode path.
    if (static_cast<unsigned char>(c) >= 0x80) return lower_unicode(text);
  }
  return ascii_lowered(text);
}

bool is_ascii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Whether `text` lowered() equals `word` (lower-case ASCII); ASCII text is
// compared in place, as this runs for every payment of every student.
bool lowered_equals(std::string_view text, std::string_view word) {
  return is_ascii(text) ? equals_ignoring_ascii_case(text, word) : lowered(text) == word;
}

// Whether `text` lowered() contains `word` (lower-case ASCII), as above.
bool lowered_contains(std::string_view text, std::string_view word) {
  if (!is_ascii(text)) return lowered(text).find(word) != std::string::npos;
  const auto same = [](char a, char b) { return ascii_lower(a) == b; };
  // The empty word is tested apart because std::search on an empty text returns its end, which
  // would read as "not found", while find() in the branch above finds an empty word in any text.
  return word.empty() || std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  // The size test must come first: with a longer suffix the unsigned subtraction would wrap and
  // substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::int64_t percent_of(double paid, double total) {
  // Written as a negation so that a NaN total gives 0 too, as does a term without charges.
  if (!(total > 0)) return 0;
  const double percent = std::round(paid / total * 100.0);
  // Checked before the cast, as std::min would pass a NaN on and converting it to an integer is
  // undefined. The cap applies only above: 250 paid of 300 gives 83, 400 of 300 gives 100, and a
  // net refund stays negative.
  if (std::isnan(percent)) return 0;
  return static_cast<std::int64_t>(std::min(percent, 100.0));
}

bool instant_in_term(std::optional<std::int64_t> instant, const AcademicTerm& term) {
  // Both ends of the term are inclusive; a date that gave no instant is in no term.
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
  // An id that ends in "-" counts as having no suffix: an empty one would be found at the end of
  // any id.
  if (dash == std::string_view::npos || dash + 1 >= term_id.size()) return std::nullopt;
  return term_id.substr(dash + 1);
}

bool names_term_year(std::string_view text, const TermPaymentTest& term) {
  return std::ranges::any_of(term.years, [&](const std::string& year) { return contains(text, year); });
}

// Accepts the term's own id, or another id that ends in the same suffix and contains one of the
// term's years. For the term "2026-T1", "school-2026-T1" matches and "2025-T1" does not when the
// term lies within 2026. The comparison is case-sensitive, unlike that of labels.
bool term_id_matches(std::string_view school_term_id, const TermPaymentTest& test) {
  const AcademicTerm& term = test.term;
  if (school_term_id == term.id) return true;
  auto suffix = term_id_suffix(term.id);
  return suffix && ends_with(school_term_id, *suffix) && names_term_year(school_term_id, test);
}

bool term_label_matches(std::string_view label, const TermPaymentTest& test) {
  const AcademicTerm& term = test.term;
  const std::string lower = lowered(label);
  bool named = contains(lower, lowered(term.short_label)) || contains(lower, lowered(term.label));
  if (!named) {
    if (auto suffix = term_id_suffix(term.id)) {
      const std::string s = lowered(*suffix);
      // Takes the suffix from its first digit on: "T1" is lowered to "t1" and leaves "1", so a
      // label may say "t1" or "term 1". A suffix without a digit names nothing here.
      const std::size_t first_digit = s.find_first_of("0123456789");
      const std::string d = first_digit == std::string::npos ? std::string() : s.substr(first_digit);
      if (!d.empty()) named = contains(lower, s) || contains(lower, "term " + d);
    }
  }
  // The year is required even when the label matched the term's full name.
  return named && names_term_year(lower, test);
}

}  // namespace

json::object fee_balance_json(const StudentTermFeeBalance& balance, json::storage_ptr storage) {
  json::object out(std::move(storage));
  out.reserve(12);
  // Keys and their order come from the shared walk, so a member added there reaches this value and
  // the text below together.
  for_each_fee_balance_member(balance, [&](std::string_view key, auto value) { out[key] = value; });
  return out;
}

void append_fee_balance_text(std::string& out, const StudentTermFeeBalance& balance) {
  // Starts as the opening brace and turns into a comma after the first member. The walk gives the
  // term id unconditionally, so the brace is written.
  char separator = '{';
  for_each_fee_balance_member(balance, [&](std::string_view key, auto value) {
    out += separator;
    separator = ',';
    out += '"';  // the keys are plain words: nothing to escape
    out += key;
    out += "\":";
    // The lambda is instantiated once for each value type, and only texts need escaping.
    if constexpr (std::is_same_v<decltype(value), std::string_view>) {
      append_json_string(out, value);
    } else {
      write_json(out, json::value(value), JsonLayout::compact);  // a number or a flag: no allocation
    }
  });
  out += '}';
}

template <MemberReader Invoice>
bool invoice_in_term(const TermInvoiceTest& test, const Invoice& invoice) {
  const AcademicTerm& term = test.term;
  // A non-empty termId settles the matter alone: when it names another term, the dates are not
  // consulted. An empty one is treated as absent.
  if (auto term_id = invoice.text("termId"); term_id && !term_id->empty()) return *term_id == term.id;
  return date_field_in_term(invoice, "createdAt", term) || date_field_in_term(invoice, "dueDate", term);
}

// The years a term touches, as texts: a term label or id that names the term
// only by its number ("T1", "term 1") must also name one of these to count,
// so a payment of last year's Term 1 never counts toward this year's.
TermPaymentTest::TermPaymentTest(const AcademicTerm& term) : term(term) {
  const auto start_year = civil_from_days(day_number_of(term.start_ms)).year;
  const auto end_year = civil_from_days(day_number_of(term.end_ms)).year;
  // A term from November 2025 to February 2026 gives "2025" and "2026". The cap keeps the list
  // short when a term's dates lie far apart.
  for (auto year = start_year; year <= end_year && years.size() < 3; ++year) years.push_back(std::to_string(year));
}

template <MemberReader Transaction>
bool payment_in_term(const Transaction& transaction, const TermPaymentTest& test) {
  // The order is the rule: a non-empty id decides by itself, even against a date within the term.
  if (auto id = transaction.text("schoolTermId"); id && !id->empty()) return term_id_matches(*id, test);
  if (auto created = transaction.text("createdAt")) {
    auto instant = datetime_text_to_millis(*created);
    // A usable date is final either way, so a label cannot bring in a payment made outside the
    // term. An unreadable date or an instant of 0 counts as no date and leaves the decision to
    // what follows.
    if (instant && *instant != 0) return instant_in_term(instant, test.term);
  }
  if (auto label = transaction.text("schoolTermLabel"); label && term_label_matches(*label, test)) return true;
  return transaction.flag("isSchoolPayment");
}

template <MemberReader Transaction>
bool payment_in_term(const Transaction& transaction, const AcademicTerm& term) {
  // Works the years out anew on each call; a loop over payments should build one TermPaymentTest
  // and pass that.
  return payment_in_term(transaction, TermPaymentTest(term));
}

// The id must equal a known one, whereas the name need only contain one of the words: "Library
// fine" matches through "library". A missing id or name is read as empty and matches nothing.
bool is_school_fee_payment_type(std::optional<std::string_view> id, std::optional<std::string_view> name) {
  const std::string_view type_id = id.value_or("");
  for (std::string_view known : {"transport", "uniform-fee", "tuition-fees"}) {
    if (lowered_equals(type_id, known)) return true;
  }
  for (std::string_view word :
       {"tuition", "transport", "uniform", "school fee", "registration", "examination", "hostel", "library"}) {
    if (lowered_contains(name.value_or(""), word)) return true;
  }
  return false;
}

template <MemberReader Transaction>
std::string service_fee_type_of(const Transaction& transaction) {
  const std::string_view id = transaction.text("paymentTypeId").value_or("");
  const std::string_view name = transaction.text("paymentType").value_or("");
  // Transport is tested first, so a payment whose texts name both services is a transport one. The
  // empty result means no service, which counts_toward_term_fees takes as term-fee money.
  if (lowered_equals(id, "transport") || lowered_contains(name, "transport")) return "transport";
  return lowered_equals(id, "uniform-fee") || lowered_contains(name, "uniform") ? "uniform" : "";
}

template <MemberReader Transaction>
bool counts_toward_term_fees(const Transaction& transaction) {
  return service_fee_type_of(transaction).empty();
}

bool is_till_money_type(std::optional<std::string_view> type) {
  // An absent type equals none of these, so it gives false.
  return type == "sale" || type == "refund" || type == "deposit" || type == "withdrawal";
}

template <MemberReader Transaction>
bool names_school_fees(const Transaction& transaction) {
  if (transaction.flag("isSchoolPayment")) return true;
  return is_school_fee_payment_type(transaction.text("paymentTypeId"), transaction.text("paymentType"));
}

template <MemberReader Transaction>
bool is_school_cashier_payment(const Transaction& transaction) {
  return names_school_fees(transaction) && is_till_money_type(transaction.text("type"));
}

template <MemberReader Transaction>
double signed_payment_amount(const Transaction& transaction) {
  // The stored sign is dropped and the type alone sets it: a refund stored as 50 or as -50 gives
  // -50, a sale gives 50 either way.
  const double magnitude = std::fabs(transaction.money("amount"));
  return takes_money_back(transaction) ? -magnitude : magnitude;
}

template <MemberReader Transaction>
std::optional<double> signed_payment_amount(const Transaction& transaction, const ReportingCurrency& school) {
  const std::optional<double> magnitude = payment_magnitude_in(transaction, school);
  // Passed on as none rather than 0, so that the caller can count the payment as left out.
  if (!magnitude) return std::nullopt;
  return takes_money_back(transaction) ? -*magnitude : *magnitude;
}

StudentTermFeeBalance term_balance_from_account(const FeeAccount& account, const AcademicTerm& term,
                                                const StudentLabels& labels, std::int64_t records_without_rate) {
  StudentTermFeeBalance balance;
  balance.term_id = term.id;
  balance.term_label = term.label;
  balance.term_short_label = term.short_label;
  // Every figure to the cent, by the one rounding.
  balance.fees_per_term = round_to_cents(account.term.charges);
  balance.paid_this_term = round_to_cents(account.term.paid);
  balance.remaining_balance = round_to_cents(account.owed);
  balance.arrears = round_to_cents(account.arrears);
  balance.credit = round_to_cents(account.credit);
  // Worked out from the unrounded amounts, so rounding to cents cannot shift the percentage.
  balance.percent_paid = percent_of(account.term.paid, account.term.charges);
  balance.class_name = labels.class_name;
  balance.student_name = labels.student_name;
  balance.student_number = labels.student_number;
  balance.has_class_fees = account.term.charges > 0;
  balance.from_invoices = account.term.from_invoices;
  balance.records_without_rate = records_without_rate;
  return balance;
}

// The templates are defined in this source file, so other sources can link only against the
// instantiations listed here. A new rule needs a line in this list, and a new reader type needs
// its own use of the macro below.
#define OAK_PAYMENT_RULES_FOR(Reader)                                                    \
  template bool invoice_in_term(const TermInvoiceTest&, const Reader&);                   \
  template bool payment_in_term(const Reader&, const AcademicTerm&);                      \
  template bool payment_in_term(const Reader&, const TermPaymentTest&);                   \
  template bool counts_toward_term_fees(const Reader&);                                   \
  template bool names_school_fees(const Reader&);                                         \
  template bool is_school_cashier_payment(const Reader&);                                 \
  template std::string service_fee_type_of(const Reader&);                                \
  template double signed_payment_amount(const Reader&);                                   \
  template std::optional<double> signed_payment_amount(const Reader&, const ReportingCurrency&);

OAK_PAYMENT_RULES_FOR(ValueMembers)
OAK_PAYMENT_RULES_FOR(IndexedMembers)
#undef OAK_PAYMENT_RULES_FOR

}  // namespace oak
