#include "school/fee_balances/fee_snapshot.hpp"

#include <vector>

#include "json/json_members.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/settings/school_settings.hpp"
#include "school/lookups/student_names.hpp"
#include "core/clock.hpp"
#include "money/left_out.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

json::object snapshot_json(const StudentTermFeeBalance& balance) {
  json::object out;
  out["schoolTermId"] = balance.term_id;
  out["schoolTermLabel"] = balance.term_label;
  out["termFeesTotal"] = balance.fees_per_term;
  out["termFeesPaid"] = balance.paid_this_term;
  out["termFeesRemaining"] = balance.remaining_balance;
  out["fromInvoices"] = balance.from_invoices;
  out["balance"] = fee_balance_json(balance);
  note_records_without_rate(out, balance.records_without_rate);
  return out;
}

}  // namespace

Result<std::optional<json::object>> build_fee_snapshot_in_term(const AppState& app, std::string_view org_id,
                                                               std::string_view student_id, double additional_payment,
                                                               std::optional<std::string_view> exclude_transaction_id,
                                                               const AcademicTerm& term) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> student,
                       read_org_document(app, kSchoolStudents, org_id, student_id));
  if (!student) return std::optional<json::object>();

  StudentLabels labels;
  labels.class_name = text_member(*student, "className");
  double fee_per_term = 0;
  if (auto class_id = id_member(*student, "classId")) {
    OAK_ASSIGN_OR_RETURN(const std::optional<json::object> klass,
                         read_org_document(app, kSchoolClasses, org_id, *class_id));
    if (klass) {
      fee_per_term = money_member(*klass, "feesPerTerm");
      if (auto name = text_member(*klass, "name")) labels.class_name = std::move(name);
    }
  }
  labels.student_name = student_display_name(*student);
  labels.student_number = text_member(*student, "studentNumber");

  OAK_ASSIGN_OR_RETURN(const json::array invoices, list_org_documents(app, kSchoolFeeInvoices, org_id));
  OAK_ASSIGN_OR_RETURN(const json::array transactions, list_org_documents(app, kCashierTransactions, org_id));
  std::vector<const json::object*> school_payments;
  double credits = 0;
  for (const auto& transaction : transactions) {
    const json::object* object = transaction.if_object();
    if (object == nullptr) continue;
    const json::value* school = object->if_contains("isSchoolPayment");
    if (school == nullptr || !school->is_bool() || !school->get_bool()) continue;
    school_payments.push_back(object);
    if (id_member(*object, "studentId") == student_id) credits += fee_credit_of(ValueMembers(*object));
  }

  std::optional<StudentTermFeeBalance> balance =
      term_balance_from_invoices(invoices, student_id, term, additional_payment, labels);
  if (!balance) {
    PaymentBalanceRequest request;
    request.fee_per_term = fee_per_term;
    request.transactions = &school_payments;
    request.student_id = student_id;
    request.term = term;
    request.additional_payment = additional_payment;
    request.exclude_transaction_id = exclude_transaction_id;
    request.labels = std::move(labels);
    OAK_ASSIGN_OR_RETURN(const ReportingCurrency school, school_money(app, org_id));
    request.school = &school;
    balance = term_balance_from_payments(request);
  }
  balance->credit = credit_from_sum(credits);
  return std::optional<json::object>(snapshot_json(*balance));
}

Result<std::optional<json::object>> build_fee_snapshot(const AppState& app, std::string_view org_id,
                                                       std::string_view student_id, double additional_payment,
                                                       std::optional<std::string_view> exclude_transaction_id) {
  OAK_ASSIGN_OR_RETURN(const AcademicTerm term, school_term_at(app, org_id, now_millis()));
  return build_fee_snapshot_in_term(app, org_id, student_id, additional_payment, exclude_transaction_id, term);
}

Result<json::value> receipt_fee_info(const AppState& app, std::string_view org_id, std::string_view student_id) {
  OAK_ASSIGN_OR_RETURN(auto snapshot, build_fee_snapshot(app, org_id, student_id, 0, std::nullopt));
  if (!snapshot) return json::value(nullptr);
  const json::value& total = snapshot->at("termFeesTotal");
  if (!(number_value(&total).value_or(0) > 0)) return json::value(nullptr);
  json::object info;
  for (std::string_view key :
       {"schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid", "termFeesRemaining"}) {
    info[key] = snapshot->at(key);
  }
  if (const json::value* left_out = snapshot->if_contains(kRecordsWithoutRateKey)) info[kRecordsWithoutRateKey] = *left_out;
  return json::value(std::move(info));
}

Result<json::object> student_term_fee_balance(const AppState& app, std::string_view org_id, std::string_view student_id,
                                              double additional_payment) {
  OAK_ASSIGN_OR_RETURN(auto snapshot, build_fee_snapshot(app, org_id, student_id, additional_payment, std::nullopt));
  if (!snapshot) return fail("Student not found");
  return std::move(snapshot->at("balance").as_object());
}

}  // namespace oak
