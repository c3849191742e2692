#include "school/dashboard/dashboard_stats.hpp"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/levels/education_level.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/settings/school_settings.hpp"
#include "money/cents.hpp"
#include "money/left_out.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The organisation's documents with only the fields the figures look at,
// read through the index without parsing the rest of each document. A file
// that cannot be read fails the figures with the store's text.
Result<json::array> fields_of(const AppState& app, std::string_view collection, std::string_view org_id,
                              std::initializer_list<std::string_view> fields, json::monotonic_resource& arena) {
  return list_org_document_fields(app, collection, org_id, std::span(fields.begin(), fields.size()), &arena);
}

bool has_text(const json::value& document, std::string_view key) { return text_member(document, key).has_value(); }

bool text_begins_with_date(std::optional<std::string_view> text, std::string_view date) {
  return text && text->size() >= 10 && text->substr(0, 10) == date;
}

bool text_begins_with_date(const json::value* value, std::string_view date) {
  if (value == nullptr || !value->is_string()) return false;
  return text_begins_with_date(std::string_view(value->get_string()), date);
}

bool begins_with_date(const json::value& document, std::string_view key, std::string_view date) {
  const json::object* object = document.if_object();
  return object != nullptr && text_begins_with_date(object->if_contains(key), date);
}

std::int64_t count_status(const json::array& documents, std::initializer_list<std::string_view> statuses) {
  std::int64_t count = 0;
  for (const auto& document : documents) {
    if (!has_text(document, "status")) continue;
    const std::string_view status = text_member(document, "status").value_or("");
    for (std::string_view wanted : statuses) {
      if (status == wanted) {
        ++count;
        break;
      }
    }
  }
  return count;
}

bool is_active_student(const json::value& student) {
  const json::object* object = student.if_object();
  const json::value* status = object != nullptr ? object->if_contains("status") : nullptr;
  return status == nullptr || !status->is_string() || status->get_string() == "active";
}

struct MonthBucket {
  std::string key;  // "YYYY-MM"
  const char* name;
};

std::array<MonthBucket, 6> month_buckets(const CalendarDate& today) {
  std::array<MonthBucket, 6> buckets;
  for (int i = 0; i < 6; ++i) {
    std::int64_t year = today.year;
    std::int64_t month = today.month - (5 - i);
    if (month <= 0) {
      month += 12;
      year -= 1;
    }
    std::string key = std::to_string(year);
    if (key.size() < 4) key.insert(0, 4 - key.size(), '0');
    key += month < 10 ? "-0" : "-";
    key += std::to_string(month);
    buckets[i] = {std::move(key), kMonthNames[month - 1]};
  }
  return buckets;
}

// The month key of a `createdAt` text, when it has one.
std::optional<std::string_view> month_of(const json::value& document) {
  if (!has_text(document, "createdAt")) return std::nullopt;
  std::string_view text = text_member(document, "createdAt").value_or("");
  if (text.size() < 7) return std::nullopt;
  return text.substr(0, 7);
}

// The organisation's cash-office transactions that are school payments, in
// list order, read through the index of the members the payment rules read:
// none is made a value.
std::vector<IndexedMembers> school_payments_of(const OrgDocumentTexts& transactions) {
  std::vector<IndexedMembers> payments;
  for_each_document(transactions.documents(), [&](IndexedMembers transaction) {
    if (is_school_cashier_payment(transaction)) payments.push_back(std::move(transaction));
  });
  return payments;
}

}  // namespace

