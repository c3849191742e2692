/*
 * Pins the rules that place invoices and payments in a term, recognise school fee money and
 * normalise an education level, and the JSON written for a pupil's term balance. Most checks pass
 * a small JSON text through doc into one rule; two tables of such texts run against the fixed
 * first term of 2026. The closing part gives one list of transactions to the payment rules twice,
 * from parsed values and from an index over the raw text, and wants the same answer bit for bit.
 * The tests share constants and helpers but no mutable state of their own.
 */
#include "school/fee_balances/fee_balance.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "json/array_index.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "json/member_readers.hpp"
#include "school/levels/education_level.hpp"
#include "school/lookups/student_names.hpp"

namespace oak {
namespace {

// Term 1 of the three-term year 2026: 2026-01-01 .. 2026-04-30.
AcademicTerm term_one_2026() { return default_term_for_structure("terms", 1768176000000); }

// The text must hold a JSON object: callers pass literals, and the expectation names the one that
// does not parse.
json::object doc(const char* text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed && parsed->is_object()) << text;
  // Copied out, since parsed ends with this call.
  return parsed->get_object();
}

// Only an exact lower-case name is taken as given: a capital or a trailing space sends the answer
// to the fallback in the second argument.
TEST(EducationLevel, NormalisesByteExactly) {
  EXPECT_EQ(normalize_education_level(std::string_view("tertiary"), "high_school"), "tertiary");
  EXPECT_EQ(normalize_education_level(std::string_view("Tertiary"), "high_school"), "high_school");
  EXPECT_EQ(normalize_education_level(std::string_view("Tertiary"), "primary"), "primary");
  EXPECT_EQ(normalize_education_level(std::nullopt, "high_school"), "high_school");
  // The fallback is checked too: neither "college" nor "secondary" is a known level, so the answer
  // is "primary", not the fallback as it was passed.
  EXPECT_EQ(normalize_education_level(std::string_view("college"), "secondary"), "primary");
  EXPECT_EQ(normalize_education_level(std::string_view("high school"), "tertiary"), "tertiary");
  EXPECT_EQ(normalize_education_level(std::string_view("primary "), "tertiary"), "tertiary");
  // The overload for a JSON member treats a value that is not text like a missing one, so the
  // fallback answers.
  const json::value number(3);
  EXPECT_EQ(normalize_education_level(&number, "tertiary"), "tertiary");
}

// A row of both term tables: the stored document as text, which also labels a failure, and whether
// it belongs to Term 1 of 2026.
struct InTermCase {
  const char* document;
  bool expected;
};

// The table's rows run under the suite name Table/InvoiceInTerm, so the plain TEST of the same
// name below does not clash with this fixture.
class InvoiceInTerm : public ::testing::TestWithParam<InTermCase> {};

// A non-empty id settles the matter alone. Without one, a date inside the term is enough: due
// 2026-05-01 but created 2026-04-01 counts, and a due date with month 13 is passed over for the
// creation date. The last day counts up to its end.
TEST_P(InvoiceInTerm, ByIdElseDueDateOrCreation) {
  EXPECT_EQ(invoice_in_term(term_one_2026(), doc(GetParam().document)), GetParam().expected) << GetParam().document;
}

// By its term id when it has one; without one, by the dates it was raised or
// falls due, so a label alone (of any year) never places it.
INSTANTIATE_TEST_SUITE_P(
    Table, InvoiceInTerm,
    ::testing::Values(InTermCase{R"({"termId":"2026-T1"})", true}, InTermCase{R"({"termId":"2025-T1"})", false},
                      // The id decides, whatever the dates say.
                      InTermCase{R"({"termId":"2025-T1","dueDate":"2026-02-01","createdAt":"2026-02-01T00:00:00Z"})",
                                 false},
                      InTermCase{R"({"termId":"other","dueDate":"2026-04-30"})", false},
                      // An empty id is none.
                      InTermCase{R"({"termId":"","dueDate":"2026-04-30"})", true},
                      InTermCase{R"({"termLabel":"Fees for t1 2026"})", false},
                      InTermCase{R"({"termLabel":"Term 1","createdAt":"2025-02-01T00:00:00Z"})", false},
                      InTermCase{R"({"termLabel":"Term 1","createdAt":"2026-02-01T00:00:00Z"})", true},
                      InTermCase{R"({"dueDate":"2026-04-30T23:59:59Z"})", true},
                      InTermCase{R"({"dueDate":"2026-05-01"})", false},
                      InTermCase{R"({"dueDate":"2026-05-01","createdAt":"2026-04-01T00:00:00Z"})", true},
                      InTermCase{R"({"dueDate":"2026-13-01","createdAt":"2026-02-01T00:00:00.000Z"})", true},
                      InTermCase{R"({"dueDate":"2026-13-01T00:00:00"})", false}, InTermCase{R"({})", false}));

// A calendar term named only "Term 1" takes no other year's Term 1.
TEST(InvoiceInTerm, ACalendarTermOfTheSameNameInAnotherYearNeverCounts) {
  // The id has no year in it and the labels are bare, so only an equal id or a date can tell this
  // term from the Term 1 of another year.
  AcademicTerm term{.id = "cal-t1", .label = "Term 1", .short_label = "Term 1"};
  term.start_ms = 1798761600000;  // 2027-01-01
  term.end_ms = 1809129599999;    // 2027-04-30, its last millisecond
  EXPECT_FALSE(invoice_in_term(term, doc(R"({"termLabel":"Term 1","dueDate":"2026-02-01"})")));
  // The id differs from cal-t1, and that alone refuses it; the matching words in the label are not
  // consulted.
  EXPECT_FALSE(invoice_in_term(term, doc(R"({"termId":"2026-T1","termLabel":"Term 1 2026"})")));
  EXPECT_TRUE(invoice_in_term(term, doc(R"({"termId":"cal-t1"})")));
  EXPECT_TRUE(invoice_in_term(term, doc(R"({"termLabel":"Term 1","dueDate":"2027-02-01"})")));
}

// Takes the same row type as the invoices, but the rule under test differs: a payment may be
// placed by its label, an invoice may not.
class PaymentInTerm : public ::testing::TestWithParam<InTermCase> {};

// The order of the evidence is id, then creation time, then label, and each step is reached only
// when the one before has nothing to say. A label must carry the year: "T1 2026" places a payment
// that has no time, while "Term 1 2026" on one taken in February 2025 does not.
TEST_P(PaymentInTerm, ByIdElseCreationElseYearQualifiedLabel) {
  EXPECT_EQ(payment_in_term(doc(GetParam().document), term_one_2026()), GetParam().expected) << GetParam().document;
}

// The id match is wider than equality, as "school-2026-T1" is accepted for 2026-T1. A creation
// time of 1970-01-01 is read as no time at all, which is why that school payment counts here
// instead of falling decades before the term.
INSTANTIATE_TEST_SUITE_P(
    Table, PaymentInTerm,
    ::testing::Values(InTermCase{R"({"schoolTermId":"2026-T1","createdAt":"2025-01-01T00:00:00Z"})", true},
                      // Last year's Term 1 is not this year's, by id or by label.
                      InTermCase{R"({"schoolTermId":"2025-T1","createdAt":"2025-02-01T00:00:00Z"})", false},
                      InTermCase{R"({"schoolTermLabel":"Term 1","createdAt":"2025-02-01T00:00:00Z"})", false},
                      InTermCase{R"({"schoolTermLabel":"t1","createdAt":"2025-02-01T00:00:00Z"})", false},
                      // Without an id, the time it was taken decides; the label only when it has none.
                      InTermCase{R"({"schoolTermLabel":"Term 1 2026","createdAt":"2025-02-01T00:00:00Z"})", false},
                      InTermCase{R"({"schoolTermLabel":"T1 2026"})", true},
                      InTermCase{R"({"schoolTermLabel":"T1 2025"})", false},
                      InTermCase{R"({"schoolTermId":"school-2026-T1","createdAt":"2025-02-01T00:00:00Z"})", true},
                      InTermCase{R"({"schoolTermId":"2025-T1","createdAt":"2026-02-01T00:00:00Z"})", false},
                      InTermCase{R"({"createdAt":"2026-03-01T10:00:00.000Z"})", true},
                      InTermCase{R"({"createdAt":"2026-05-01T00:00:00.000Z","isSchoolPayment":true})", false},
                      // No readable creation time: a school payment counts in every term.
                      InTermCase{R"({"createdAt":"1970-01-01T00:00:00Z","isSchoolPayment":true})", true},
                      InTermCase{R"({"createdAt":"2026-13-01T00:00:00Z","isSchoolPayment":true})", true},
                      InTermCase{R"({"isSchoolPayment":false})", false}));

// Three questions are kept apart here: whether a type is a school fee, whether the money lowers
// the term fee, and whether it is school money at all. Transport money answers no to the second
// and yes to the third.
TEST(PaymentTypes, SchoolFeeTypesAndWhatCountsTowardTheTermFee) {
  EXPECT_TRUE(is_school_fee_payment_type(std::string_view("Tuition-Fees"), std::nullopt));
  EXPECT_TRUE(is_school_fee_payment_type(std::nullopt, std::string_view("Hostel Levy")));
  EXPECT_FALSE(is_school_fee_payment_type(std::nullopt, std::string_view("")));
  EXPECT_FALSE(is_school_fee_payment_type(std::string_view("canteen"), std::string_view("Snacks")));
  EXPECT_FALSE(counts_toward_term_fees(doc(R"({"paymentTypeId":"Transport"})")));
  EXPECT_FALSE(counts_toward_term_fees(doc(R"({"paymentType":"School Uniform"})")));
  EXPECT_TRUE(counts_toward_term_fees(doc(R"({"paymentTypeId":"tuition-fees"})")));
  // Words are matched in any letter case, in text beyond ASCII too.
  EXPECT_EQ(service_fee_type_of(ValueMembers(doc(R"({"paymentTypeId":"UNIFORM-FEE"})"))), "uniform");
  // The service word is found beside a word with accented letters, so lowering the case must not
  // stumble over bytes beyond ASCII.
  EXPECT_EQ(service_fee_type_of(ValueMembers(doc(R"({"paymentType":"TRANSPORT ÉCOLE"})"))), "transport");
  // Part of a longer word is no match: "transports" is not "transport", and the label names no
  // service either, so the result is the empty text that stands for none.
  EXPECT_EQ(service_fee_type_of(ValueMembers(doc(R"({"paymentTypeId":"transports","paymentType":"Déjeuner"})"))), "");
  EXPECT_TRUE(is_school_fee_payment_type(std::nullopt, std::string_view("Frais d'EXAMINATION — été")));
  // The id "Tuition-Fees" was accepted above, but not with more text after it, whereas a label is
  // searched for a telling word, as in the line before.
  EXPECT_FALSE(is_school_fee_payment_type(std::string_view("Tuition-Fees ÉTÉ"), std::string_view("Café")));
  // No isSchoolPayment flag is needed when the payment type itself marks school money; the
  // transaction type must still be one the books post.
  EXPECT_TRUE(is_school_cashier_payment(doc(R"({"paymentTypeId":"Transport","type":"sale"})")));
  EXPECT_TRUE(is_school_cashier_payment(doc(R"({"isSchoolPayment":true,"type":"withdrawal"})")));
  // Of a type the books do not post, or of none: no money.
  EXPECT_FALSE(is_school_cashier_payment(doc(R"({"isSchoolPayment":true,"type":"Sale"})")));
  // The flag alone is not enough without a transaction type.
  EXPECT_FALSE(is_school_cashier_payment(doc(R"({"isSchoolPayment":true})")));
  EXPECT_FALSE(is_school_cashier_payment(doc(R"({"paymentType":"Stationery"})")));
}

// The order of the keys is part of the contract. The class name and student number appear because
// they are set, the term labels appear though untouched, and the unset student name gives no key.
TEST(FeeBalanceJson, KeysInOrderAndAbsentTextsLeftOut) {
  StudentTermFeeBalance balance;
  balance.term_id = "2026-T1";
  balance.class_name = "Form 1A";
  balance.student_number = "ST261234A";
  const json::object out = fee_balance_json(balance);
  std::vector<std::string> keys;
  for (const auto& member : out) keys.emplace_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"termId", "termLabel", "termShortLabel", "feesPerTerm", "paidThisTerm",
                                            "remainingBalance", "arrears", "credit", "percentPaid", "className", "studentNumber",
                                            "hasClassFees", "fromInvoices"}));
  // The kind of number matters to the written text: an amount stays a double even when it is
  // whole, and the percentage stays an integer.
  EXPECT_TRUE(out.at("feesPerTerm").is_double());
  EXPECT_TRUE(out.at("percentPaid").is_int64());
  // Names of blanks alone give no display name, and a last name that is not text is skipped
  // without spoiling the first.
  EXPECT_FALSE(student_display_name(doc(R"({"firstName":"  ","lastName":" "})")));
  EXPECT_EQ(student_display_name(doc(R"({"firstName":"Zoe","lastName":5})")), "Zoe");
}

