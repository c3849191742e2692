/*
 * Builds the list of an organisation's students, each with a normalised education level and a fee
 * balance for one term. Students and classes are read as JSON values, while the transactions are
 * scanned once as indexed text to fill a map from student id to paid sum. The student loop then
 * joins each student with its class and its sum, so no transaction is read again per student. The
 * map's keys are views into the id vector, which must stay alive and unchanged while the map is
 * used.
 */
#include "school/service/students_with_balances.hpp"

#include <unordered_map>
#include <vector>

#include "lists/orderings.hpp"
#include "school/service/education_level.hpp"
#include "school/service/fee_balance.hpp"
#include "school/service/org_lookup.hpp"
#include "school/service/student_names.hpp"
#include "core/ids.hpp"
#include "money/school_money.hpp"
#include "store_util/org_document_texts.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

// Each student's paid sum for `term`, by student id, from one pass over the
// organisation's transactions in list order: every sum adds its student's
// payments in the order term_balance_from_payments() adds them, and the pass
// reads the transactions in the order they lie in memory. The payment rules
// run on the index of the members they read: no transaction is made a value.
using PaidSums = std::unordered_map<std::string_view, double>;

// The returned map points into `student_ids` but not into `transactions`, which is released when
// this returns.
Result<PaidSums> paid_sums_by_student(const AppState& app, std::string_view org_id,
                                      const std::vector<std::string>& student_ids, const AcademicTerm& term,
                                      const ReportingCurrency& school) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org_id, kPaymentRuleFields));
  PaidSums sums;
  sums.reserve(student_ids.size());
  // Seeding zero for each id gives students without payments an entry, which paid.at() below
  // relies on. A repeated id keeps one entry, so both of its students show the same sum.
  for (const std::string& id : student_ids) sums.emplace(id, 0.0);
  for_each_document(transactions.documents(), [&](const IndexedMembers& transaction) {
    // A plain text id is looked up where it lies in the text, without a copy.
    const IndexedMember stored = transaction.member("studentId");
    // Holds the id in text form when it is stored as another kind. The optional owns that text, so
    // the view made from it for the lookup stays valid.
    const std::optional<std::string> other_form =
        stored.kind == IndexedMember::Kind::text ? std::nullopt : transaction.id("studentId");
    if (stored.kind != IndexedMember::Kind::text && !other_form) return;
    const auto found = sums.find(other_form ? std::string_view(*other_form) : stored.text);
    if (found == sums.end()) return;
    if (auto amount = term_payment_amount(transaction, {found->first, term, std::nullopt, &school})) {
      found->second += *amount;
    }
  });
  return sums;
}

}  // namespace

Result<json::array> students_with_balances(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array students, list_org_documents(app, kSchoolStudents, org_id));
  // Sort before the ids are collected: the loop below pairs students[i] with student_ids[i].
  sort_by_last_first_name_asc(students);
  OAK_ASSIGN_OR_RETURN(json::array classes, list_org_documents(app, kSchoolClasses, org_id));
  const auto class_by_id = index_by_id(classes);
  const AcademicTerm term = default_term_for_structure("terms", now_millis());
  const ReportingCurrency school = school_money(app, org_id);
  std::vector<std::string> student_ids;
  student_ids.reserve(students.size());
  // A student without an id adds an empty string instead of being skipped, which keeps the two
  // lists in step.
  for (const auto& student : students) student_ids.push_back(id_member(student, "_id").value_or(""));
  OAK_ASSIGN_OR_RETURN(const PaidSums paid, paid_sums_by_student(app, org_id, student_ids, term, school));

  for (std::size_t i = 0; i < students.size(); ++i) {
    json::object* student = students[i].if_object();
    if (student == nullptr) continue;
    const json::object* klass = nullptr;
    if (auto class_id = id_member(*student, "classId")) {
      if (auto found = class_by_id.find(*class_id); found != class_by_id.end()) klass = found->second;
    }
    const json::value* own_level = student->if_contains("educationLevel");
    const json::value* class_level = klass != nullptr ? klass->if_contains("educationLevel") : nullptr;
    // The student's own level wins only when it is text. A stored number or null falls back to the
    // class's level, and without a class the normaliser gets a null pointer.
    const json::value* level = own_level != nullptr && own_level->is_string() ? own_level : class_level;
    // Worked out before the write to "educationLevel" below, since `level` may point at the very
    // value that write replaces.
    const std::string normalized = normalize_education_level(level, "primary");

    const std::string& student_id = student_ids[i];
    PaymentBalanceRequest request;
    // Without a matching class the term fee is 0.
    request.fee_per_term = klass != nullptr ? money_member(*klass, "feesPerTerm") : 0;
    request.student_id = student_id;
    request.labels.student_name = student_display_name(*student);
    request.labels.student_number = text_member(*student, "studentNumber");
    request.labels.class_name = klass != nullptr ? text_member(*klass, "name") : std::nullopt;
    // The student's own className stands in when the class is not found or has no text name.
    if (!request.labels.class_name) request.labels.class_name = text_member(*student, "className");
    const StudentTermFeeBalance balance = term_balance_from_paid_sum(request, term, paid.at(student_id));

    (*student)["educationLevel"] = normalized;
    (*student)["feeBalance"] = fee_balance_json(balance, student->storage());
  }
  return students;
}

}  // namespace oak
