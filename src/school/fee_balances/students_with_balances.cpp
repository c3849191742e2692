#include "school/fee_balances/students_with_balances.hpp"

#include "money/cents.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lists/orderings.hpp"
#include "money/cents.hpp"
#include "school/levels/education_level.hpp"
#include "school/fee_balances/deleted_pupils_money.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/settings/school_settings.hpp"
#include "school/lookups/student_names.hpp"
#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "json/member_splice.hpp"
#include "money/left_out.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"
#include "store/kept_figures.hpp"

namespace oak {
namespace {

// About what the two members add to a student's text, to size the answer once.
constexpr std::size_t kBalanceTextSize = 360;

// Every member of a student the list reads: the account's (its names, the
// order's, among them) and the two it sets.
constexpr auto kStudentFields = [] {
  std::array<std::string_view, std::size(kStudentAccountFields) + 2> fields{};
  std::copy(std::begin(kStudentAccountFields), std::end(kStudentAccountFields), fields.begin());
  fields[std::size(kStudentAccountFields)] = "educationLevel";
  fields[std::size(kStudentAccountFields) + 1] = "feeBalance";
  return fields;
}();

// The student's level: its own when it is a text, else its class's.
std::string education_level_of(const IndexedMembers& student, const json::object* klass) {
  if (const std::optional<std::string_view> own = student.text("educationLevel")) {
    return normalize_education_level(own, "primary");
  }
  return normalize_education_level(klass != nullptr ? klass->if_contains("educationLevel") : nullptr, "primary");
}

const json::object* class_of(const IndexedMembers& student, const FeeBook& book) {
  const std::optional<std::string> class_id = student.id("classId");
  if (!class_id) return nullptr;
  const auto found = book.class_by_id.find(*class_id);
  return found != book.class_by_id.end() ? found->second : nullptr;
}

// Each student's balance by its id.
std::unordered_map<std::string, StudentTermFeeBalance> balances_by_student(const FeeBook& book) {
  std::unordered_map<std::string, StudentTermFeeBalance> balances;
  for (const IndexedMembers& student : book.students) {
    balances.emplace(student_id_of(student).value_or(""), pupil_balance(book, student).balance);
  }
  return balances;
}

// The row of a deleted pupil the school holds money for: named as the till
// records name it (first word, then the rest), marked `deleted`.
json::object deleted_pupil_row(std::string_view org_id, const DeletedPupilMoney& pupil) {
  const std::size_t space = pupil.student_name.find(' ');
  const std::string first = pupil.student_name.substr(0, space);
  const std::string last = space == std::string::npos ? std::string() : pupil.student_name.substr(space + 1);
  return {{"_id", pupil.student_id},   {"orgId", org_id},
          {"firstName", first},         {"lastName", last},
          {"studentName", pupil.student_name}, {"deleted", true},
          {"educationLevel", "primary"}, {"feeBalance", fee_balance_json(pupil.balance)}};
}

// The list as read from the store now.
Result<JsonTextArray> worked_students_with_balances(const AppState& app, std::string_view org_id) {
  // The students are ordered on their indexed names and answered as their
  // stored text with the two members set: none is made a value.
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts students,
                       list_org_document_texts(app, kSchoolStudents, org_id, kStudentFields));
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_fee_book(app, org_id, students));
  students.sort(kLastFirstNameAsc);
  const std::unordered_map<std::string, StudentTermFeeBalance> balances = balances_by_student(book);
  const CollectionText& read = *students.read;

  // One text for the whole answer; the elements are views of it, taken once
  // it is complete (it may move while it grows).
  auto answer = std::make_shared<std::string>();
  std::size_t stored_size = 0;
  for (std::size_t position : students.positions) stored_size += read.document_text(position).size();
  answer->reserve(stored_size + students.positions.size() * kBalanceTextSize);
  std::vector<std::size_t> ends;
  ends.reserve(students.positions.size());
  std::string level_text, balance_text;
  for (std::size_t i = 0; i < students.positions.size(); ++i) {
    const std::string_view stored = read.document_text(students.positions[i]);
    const IndexedMembers student(read.index(), read.text(), students.positions[i]);
    const auto balance = student.is_object() ? balances.find(student.id("_id").value_or("")) : balances.end();
    if (balance == balances.end()) {
      answer->append(stored);
      ends.push_back(answer->size());
      continue;
    }
    level_text.clear();
    append_json_string(level_text, education_level_of(student, class_of(student, book)));
    balance_text.clear();
    append_fee_balance_text(balance_text, balance->second);
    const MemberToSet members[] = {{"educationLevel", student.member("educationLevel"), level_text},
                                   {"feeBalance", student.member("feeBalance"), balance_text}};
    append_with_members_set(*answer, stored, members);
    ends.push_back(answer->size());
  }
  // Money held for a pupil no longer listed stays in sight, after the pupils.
  for (const DeletedPupilMoney& pupil : money_of_deleted_pupils(book)) {
    answer->append(to_compact_json(deleted_pupil_row(org_id, pupil)));
    ends.push_back(answer->size());
  }

  return json_text_array_of(std::move(answer), ends);
}

}  // namespace

Result<JsonTextArray> students_with_balances(const AppState& app, std::string_view org_id) {
  return kept_figure<JsonTextArray>(
      app.db_dir(), "students with balances\n" + std::string(org_id), now_millis(),
      [](const JsonTextArray& list) { return list.text_size() + list.elements.size() * sizeof(std::string_view); },
      [&] { return worked_students_with_balances(app, org_id); });
}

Result<SchoolFeeTotals> school_fee_totals(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_fee_book(app, org_id));
  return school_fee_totals(book);
}

SchoolFeeTotals school_fee_totals(const FeeBook& book) {
  SchoolFeeTotals totals;
  std::unordered_set<std::string> listed;
  for (const IndexedMembers& student : book.students) {
    listed.insert(student_id_of(student).value_or(""));
    totals.outstanding += pupil_balance(book, student).account.owed;
  }
  // The invoices of no student the school lists are owed all the same.
  for (const IndexedMembers& invoice : book.invoices) {
    if (invoice.text("status") == std::optional<std::string_view>("cancelled")) continue;
    const std::optional<std::string> owner = invoice.id("studentId");
    if (owner && listed.contains(*owner)) continue;
    totals.outstanding += std::max(invoice.money("amount") - invoice.money("paidAmount"), 0.0);
  }
  // Collected as the dashboard counts it: every school payment of the term.
  RecordsWithoutRate without_rate;
  for (const PaymentFacts& payment : book.school_payment_facts) {
    if (payment.in_current_term) totals.collected += without_rate.amount(payment.amount);
  }
  totals.records_without_rate = without_rate.count();
  // The sums of many figures, to the cent by the one rounding.
  totals.outstanding = round_to_cents(totals.outstanding);
  totals.collected = round_to_cents(totals.collected);
  return totals;
}

}  // namespace oak