// Two writers make the same JSON, one straight into a string and one by way of a value. A field
// added to one must be added to the other at the same place, and set in the full balance here so
// that a difference shows.
TEST(FeeBalanceJson, TheTextIsTheValueWritten) {
  StudentTermFeeBalance plain;
  plain.term_id = "2026-T1";
  StudentTermFeeBalance full = plain;
  full.term_label = "Term 1 \"2026\"";
  full.fees_per_term = 600;
  // The sum is 0.30000000000000004 as a double, so a writer that rounds to fewer digits is caught;
  // 1e21 below tests the exponent form.
  full.paid_this_term = 0.1 + 0.2;
  full.remaining_balance = 1e21;
  full.percent_paid = -3;
  full.class_name = "Form\n1A";
  // UTF-8 bytes, then a control character that JSON must escape. A hex escape takes in every hex
  // digit after it, so mind which letter follows one when editing.
  full.student_name = "T\xc3\xa9ndai\x01";
  // Set but empty, unlike the unset number of the plain balance; both writers must treat the two
  // cases alike.
  full.student_number = "";
  full.has_class_fees = true;
  full.from_invoices = true;
  for (const StudentTermFeeBalance& balance : {plain, full}) {
    // Fresh for each balance, because the function adds to the end of what it is given.
    std::string text;
    append_fee_balance_text(text, balance);
    EXPECT_EQ(text, to_compact_json(fee_balance_json(balance)));
  }
}