Result<json::object> dashboard_stats(const AppState& app, std::string_view org_id, std::int64_t now_ms) {
  const std::string today = utc_date_text(now_ms);
  // Whole documents only for the classes, looked up by id. The payments are
  // read through the index of the members the payment rules read, the other
  // collections as objects of only the fields the figures use, and a
  // collection only counted for its count.
  // The fields read live in one arena, dropped at once at the end.
  json::monotonic_resource arena;
  OAK_ASSIGN_OR_RETURN(const json::array students,
                       fields_of(app, kSchoolStudents, org_id, {"status", "educationLevel", "classId", "createdAt"}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array classes, list_org_documents(app, kSchoolClasses, org_id));
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org_id, kPaymentRuleFields));
  OAK_ASSIGN_OR_RETURN(const json::array attendance, fields_of(app, kSchoolAttendance, org_id, {"date", "status"}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array admissions, fields_of(app, kSchoolAdmissions, org_id, {"status"}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array discipline, fields_of(app, kSchoolDiscipline, org_id, {"status"}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array health, fields_of(app, kSchoolHealth, org_id, {}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array security, fields_of(app, kSchoolSecurity, org_id, {"eventAt"}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array users, fields_of(app, kUsers, org_id, {}, arena));
  OAK_ASSIGN_OR_RETURN(const json::array assets, fields_of(app, kAssets, org_id, {}, arena));

  const std::vector<IndexedMembers> school_payments = school_payments_of(transactions);

  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, org_id));
  const std::vector<std::string> levels = normalize_enabled_levels(settings.if_contains("enabledLevels"));

  std::int64_t active = 0;
  const auto class_by_id = index_by_id(classes);
  std::vector<std::string> active_levels;
  for (const auto& student : students) {
    if (!is_active_student(student)) continue;
    ++active;
    const json::object* object = student.if_object();
    const json::value* level = nullptr;
    if (object != nullptr) {
      const json::value* own = object->if_contains("educationLevel");
      if (own != nullptr && own->is_string()) {
        level = own;
      } else if (auto class_id = id_member(*object, "classId")) {
        if (auto found = class_by_id.find(*class_id); found != class_by_id.end()) {
          level = found->second->if_contains("educationLevel");
        }
      }
    }
    active_levels.push_back(normalize_education_level(level, "primary"));
  }

  // Refunds and withdrawals take money back, so they lower the collected sums.
  // The school's own term, the one the fee figures and the till file under.
  const AcademicTerm term = current_academic_term(&settings, now_ms);
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency school, school_money(app, org_id));
  const auto buckets = month_buckets(civil_from_days(day_number_of(now_ms)));
  // One pass over the payments: each is converted once and added, in list
  // order as always, to the term's, today's and its month's sums. One no
  // usable rate converts is left out of each and counted once.
  double fees_this_term = 0, fees_today = 0;
  std::array<double, 6> collected{};
  RecordsWithoutRate without_rate;
  for (const IndexedMembers& payment : school_payments) {
    const std::optional<double> converted = signed_payment_amount(payment, school);
    const double amount = converted.value_or(0.0);
    bool counted = payment_in_term(payment, term);
    if (counted) fees_this_term += amount;
    const std::optional<std::string_view> created = payment.text("createdAt");
    if (text_begins_with_date(created, today)) {
      fees_today += amount;
      counted = true;
    }
    if (created && created->size() >= 7) {
      for (std::size_t b = 0; b < buckets.size(); ++b) {
        if (created->substr(0, 7) != buckets[b].key) continue;
        collected[b] += amount;
        counted = true;
      }
    }
    if (counted && !converted) without_rate.leave_out();
  }

  std::int64_t attendance_today = 0, present = 0, absent = 0, late = 0;
  for (const auto& mark : attendance) {
    if (!has_text(mark, "date") || text_member(mark, "date").value_or("") != today) continue;
    ++attendance_today;
    const std::string_view status = text_member(mark, "status").value_or("");
    present += status == "present";
    absent += status == "absent";
    late += status == "late";
  }
  std::int64_t security_today = 0;
  for (const auto& event : security) security_today += begins_with_date(event, "eventAt", today);

  json::array by_level;
  for (const auto& level : levels) {
    std::int64_t level_students = 0, level_classes = 0;
    for (const auto& student_level : active_levels) level_students += student_level == level;
    for (const auto& klass : classes) {
      const json::object* object = klass.if_object();
      const json::value* class_level = object != nullptr ? object->if_contains("educationLevel") : nullptr;
      level_classes += normalize_education_level(class_level, "primary") == level;
    }
    by_level.emplace_back(json::object{{"level", level}, {"students", level_students}, {"classes", level_classes}});
  }

  json::array enrollment_trend, fee_trend;
  std::vector<std::string_view> student_months;
  for (const auto& student : students) {
    if (auto month = month_of(student)) student_months.push_back(*month);
  }
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    const MonthBucket& bucket = buckets[b];
    std::int64_t enrolled = 0;
    for (std::string_view month : student_months) enrolled += month <= bucket.key;
    enrollment_trend.emplace_back(
        json::object{{"month", bucket.name}, {"monthKey", bucket.key}, {"students", enrolled}});
    fee_trend.emplace_back(
        json::object{{"month", bucket.name}, {"monthKey", bucket.key}, {"collected", round_to_cents(collected[b])}});
  }

  json::array enabled;
  for (const auto& level : levels) enabled.emplace_back(level);
  const json::value* institution = settings.if_contains("institutionName");

  json::object out;
  out["totalStudents"] = static_cast<std::int64_t>(students.size());
  out["activeStudents"] = active;
  out["classCount"] = static_cast<std::int64_t>(classes.size());
  out["staffCount"] = static_cast<std::int64_t>(users.size());
  out["schoolPayments"] = static_cast<std::int64_t>(school_payments.size());
  // Sums of many payments, answered to the cent as every figure is shown.
  out["feesThisMonth"] = round_to_cents(fees_this_term);
  out["feesToday"] = round_to_cents(fees_today);
  out["attendanceToday"] = attendance_today;
  out["attendancePresent"] = present;
  out["attendanceAbsent"] = absent;
  out["attendanceLate"] = late;
  out["pendingAdmissions"] = count_status(admissions, {"pending", "interview", "waitlisted"});
  out["openDiscipline"] = count_status(discipline, {"open"});
  out["healthRecords"] = static_cast<std::int64_t>(health.size());
  out["securityToday"] = security_today;
  out["assetsCount"] = static_cast<std::int64_t>(assets.size());
  out["enabledLevels"] = std::move(enabled);
  out["institutionName"] = institution != nullptr ? *institution : json::value(nullptr);
  out["byLevel"] = std::move(by_level);
  out["enrollmentTrend"] = std::move(enrollment_trend);
  out["feeTrend"] = std::move(fee_trend);
  out["asOf"] = today;
  note_records_without_rate(out, without_rate.count());
  return out;
}

}  // namespace oak
