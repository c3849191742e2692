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

using PaymentsByStudent = std::unordered_map<std::string, std::vector<const json::object*>>;

// The school payments grouped by student, in list order, so each balance
// looks only at its own student's payments: the list stays linear in the
// number of students plus payments.
PaymentsByStudent school_payments_by_student(const json::array& transactions) {
  PaymentsByStudent groups;
  for (const auto& transaction : transactions) {
    const json::object* object = transaction.if_object();
    if (object == nullptr) continue;
    const json::value* school = object->if_contains("isSchoolPayment");
    if (school == nullptr || !school->is_bool() || !school->get_bool()) continue;
    if (auto student = id_member(*object, "studentId")) groups[*student].push_back(object);
  }
  return groups;
}

// The organisation's transactions marked as school payments (`true`, the
// only form the balances count), read through the index: the others are
// never parsed. Values in `arena`, dropped with it.
Result<json::array> school_payments_of(const AppState& app, std::string_view org_id,
                                       json::monotonic_resource& arena) {
  constexpr std::string_view kFields[] = {"isSchoolPayment"};
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org_id, kFields));
  std::erase_if(transactions.positions, [&](std::size_t position) {
    const IndexedMember school = transactions.member(position, "isSchoolPayment");
    return school.kind != IndexedMember::Kind::json || school.text != "true";
  });
  return transactions.read->documents(transactions.positions, &arena);
}

}  // namespace

Result<json::array> students_with_balances(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array students, list_org_documents(app, kSchoolStudents, org_id));
  sort_by_last_first_name_asc(students);
  OAK_ASSIGN_OR_RETURN(json::array classes, list_org_documents(app, kSchoolClasses, org_id));
  json::monotonic_resource arena;  // the payments, dropped at once at the end
  OAK_ASSIGN_OR_RETURN(json::array transactions, school_payments_of(app, org_id, arena));
  const auto class_by_id = index_by_id(classes);
  const PaymentsByStudent payments = school_payments_by_student(transactions);
  const std::vector<const json::object*> no_payments;
  const AcademicTerm term = default_term_for_structure("terms", now_millis());
  const ReportingCurrency school = school_money(app, org_id);

  for (auto& value : students) {
    json::object* student = value.if_object();
    if (student == nullptr) continue;
    const json::object* klass = nullptr;
    if (auto class_id = id_member(*student, "classId")) {
      if (auto found = class_by_id.find(*class_id); found != class_by_id.end()) klass = found->second;
    }
    const json::value* own_level = student->if_contains("educationLevel");
    const json::value* class_level = klass != nullptr ? klass->if_contains("educationLevel") : nullptr;
    const json::value* level = own_level != nullptr && own_level->is_string() ? own_level : class_level;
    const std::string normalized = normalize_education_level(level, "primary");

    const std::string student_id = id_member(*student, "_id").value_or("");
    PaymentBalanceRequest request;
    request.fee_per_term = klass != nullptr ? money_member(*klass, "feesPerTerm") : 0;
    auto own = payments.find(student_id);
    request.transactions = own != payments.end() ? &own->second : &no_payments;
    request.student_id = student_id;
    request.term = term;
    request.school = &school;
    request.labels.student_name = student_display_name(*student);
    request.labels.student_number = text_member(*student, "studentNumber");
    request.labels.class_name = klass != nullptr ? text_member(*klass, "name") : std::nullopt;
    if (!request.labels.class_name) request.labels.class_name = text_member(*student, "className");
    const StudentTermFeeBalance balance = term_balance_from_payments(request);

    (*student)["educationLevel"] = normalized;
    (*student)["feeBalance"] = fee_balance_json(balance);
  }
  return students;
}

}  // namespace oak