// The payment rules read a transaction the same whether it is a value or a
// read's index of kPaymentRuleFields: every rule over stored forms of each
// member they read (numbers as integers, doubles and exponents, escaped
// texts, `$oid`, null, missing, wrong kinds, a key given twice), figures
// compared bit for bit.
const char* const kTransactions[] = {
    R"({"isSchoolPayment":true,"studentId":"s1","amount":100,"createdAt":"2026-02-01T10:00:00.000Z"})",
    R"({"isSchoolPayment":true,"studentId":{"$oid":"s1"},"amount":120.25,"currency":"zar","exchangeRateToUsd":0.054})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":1.05E2,"type":"refund","schoolTermId":"2026-T1"})",
    R"({"isSchoolPayment":true,"studentId":"s\u0031","amount":-4e1,"type":"withdr\u0061wal","schoolTermLabel":"Term 1 2026"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":"100","paymentType":"Tuition\u0020fees"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":null,"amountInSchoolCurrency":1850,"schoolCurrency":"zar"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":50,"amountInSchoolCurrency":"9","schoolCurrency":"ZAR"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":50,"currency":"USD","exchangeRateToUsd":"2"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":0.1,"paymentTypeId":"transport","createdAt":"2025-02-01"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":30,"paymentType":"Uniform","createdAt":"2026-05-01T00:00:00Z"})",
    R"({"isSchoolPayment":true,"studentId":"s1","_id":"t9","amount":9007199254740993,"schoolTermLabel":"T1"})",
    R"({"isSchoolPayment":"true","studentId":"s1","amount":10,"paymentTypeId":"tuition-fees"})",
    R"({"isSchoolPayment":1,"studentId":"s1","amount":10,"paymentType":"Registration"})",
    R"({"isSchoolPayment":true,"studentId":"s2","amount":10})",
    R"({"isSchoolPayment":true,"studentId":null,"amount":10})",
    R"({"isSchoolPayment":true,"studentId":7,"amount":10})",
    R"({"isSchoolPayment":true,"amount":1,"amount":2.5,"studentId":"s1","type":"sale","type":"refund"})",
    R"({"isSchoolPayment":true,"studentId":"s1","amount":12.5,"currency":"Z\u0041R","createdAt":"2026-03-0\u0031"})",
    R"({"studentId":"s1","amount":10,"nested":{"amount":99,"type":"refund"},"list":[1,"two",{"a":null}]})",
    R"({})",
};

