#include "analytics/reports_page_data.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "analytics/report_window.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::string_view kDefaultRange = "30d";

// A document with its activity time read once, since the summary, the
// window and every trend month look at it.
struct Timed {
  const json::object* document;
  std::int64_t time;
};

std::vector<Timed> timed_objects(const json::array& documents) {
  std::vector<Timed> out;
  out.reserve(documents.size());
  for (const json::value& value : documents) {
    if (value.is_object()) out.push_back({&value.get_object(), document_activity_time(value.get_object())});
  }
  return out;
}

std::vector<Timed> school_payments(const json::array& transactions) {
  std::vector<Timed> out;
  for (const json::value& value : transactions) {
    if (value.is_object() && is_school_payment(value.get_object())) {
      out.push_back({&value.get_object(), document_activity_time(value.get_object())});
    }
  }
  return out;
}

const json::string* status_text(const json::value& document) {
  if (!document.is_object()) return nullptr;
  const json::value* status = document.get_object().if_contains("status");
  return status != nullptr && status->is_string() ? &status->get_string() : nullptr;
}

std::int64_t count_status(const json::array& documents, std::string_view word) {
  return std::count_if(documents.begin(), documents.end(), [&](const json::value& document) {
    const json::string* status = status_text(document);
    return status != nullptr && std::string_view(*status) == word;
  });
}

std::int64_t count_active_students(const json::array& students) {
  return std::count_if(students.begin(), students.end(), [](const json::value& student) {
    const json::string* status = status_text(student);
    return status == nullptr || std::string_view(*status) == "active";
  });
}

struct AttendanceCounts {
  std::int64_t present = 0, absent = 0, late = 0;
};

AttendanceCounts window_attendance(const std::vector<Timed>& attendance, const ReportWindow& window) {
  AttendanceCounts counts;
  for (const Timed& mark : attendance) {
    if (!window.contains(mark.time)) continue;
    if (status_is(*mark.document, "present")) ++counts.present;
    else if (status_is(*mark.document, "absent")) ++counts.absent;
    else if (status_is(*mark.document, "late")) ++counts.late;
  }
  return counts;
}

double attendance_rate(const AttendanceCounts& counts) {
  const std::int64_t marks = counts.present + counts.absent + counts.late;
  if (marks == 0) return 0;
  return std::round(static_cast<double>(counts.present) / static_cast<double>(marks) * 100);
}

std::string payment_group(const json::object& payment) {
  for (std::string_view key : {"paymentType", "paymentTypeId"}) {
    const json::value* value = payment.if_contains(key);
    if (value != nullptr && value->is_string()) return std::string(value->get_string());
  }
  return "other";
}

json::array payment_mix(const std::vector<const Timed*>& window_payments) {
  struct Group {
    std::string method;
    std::int64_t count = 0;
    double amount = 0;
  };
  std::map<std::string, Group> by_key;  // ascending byte order of the key
  for (const Timed* payment : window_payments) {
    std::string key = payment_group(*payment->document);
    Group& group = by_key[key];
    group.method = std::move(key);
    ++group.count;
    group.amount += signed_fee_amount(*payment->document);
  }
  std::vector<Group> groups;
  for (auto& [key, group] : by_key) groups.push_back(std::move(group));
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.amount > b.amount; });
  json::array mix;
  for (const Group& group : groups) {
    mix.push_back(json::object{{"method", group.method}, {"count", group.count}, {"amount", group.amount}});
  }
  return mix;
}

json::array status_mix(const json::array& admissions) {
  std::map<std::string, std::int64_t> counts;
  for (const json::value& admission : admissions) {
    const json::string* status = status_text(admission);
    ++counts[status != nullptr ? std::string(*status) : std::string("unknown")];
  }
  json::array mix;
  for (const auto& [status, count] : counts) mix.push_back(json::object{{"status", status}, {"count", count}});
  return mix;
}

// Which of `months` (in order, not overlapping) holds `time`; none when no
// month does. A search rather than a scan of every month, since a term can
// span many months.
std::optional<std::size_t> month_holding(const std::vector<MonthBucket>& months, std::int64_t time) {
  auto after = std::upper_bound(months.begin(), months.end(), time,
                                [](std::int64_t t, const MonthBucket& month) { return t < month.start; });
  if (after == months.begin()) return std::nullopt;
  const auto index = static_cast<std::size_t>(std::prev(after) - months.begin());
  if (time > months[index].end) return std::nullopt;
  return index;
}

