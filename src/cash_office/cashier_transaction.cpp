#include "cash_office/cashier_transaction.hpp"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cash_office/cashier_followups.hpp"
#include "cash_office/till_school_fees.hpp"
#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "money/cents.hpp"
#include "money/exchange_rates.hpp"
#include "store/collection_names.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "money/school_money.hpp"
#include "platform/text.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "json/json_members.hpp"
#include "school/school_term/term_refiling.hpp"

namespace oak {
namespace {

// First and last name, else the user name, else the e-mail's local part, else
// "User": the display name the receipt prints as the cashier.
std::string cashier_name_of(const Caller& caller) {
  const json::object& user = caller.user;
  const std::string joined =
      std::string(text_member(user, "firstName").value_or("")) + " " + std::string(text_member(user, "lastName").value_or(""));
  std::string name(trim_unicode_whitespace(joined));
  if (name.empty()) name = text_member(user, "username").value_or("");
  if (name.empty()) {
    const std::string email(text_member(user, "email").value_or(""));
    name = email.substr(0, email.find('@'));
  }
  return name.empty() ? "User" : name;
}

// The pupil a sale names, as an id; none when it names none. A sale that
// names a pupil names one of the school's, so no money is held for nobody:
// "Student not found" (found_in_school, in the sale's commit).
Result<std::optional<std::string>> named_student_id(const json::object& payload) {
  const json::value* named = payload.if_contains("studentId");
  if (named == nullptr || named->is_null()) return std::optional<std::string>();
  std::optional<std::string> id = id_member(payload, "studentId");
  if (!id) return fail("Student not found");
  return id;
}

// The school's students, read in the sale's commit, when they hold the
// pupil `id`; "Student not found" when they do not (the store's text when
// they cannot be read). A school payment reads the pupil's account from the
// same read.
Result<std::shared_ptr<const CollectionText>> found_in_school(const AppState& app, const Caller& caller,
                                                             std::string_view id) {
  OAK_ASSIGN_OR_RETURN(std::shared_ptr<const CollectionText> students,
                       read_collection_text(app.db_dir(), kSchoolStudents, kStudentAccountFields));
  if (org_document_positions(*students, caller.company_id, id).empty()) return fail("Student not found");
  return students;
}

// The payload's currency code as given; the school's currency when it gives
// none (absent, null or the empty text). The sale never takes another
// currency silently: anything else (a number, a blank) is refused.
Result<std::string> currency_of(const json::object& payload, const ReportingCurrency& school) {
  if (text_member(payload, "currency") == "") return school.code;
  OAK_ASSIGN_OR_RETURN(const std::optional<std::string_view> given, record_currency_code(payload));
  return given ? std::string(*given) : school.code;
}

// A transaction in another currency than the school's keeps what it is worth
// in the school's currency, to the cent: the fee figures and the invoices are
// kept in that currency, and the receipt shows both amounts.
void attach_school_amount(json::object& transaction, const ReportingCurrency& school) {
  if (ascii_upper(text_member(transaction, "currency").value_or("")) == ascii_upper(school.code)) return;
  transaction["schoolCurrency"] = school.code;
  transaction["amountInSchoolCurrency"] = round_to_cents(payment_magnitude_in(transaction, school).value_or(0.0));
}

// The members the program writes on a payment: its term figures, what it
// put into invoices and credit, its worth in the school's currency. A
// caller's values are dropped, so none is stored or printed on a receipt.
constexpr std::string_view kProgramPaymentMembers[] = {
    "schoolTermId",  "schoolTermLabel", "termFeesTotal", "termFeesPaid",   "termFeesRemaining",
    "feeOwedBefore", "termArrearsBefore", "termArrears", "invoiceApplied", "feeCredit", "feeCreditAfter",
    "paidAmount",    "schoolCurrency",  "amountInSchoolCurrency", kFirstFiledTermKey};

bool is_positive_number(const json::value* amount) {
  return number_value(amount).value_or(0) > 0;
}

// A till record is money taken in (a sale, a deposit) or paid out (a refund,
// a withdrawal): of any other type the ledger posts nothing while a pupil's
// balance would count it, so it is refused.
bool is_till_type(const json::object& payload) { return is_till_money_type(text_member(payload, "type")); }

}  // namespace

Result<json::object> create_cashier_transaction(const AppState& app, const Caller& caller, const json::value& payload) {
  if (!payload.is_object()) return fail("Invalid transaction payload");
  const json::value* amount = payload.get_object().if_contains("amount");
  if (!is_positive_number(amount)) return fail("Amount must be a number greater than 0");
  OAK_ASSIGN_OR_RETURN(const double kept_amount, money_to_store("Amount", amount->to_number<double>()));
  if (!is_till_type(payload.get_object())) return fail("type must be one of sale, refund, deposit, withdrawal");
  OAK_ASSIGN_OR_RETURN(const std::optional<std::string> student_id, named_student_id(payload.get_object()));
  const SchoolRates rates = school_rates(app, caller.company_id);
  OAK_TRY(rates.read);  // the school's codes and rates, or the store's text
  const ReportingCurrency school{rates.currency, rates.rates};
  OAK_ASSIGN_OR_RETURN(const std::string currency, currency_of(payload.get_object(), school));
  // A rate of 1 in place of a missing one would count a rand as a dollar; the
  // school's own currency needs one too, as the payment is credited in it.
  OAK_TRY(check_money_rates(rates, currency, std::nullopt));
  const std::optional<double> rate = usable_usd_rate(school.rates, currency);
  json::object transaction = payload.get_object();
  transaction.stable_erase("_id");  // the other keys keep their order
  transaction["amount"] = kept_amount;
  for (std::string_view member : kProgramPaymentMembers) transaction.stable_erase(member);
  transaction["orgId"] = caller.company_id;
  transaction["cashierId"] = caller.user_id;
  transaction["cashierName"] = cashier_name_of(caller);
  transaction["createdAt"] = now_iso_string();

  transaction["currency"] = currency;
  transaction["exchangeRateToUsd"] = *rate;
  transaction["rateAsOf"] = now_iso_string();

  const bool school_payment = is_school_cashier_payment(transaction);
  if (school_payment) {
    transaction["isSchoolPayment"] = true;
    attach_school_amount(transaction, school);
  }
  // A school payment settles the pupil's fees from the read of the till's
  // payments its insert holds: the school's payments are read once.
  std::shared_ptr<const CollectionText> students;
  const InsertCheck settle = [&](const CollectionText& till_payments, json::object& document) -> Status {
    // Its figures are stored before the `_id` the insert gave it, as ever;
    // the invoices it pays name it by that id.
    OAK_TRY(settle_school_payment(app, caller.company_id, {.students = students.get(), .till_payments = &till_payments},
                                  document));
    json::value id = document["_id"];
    document.stable_erase("_id");
    document["_id"] = std::move(id);
    return {};
  };
  const std::span<const std::string_view> read_fields =
      school_payment ? std::span<const std::string_view>(kOwnedRecordFields) : std::span<const std::string_view>();

  // The sale, its posting, its payment mirror, the fees it settles and its
  // audit entry are committed together.
  json::object stored;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    if (student_id) {
      OAK_ASSIGN_OR_RETURN(students, found_in_school(app, caller, *student_id));
    }
    OAK_ASSIGN_OR_RETURN(stored, insert_org_document(app, kCashierTransactions, caller.company_id, transaction,
                                                     read_fields, school_payment ? settle : InsertCheck()));
    OAK_TRY(after_cashier_transaction_stored(app, caller, stored));
    return {};
  }));
  return stored;
}

}  // namespace oak