// The answers of the payment rules for one transaction, with amounts kept as their bits. Comparing
// bits tells 0.0 from -0.0, which compare equal as doubles, and lets a NaN equal itself.
struct RuleResults {
  bool school_payment;
  bool counts;
  bool in_term;
  bool money_back;
  std::uint64_t as_stored;
  std::optional<std::uint64_t> in_school_currency;

  // A template, so both readers go through the very same calls and a difference can only come from
  // the reader.
  template <class Reader>
  static RuleResults of(const Reader& transaction, const AcademicTerm& term, const ReportingCurrency& school) {
    auto bits = [](std::optional<double> amount) {
      // No amount stays empty and so cannot be mistaken for an amount of zero.
      return amount ? std::optional(std::bit_cast<std::uint64_t>(*amount)) : std::nullopt;
    };
    // Filled by position: the first four fields are all bool, so swapping two would still compile.
    // Keep this order in step with the fields.
    return {is_school_cashier_payment(transaction),
            counts_toward_term_fees(transaction),
            payment_in_term(transaction, term),
            takes_money_back(transaction),
            std::bit_cast<std::uint64_t>(signed_payment_amount(transaction)),
            bits(signed_payment_amount(transaction, school))};
  }

  // Takes in a field added later by itself, but one not filled in above would be empty on both
  // sides and compare equal, testing nothing.
  bool operator==(const RuleResults&) const = default;
};