json::array trend(const std::vector<MonthBucket>& months, const std::vector<Timed>& payments,
                  const std::vector<Timed>& students, const std::vector<Timed>& attendance) {
  std::vector<double> fees(months.size(), 0.0);
  std::vector<std::int64_t> new_students(months.size(), 0);
  std::vector<std::int64_t> marks(months.size(), 0);
  for (const Timed& payment : payments) {
    if (auto month = month_holding(months, payment.time)) fees[*month] += signed_fee_amount(*payment.document);
  }
  for (const Timed& student : students) {
    if (auto month = month_holding(months, student.time)) ++new_students[*month];
  }
  for (const Timed& mark : attendance) {
    if (auto month = month_holding(months, mark.time)) ++marks[*month];
  }
  json::array buckets;
  for (std::size_t i = 0; i < months.size(); ++i) {
    buckets.push_back(json::object{{"label", months[i].label},
                                   {"feesCollected", fees[i]},
                                   {"newStudents", new_students[i]},
                                   {"attendanceMarks", marks[i]},
                                   {"posRevenue", 0},
                                   {"financeRevenue", fees[i]},
                                   {"expenses", 0}});
  }
  return buckets;
}

}  // namespace

json::object reports_page_data(const ReportsCollections& records, std::optional<std::string_view> range,
                               std::int64_t now, const AcademicTerm& term) {
  const std::string_view range_text = range.value_or(kDefaultRange);
  const ReportWindow window = report_window(range_text, now, term);
  const std::vector<Timed> payments = school_payments(records.cashier_transactions);
  const std::vector<Timed> students = timed_objects(records.students);
  const std::vector<Timed> attendance = timed_objects(records.attendance);

  std::vector<const Timed*> window_payments;
  double fees = 0;
  for (const Timed& payment : payments) {
    if (!window.contains(payment.time)) continue;
    window_payments.push_back(&payment);
    fees += signed_fee_amount(*payment.document);
  }
  const AttendanceCounts marks = window_attendance(attendance, window);
  const auto assets = static_cast<std::int64_t>(records.assets.size());

  json::object summary{
      {"students", static_cast<std::int64_t>(records.students.size())},
      {"activeStudents", count_active_students(records.students)},
      {"classes", static_cast<std::int64_t>(records.classes.size())},
      {"staff", static_cast<std::int64_t>(records.users.size())},
      {"feesCollected", fees},
      {"attendanceRate", attendance_rate(marks)},
      {"attendancePresent", marks.present},
      {"attendanceAbsent", marks.absent},
      {"attendanceLate", marks.late},
      {"pendingAdmissions", count_status(records.admissions, "pending")},
      {"openDiscipline", count_status(records.discipline, "open")},
      {"assets", assets},
      {"posRevenue", fees},
      {"posOrders", static_cast<std::int64_t>(window_payments.size())},
      {"financeRevenue", fees},
      {"expenses", 0},
      {"netIncome", fees},
      {"inventoryItems", assets},
      {"lowStock", 0},
      {"outOfStock", 0},
  };
  json::array mix = payment_mix(window_payments);
  return json::object{
      {"range", range_text},
      {"summary", std::move(summary)},
      {"trend", trend(window_months(window), payments, students, attendance)},
      {"feeMix", mix},
      {"admissionsMix", status_mix(records.admissions)},
      {"attendanceBreakdown", json::object{{"present", marks.present}, {"absent", marks.absent}, {"late", marks.late}}},
      {"topProducts", json::array()},
      {"paymentMix", mix},
  };
}

Result<json::object> reports_page_data_for_org(const AppState& app, std::string_view org_id,
                                               std::optional<std::string_view> range, std::int64_t now) {
  AcademicTerm term;
  if (range == "term") {
    OAK_ASSIGN_OR_RETURN(json::array settings, list_org_documents(app, kSchoolSettings, org_id));
    const json::object* first = !settings.empty() && settings[0].is_object() ? &settings[0].get_object() : nullptr;
    term = current_academic_term(first, now);
  }
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collections(app, org_id,
                                                       {kSchoolStudents, kSchoolClasses, kSchoolAttendance,
                                                        kSchoolAdmissions, kSchoolDiscipline, kAssets, kUsers,
                                                        kCashierTransactions}));
  const ReportsCollections records{read[0], read[1], read[2], read[3], read[4], read[5], read[6], read[7]};
  return reports_page_data(records, range, now, term);
}

}  // namespace oak
