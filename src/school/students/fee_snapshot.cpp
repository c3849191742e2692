/*
 * Works out one student's fee position for the current term and offers it as a full snapshot, a
 * receipt extract or the bare balance. build_fee_snapshot() tries the fee invoices first and turns
 * to the school payments only when these give no balance. The other two functions call it and pick
 * out members by key, so the keys written by snapshot_json() must match the ones they read.
 */
#include "school/students/fee_snapshot.hpp"

#include <vector>

#include "json/json_members.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/students/fee_balance.hpp"
#include "school/students/org_lookup.hpp"
#include "school/students/school_settings.hpp"
#include "school/students/student_names.hpp"
#include "core/ids.hpp"
#include "money/school_money.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

// The flat members serve receipt_fee_info(), and the nested "balance" serves
// student_term_fee_balance().
json::object snapshot_json(const StudentTermFeeBalance& balance) {
  json::object out;
  out["schoolTermId"] = balance.term_id;
  out["schoolTermLabel"] = balance.term_label;
  out["termFeesTotal"] = balance.fees_per_term;
  out["termFeesPaid"] = balance.paid_this_term;
  out["termFeesRemaining"] = balance.remaining_balance;
  out["fromInvoices"] = balance.from_invoices;
  out["balance"] = fee_balance_json(balance);
  return out;
}

}  // namespace

// An unknown student is a success holding none, which lets each caller choose its own answer.
// `additional_payment` counts on both paths, but `exclude_transaction_id` only when payments are
// used.
Result<std::optional<json::object>> build_fee_snapshot(const AppState& app, std::string_view org_id,
                                                       std::string_view student_id, double additional_payment,
                                                       std::optional<std::string_view> exclude_transaction_id) {
  const std::optional<json::object> student = find_org_document(app, kSchoolStudents, org_id, student_id);
  if (!student) return std::optional<json::object>();

  OAK_ASSIGN_OR_RETURN(const AcademicTerm term, school_term_at(app, org_id, now_millis()));

  StudentLabels labels;
  labels.class_name = text_member(*student, "className");
  double fee_per_term = 0;
  if (auto class_id = id_member(*student, "classId")) {
    if (auto klass = find_org_document(app, kSchoolClasses, org_id, *class_id)) {
      fee_per_term = money_member(*klass, "feesPerTerm");
      // The class's current name replaces the className kept on the student, which remains for a
      // missing class or one without a text name.
      if (auto name = text_member(*klass, "name")) labels.class_name = std::move(name);
    }
  }
  labels.student_name = student_display_name(*student);
  labels.student_number = text_member(*student, "studentNumber");

  auto invoices = list_org_documents(app, kSchoolFeeInvoices, org_id);
  const json::array no_invoices;
  // A failed invoice read is treated as an empty list here, which leads on to the payments. The
  // class fee is not passed, so it plays no part in an invoice balance.
  if (auto balance = term_balance_from_invoices(invoices ? *invoices : no_invoices, student_id, term,
                                                additional_payment, labels)) {
    return std::optional<json::object>(snapshot_json(*balance));
  }

  OAK_ASSIGN_OR_RETURN(json::array transactions, list_org_documents(app, kCashierTransactions, org_id));
  // Points into `transactions`, which must stay unchanged until the balance is computed.
  std::vector<const json::object*> school_payments;
  for (const auto& transaction : transactions) {
    const json::object* object = transaction.if_object();
    if (object == nullptr) continue;
    const json::value* school = object->if_contains("isSchoolPayment");
    // Only a JSON true counts; the text "true" or the number 1 is passed over.
    if (school != nullptr && school->is_bool() && school->get_bool()) school_payments.push_back(object);
  }
  PaymentBalanceRequest request;
  request.fee_per_term = fee_per_term;
  request.transactions = &school_payments;
  request.student_id = student_id;
  request.term = term;
  request.additional_payment = additional_payment;
  request.exclude_transaction_id = exclude_transaction_id;
  request.labels = std::move(labels);
  const ReportingCurrency school = school_money(app, org_id);
  // The request holds the address of this local, so it must be used before the function returns.
  request.school = &school;
  return std::optional<json::object>(snapshot_json(term_balance_from_payments(request)));
}

Result<json::value> receipt_fee_info(const AppState& app, std::string_view org_id, std::string_view student_id) {
  OAK_ASSIGN_OR_RETURN(auto snapshot, build_fee_snapshot(app, org_id, student_id, 0, std::nullopt));
  if (!snapshot) return json::value(nullptr);
  const json::value& total = snapshot->at("termFeesTotal");
  // Gives null when no fee is charged: a total of 0 with 50 paid still yields null. The negated
  // test also catches a total that is not a number.
  if (!(number_value(&total).value_or(0) > 0)) return json::value(nullptr);
  json::object info;
  for (std::string_view key :
       {"schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid", "termFeesRemaining"}) {
    info[key] = snapshot->at(key);
  }
  return json::value(std::move(info));
}

Result<json::object> student_term_fee_balance(const AppState& app, std::string_view org_id, std::string_view student_id,
                                              double additional_payment) {
  OAK_ASSIGN_OR_RETURN(auto snapshot, build_fee_snapshot(app, org_id, student_id, additional_payment, std::nullopt));
  if (!snapshot) return fail("Student not found");
  // Moves the nested object out, which is fine because the snapshot is local and is not read
  // again.
  return std::move(snapshot->at("balance").as_object());
}

}  // namespace oak