TEST(PaymentRulesOnIndex, GiveWhatTheyGiveOnValues) {
  // Joins the rows into one array; the comma is left out while the text is still the lone opening
  // bracket.
  std::string text = "[";
  for (const char* transaction : kTransactions) text += std::string(text.size() > 1 ? "," : "") + transaction;
  text += "]";
  // Measured before the padding goes in, so the view ends at the closing bracket while the indexer
  // has readable bytes beyond it.
  const std::size_t size = text.size();
  text.append(kArrayIndexPadding, ' ');
  // Made after the append, which may move the buffer. The text must stay unchanged from here on,
  // since the index is read together with this view.
  const std::string_view indexed(text.data(), size);

  const Result<json::value> values = parse_json(indexed);
  ASSERT_TRUE(values && values->is_array());
  // Only the listed members are indexed. A rule that starts to read another one needs it in that
  // list, and a row above that holds it, for this test to notice.
  const std::optional<ArrayIndex> index = index_json_array(indexed, kPaymentRuleFields);
  ASSERT_TRUE(index);
  // Nested objects and the empty one make a wrong count possible, and the loop below relies on row
  // i being element i.
  ASSERT_EQ(index->elements.size(), std::size(kTransactions));

  const AcademicTerm term = term_one_2026();
  // The rows name ZAR in several spellings, USD or no currency, some with a rate of their own, so
  // the conversion meets each of these with the same school.
  const ReportingCurrency school{"ZAR", {{"ZAR", 18.5}, {"USD", 1.0}}};
  std::size_t in_term = 0;
  for (std::size_t i = 0; i < std::size(kTransactions); ++i) {
    const ValueMembers value(values->get_array()[i]);
    const IndexedMembers view(*index, indexed, i);
    const RuleResults on_value = RuleResults::of(value, term, school);
    EXPECT_TRUE(on_value == RuleResults::of(view, term, school)) << kTransactions[i];
    // A bool adds 0 or 1; counting one reader is enough, as the line above holds both to the same
    // answer.
    in_term += on_value.in_term;
  }
  // The table reaches both sides of the rules: some payments count, others not.
  EXPECT_GE(in_term, 5u);
  // With 20 rows the count must stay below 17, so at least four fall outside the term. Without
  // both bounds, rules that gave one answer for everything would pass.
  EXPECT_LT(in_term, std::size(kTransactions) - 3);
}

}  // namespace
}  // namespace oak
