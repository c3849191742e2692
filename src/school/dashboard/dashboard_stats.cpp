#include "school/dashboard/dashboard_stats.hpp"

#include <algorithm>
#include <array>
#include <map>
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
#include "store/kept_figures.hpp"
#include "sync/engine/marks_of_one_day.hpp"

namespace oak {
namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Calls `use` with the members `fields` of each of the organisation's
// documents of `collection`, read from the indexed text: a figure that
// counts or adds holds no value per document, and each file's read is let
// go before the next. A file that cannot be read fails the figures with the
// store's text.
template <class Use>
Status over_documents(const AppState& app, std::string_view collection, std::string_view org_id,
                      std::initializer_list<std::string_view> fields, Use&& use) {
  return for_each_org_document(app, collection, org_id, std::span(fields.begin(), fields.size()), use);
}

// How many of the organisation's documents `collection` holds.
Result<std::int64_t> count_of(const AppState& app, std::string_view collection, std::string_view org_id) {
  std::int64_t count = 0;
  OAK_TRY(over_documents(app, collection, org_id, {}, [&](const IndexedMembers&) { ++count; }));
  return count;
}

// How many of them have a `status` among `statuses`.
Result<std::int64_t> count_status(const AppState& app, std::string_view collection, std::string_view org_id,
                                  std::initializer_list<std::string_view> statuses) {
  std::int64_t count = 0;
  OAK_TRY(over_documents(app, collection, org_id, {"status"}, [&](const IndexedMembers& document) {
    const std::optional<std::string_view> status = document.text("status");
    if (status && std::find(statuses.begin(), statuses.end(), *status) != statuses.end()) ++count;
  }));
  return count;
}

bool text_begins_with_date(std::optional<std::string_view> text, std::string_view date) {
  return text && text->size() >= 10 && text->substr(0, 10) == date;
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

// The figures as read from the store now.
Result<json::object> worked_dashboard_stats(const AppState& app, std::string_view org_id, std::int64_t now_ms) {
  const std::string today = utc_date_text(now_ms);
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, org_id));
  const std::vector<std::string> levels = normalize_enabled_levels(settings.if_contains("enabledLevels"));
  // The school's own term, the one the fee figures and the till file under.
  const AcademicTerm term = current_academic_term(&settings, now_ms);
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency school, school_money(app, org_id));
  const auto buckets = month_buckets(civil_from_days(day_number_of(now_ms)));

  // Whole documents only for the classes, looked up by id. Every other
  // collection is gone over once, its members read from the indexed text.
  OAK_ASSIGN_OR_RETURN(const json::array classes, list_org_documents(app, kSchoolClasses, org_id));
  const auto class_by_id = index_by_id(classes);

  std::int64_t total_students = 0, active = 0;
  std::map<std::string, std::int64_t, std::less<>> active_by_level;
  std::array<std::int64_t, 6> enrolled{};
  OAK_TRY(over_documents(app, kSchoolStudents, org_id, {"status", "educationLevel", "classId", "createdAt"},
                         [&](const IndexedMembers& student) {
    ++total_students;
    // Enrolled by a month: joined in it or before.
    const std::optional<std::string_view> created = student.text("createdAt");
    if (created && created->size() >= 7) {
      for (std::size_t b = 0; b < buckets.size(); ++b) enrolled[b] += created->substr(0, 7) <= buckets[b].key;
    }
    const std::optional<std::string_view> status = student.text("status");
    if (status && *status != "active") return;
    ++active;
    std::string level;
    if (const std::optional<std::string_view> own = student.text("educationLevel")) {
      level = normalize_education_level(own, "primary");
    } else {
      const json::value* class_level = nullptr;
      if (std::optional<std::string> class_id = student.id("classId")) {
        if (auto found = class_by_id.find(*class_id); found != class_by_id.end()) {
          class_level = found->second->if_contains("educationLevel");
        }
      }
      level = normalize_education_level(class_level, "primary");
    }
    ++active_by_level[level];
  }));

  // One pass over the school payments: each is converted once and added, in
  // list order as always, to the term's, today's and its month's sums.
  // Refunds and withdrawals take money back, so they lower the collected
  // sums. One no usable rate converts is left out of each and counted once.
  std::int64_t school_payments = 0;
  double fees_this_term = 0, fees_today = 0;
  std::array<double, 6> collected{};
  RecordsWithoutRate without_rate;
  OAK_TRY(for_each_org_document(app, kCashierTransactions, org_id, kPaymentRuleFields,
                                [&](const IndexedMembers& payment) {
    if (!is_school_cashier_payment(payment)) return;
    ++school_payments;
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
  }));

  std::int64_t attendance_today = 0, present = 0, absent = 0, late = 0;
  // A pupil's day is one mark: one of no class beside a class's is passed over.
  json::array todays;  // today's marks, of the members the counts read
  OAK_TRY(over_documents(app, kSchoolAttendance, org_id,
                         {"_id", "date", "status", "studentId", "classId", "classTaken", "changedAt", "createdAt"},
                         [&](const IndexedMembers& mark) {
    if (mark.text("date") != std::optional<std::string_view>(today)) return;
    json::object kept{{"date", today}, {"status", mark.text("status").value_or("")}};
    for (std::string_view key : {"_id", "studentId", "classId"}) {
      if (std::optional<std::string> id = mark.id(key)) kept[key] = *id;
    }
    for (std::string_view key : {"changedAt", "createdAt"}) {
      if (std::optional<std::string_view> time = mark.text(key)) kept[key] = *time;
    }
    if (mark.flag(kClassTakenKey)) kept[kClassTakenKey] = true;
    todays.emplace_back(std::move(kept));
  }));
  const DaysWithClassMarks days = DaysWithClassMarks::of([&](const auto& use) { for_each_document(todays, use); });
  for_each_document(todays, [&](const ValueMembers& mark) {
    if (!days.counted(mark)) return;
    ++attendance_today;
    const std::string_view status = mark.text("status").value_or("");
    present += status == "present";
    absent += status == "absent";
    late += status == "late";
  });
  OAK_ASSIGN_OR_RETURN(const std::int64_t pending_admissions,
                       count_status(app, kSchoolAdmissions, org_id, {"pending", "interview", "waitlisted"}));
  OAK_ASSIGN_OR_RETURN(const std::int64_t open_discipline, count_status(app, kSchoolDiscipline, org_id, {"open"}));
  OAK_ASSIGN_OR_RETURN(const std::int64_t health_records, count_of(app, kSchoolHealth, org_id));
  std::int64_t security_today = 0;
  OAK_TRY(over_documents(app, kSchoolSecurity, org_id, {"eventAt"}, [&](const IndexedMembers& event) {
    security_today += text_begins_with_date(event.text("eventAt"), today);
  }));
  OAK_ASSIGN_OR_RETURN(const std::int64_t staff, count_of(app, kUsers, org_id));
  OAK_ASSIGN_OR_RETURN(const std::int64_t assets, count_of(app, kAssets, org_id));

  json::array by_level;
  for (const auto& level : levels) {
    std::int64_t level_classes = 0;
    for (const auto& klass : classes) {
      const json::object* object = klass.if_object();
      const json::value* class_level = object != nullptr ? object->if_contains("educationLevel") : nullptr;
      level_classes += normalize_education_level(class_level, "primary") == level;
    }
    const auto students = active_by_level.find(level);
    by_level.emplace_back(json::object{{"level", level},
                                       {"students", students != active_by_level.end() ? students->second : 0},
                                       {"classes", level_classes}});
  }

  json::array enrollment_trend, fee_trend;
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    const MonthBucket& bucket = buckets[b];
    enrollment_trend.emplace_back(
        json::object{{"month", bucket.name}, {"monthKey", bucket.key}, {"students", enrolled[b]}});
    fee_trend.emplace_back(
        json::object{{"month", bucket.name}, {"monthKey", bucket.key}, {"collected", round_to_cents(collected[b])}});
  }

  json::array enabled;
  for (const auto& level : levels) enabled.emplace_back(level);
  const json::value* institution = settings.if_contains("institutionName");

  json::object out;
  out["totalStudents"] = total_students;
  out["activeStudents"] = active;
  out["classCount"] = static_cast<std::int64_t>(classes.size());
  out["staffCount"] = staff;
  out["schoolPayments"] = school_payments;
  // Sums of many payments, answered to the cent as every figure is shown.
  out["feesThisMonth"] = round_to_cents(fees_this_term);
  out["feesToday"] = round_to_cents(fees_today);
  out["attendanceToday"] = attendance_today;
  out["attendancePresent"] = present;
  out["attendanceAbsent"] = absent;
  out["attendanceLate"] = late;
  out["pendingAdmissions"] = pending_admissions;
  out["openDiscipline"] = open_discipline;
  out["healthRecords"] = health_records;
  out["securityToday"] = security_today;
  out["assetsCount"] = assets;
  out["enabledLevels"] = std::move(enabled);
  out["institutionName"] = institution != nullptr ? *institution : json::value(nullptr);
  out["byLevel"] = std::move(by_level);
  out["enrollmentTrend"] = std::move(enrollment_trend);
  out["feeTrend"] = std::move(fee_trend);
  out["asOf"] = today;
  note_records_without_rate(out, without_rate.count());
  return out;
}

}  // namespace

Result<json::object> dashboard_stats(const AppState& app, std::string_view org_id, std::int64_t now_ms) {
  return kept_figure<json::object>(
      app.db_dir(), "dashboard\n" + std::string(org_id), now_ms, [](const json::object&) { return kSmallFigureBytes; },
      [&] { return worked_dashboard_stats(app, org_id, now_ms); });
}

}  // namespace oak
