/*
 * Builds the reports page's JSON answer from an organisation's records. The stored-records entry
 * reads the collections, each with the members its figures need, and the reporting currency, then
 * hands them to the template that does the counting. That template fixes the window, reduces
 * payments, students and marks once to short lists of times and values, and draws both the
 * window's totals and the month trend from those same lists. Payments that cannot be converted
 * stay in the list, so that they are reported as left out instead of vanishing.
 */
#include "analytics/reports_page_data.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "analytics/report_window.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/marks_of_one_day.hpp"
#include "finance/records/report_money.hpp"
#include "money/school_money.hpp"
#include "money/left_out.hpp"

namespace oak {
namespace {

constexpr std::string_view kDefaultRange = "30d";

// A student or a mark at its activity time, read once, since the summary,
// the window and every trend month look at it.
enum class Mark { present, absent, late, other };
struct TimedMark {
  Mark mark;
  std::int64_t time;
};
// A school payment: its time, its signed fee money (0 when no usable rate
// converts it, which leaves it out) and its payment group.
struct Payment {
  std::int64_t time;
  double amount;
  std::string group;
  // Tells a payment left out for want of a rate from one whose amount is truly 0.
  bool converted = true;
};

// A status outside the three known words becomes `other`: such a mark still counts in the trend's
// attendanceMarks but not in the attendance rate or breakdown.
template <MemberReader Document>
Mark mark_of(const Document& mark) {
  if (status_is(mark, "present")) return Mark::present;
  if (status_is(mark, "absent")) return Mark::absent;
  if (status_is(mark, "late")) return Mark::late;
  return Mark::other;
}

// Entries that are not objects are skipped, so this list can be shorter than the collection, while
// the summary's student count takes the collection's full size.
template <class Documents>
std::vector<std::int64_t> activity_times(const Documents& documents) {
  std::vector<std::int64_t> out;
  out.reserve(documents.size());
  for_each_document(documents, [&](const auto& document) {
    if (document.is_object()) out.push_back(document_activity_time(document));
  });
  return out;
}

// Goes over the attendance twice: the days with class marks must be known in full before the first
// mark is judged, since a class's mark may stand later in the list than the one it displaces.
template <class Documents>
std::vector<TimedMark> timed_marks(const Documents& attendance) {
  // A pupil's day is one mark: one of no class beside a class's is passed over.
  const DaysWithClassMarks days =
      DaysWithClassMarks::of([&](const auto& use) { for_each_document(attendance, use); });
  std::vector<TimedMark> out;
  out.reserve(attendance.size());
  for_each_document(attendance, [&](const auto& mark) {
    if (mark.is_object() && days.counted(mark)) out.push_back({mark_of(mark), document_activity_time(mark)});
  });
  return out;
}

// `paymentType` wins over `paymentTypeId`; a payment with neither as text falls into the group
// "other".
template <MemberReader Document>
std::string payment_group(const Document& payment) {
  for (std::string_view key : {"paymentType", "paymentTypeId"}) {
    if (std::optional<std::string_view> text = payment.text(key)) return std::string(*text);
  }
  return "other";
}

// Each payment's fee money in the figures' currency, converted with its own
// rate, so that payments taken in different currencies add up. A record of a
// type the books do not post is no money, as in every fee figure.
template <class Documents>
std::vector<Payment> school_payments(const Documents& transactions, const ReportingCurrency& in) {
  std::vector<Payment> out;
  for_each_document(transactions, [&](const auto& transaction) {
    if (transaction.is_object() && is_school_payment(transaction) && is_till_money_type(transaction.text("type"))) {
      // Empty when no usable rate converts the record; the payment is still pushed with amount 0
      // and `converted` false, so that the callers can count it.
      const std::optional<double> amount = record_money_in(transaction, signed_fee_amount(transaction), in);
      out.push_back({document_activity_time(transaction), amount.value_or(0.0), payment_group(transaction),
                     amount.has_value()});
    }
  });
  return out;
}

// Counts over the whole collection, whatever the window: pending admissions and open discipline
// cases are the state now, not the period's.
template <class Documents>
std::int64_t count_status(const Documents& documents, std::string_view word) {
  std::int64_t count = 0;
  for_each_document(documents, [&](const auto& document) { count += status_is(document, word) ? 1 : 0; });
  return count;
}

// A student without a status text counts as active; any other text than "active" does not.
template <class Documents>
std::int64_t count_active_students(const Documents& students) {
  std::int64_t count = 0;
  for_each_document(students, [&](const auto& student) {
    const std::optional<std::string_view> status = student.text("status");
    count += !status || *status == "active" ? 1 : 0;
  });
  return count;
}

struct AttendanceCounts {
  std::int64_t present = 0, absent = 0, late = 0;
};

// Marks of status `other` fall through all three branches, so the three counts can add up to less
// than the number of marks in the window.
AttendanceCounts window_attendance(const std::vector<TimedMark>& attendance, const ReportWindow& window) {
  AttendanceCounts counts;
  for (const TimedMark& mark : attendance) {
    if (!window.contains(mark.time)) continue;
    if (mark.mark == Mark::present) ++counts.present;
    else if (mark.mark == Mark::absent) ++counts.absent;
    else if (mark.mark == Mark::late) ++counts.late;
  }
  return counts;
}

// Share of present marks as a whole percentage. Late marks are in the divisor but not the
// dividend: 17 present, 2 absent and 1 late give 17 / 20, so 85. A window without marks gives 0
// instead of dividing by zero.
double attendance_rate(const AttendanceCounts& counts) {
  const std::int64_t marks = counts.present + counts.absent + counts.late;
  if (marks == 0) return 0;
  return std::round(static_cast<double>(counts.present) / static_cast<double>(marks) * 100);
}

// Count and sum per payment group, largest sum first. Amounts are signed, so a group whose refunds
// outweigh its payments has a negative sum and sorts below the positive ones. The pointers are
// only read during the call.
json::array payment_mix(const std::vector<const Payment*>& window_payments) {
  struct Group {
    std::string method;
    std::int64_t count = 0;
    double amount = 0;
  };
  std::map<std::string, Group> by_key;  // ascending byte order of the key
  for (const Payment* payment : window_payments) {
    Group& group = by_key[payment->group];
    group.method = payment->group;
    ++group.count;
    group.amount += payment->amount;
  }
  std::vector<Group> groups;
  for (auto& [key, group] : by_key) groups.push_back(std::move(group));
  // The groups arrive in key order and the sort is stable, so equal sums keep that order: cash 50,
  // bank 50 and transport 80 come out as transport, bank, cash. An unstable sort could change the
  // order of ties.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.amount > b.amount; });
  json::array mix;
  for (const Group& group : groups) {
    mix.push_back(json::object{{"method", group.method}, {"count", group.count}, {"amount", group.amount}});
  }
  return mix;
}

// Counts the applications of all times by status, in byte order of the status. One without a
// status text is added to "unknown", together with any whose status is that very word.
template <class Documents>
json::array status_mix(const Documents& admissions) {
  std::map<std::string, std::int64_t> counts;
  for_each_document(admissions, [&](const auto& admission) {
    const std::optional<std::string_view> status = admission.text("status");
    ++counts[status ? std::string(*status) : std::string("unknown")];
  });
  json::array mix;
  for (const auto& [status, count] : counts) mix.push_back(json::object{{"status", status}, {"count", count}});
  return mix;
}

// Which of `months` (in order, not overlapping) holds `time`; none when no
// month does. A search rather than a scan of every month, since a term can
// span many months.
std::optional<std::size_t> month_holding(const std::vector<MonthBucket>& months, std::int64_t time) {
  // Finds the first month that starts after `time`, so the month before it is the only one that
  // can hold it. With months 0 to 99 and 100 to 150, time 100 gives the second month, and time 160
  // also lands there but is dropped by the end check below.
  auto after = std::upper_bound(months.begin(), months.end(), time,
                                [](std::int64_t t, const MonthBucket& month) { return t < month.start; });
  // `time` is before the first month, or there are no months; stepping back from here would leave
  // the vector.
  if (after == months.begin()) return std::nullopt;
  const auto index = static_cast<std::size_t>(std::prev(after) - months.begin());
  if (time > months[index].end) return std::nullopt;
  return index;
}

// Takes the unfiltered lists: the months are already cut to the window, so whatever falls outside
// it finds no month and is dropped here. Each figure has its own vector, with position i belonging
// to months[i], and a month without records still gets a bucket of zeros.
json::array trend(const std::vector<MonthBucket>& months, const std::vector<Payment>& payments,
                  const std::vector<std::int64_t>& student_times, const std::vector<TimedMark>& attendance) {
  std::vector<double> fees(months.size(), 0.0);
  std::vector<std::int64_t> without_rate(months.size(), 0);  // payments no usable rate converts
  std::vector<std::int64_t> new_students(months.size(), 0);
  std::vector<std::int64_t> marks(months.size(), 0);
  for (const Payment& payment : payments) {
    if (auto month = month_holding(months, payment.time)) {
      // An unconverted payment adds 0 here and shows only in the count below.
      fees[*month] += payment.amount;
      without_rate[*month] += payment.converted ? 0 : 1;
    }
  }
  for (std::int64_t time : student_times) {
    if (auto month = month_holding(months, time)) ++new_students[*month];
  }
  for (const TimedMark& mark : attendance) {
    if (auto month = month_holding(months, mark.time)) ++marks[*month];
  }
  json::array buckets;
  for (std::size_t i = 0; i < months.size(); ++i) {
    json::object bucket{{"label", months[i].label},
                        {"feesCollected", fees[i]},
                        {"newStudents", new_students[i]},
                        {"attendanceMarks", marks[i]},
                        {"posRevenue", 0},
                        {"financeRevenue", fees[i]},
                        {"expenses", 0}};
    note_records_without_rate(bucket, without_rate[i]);
    buckets.push_back(std::move(bucket));
  }
  return buckets;
}

// The members the figures read, per collection.
constexpr std::string_view kStatusField[] = {"status"};
// Order matters in these lists: the assertions below compare slices by position. "status" comes
// first, the activity time members follow.
constexpr std::string_view kTimedStatusFields[] = {"status", "completedAt", "createdAt", "date"};
// A mark's, and what makes a pupil's day (marks_of_one_day.hpp).
constexpr std::string_view kMarkFields[] = {"status", "completedAt", "createdAt", "date",     "studentId",
                                            "classId", "_id",         "classTaken", "changedAt"};
// The compile stops when the shared members at the head of the two lists drift apart.
static_assert(std::ranges::equal(std::span(kMarkFields).first(4), kTimedStatusFields));
// Four runs in a fixed order: positions 0 to 2 decide what a school payment is, 3 and 4 its signed
// amount, 5 and 6 its currency and rate, 7 to 9 its time. "type" and the payment type members also
// serve the posting check and the grouping.
constexpr std::string_view kPaymentFields[] = {"isSchoolPayment", "paymentType", "paymentTypeId",     "amount",
                                               "type",            "currency",    "exchangeRateToUsd", "completedAt",
                                               "createdAt",       "date"};
// These assertions tie the lists to the members the shared helpers declare. When a helper's list
// changes, the build fails here until the matching slice is brought in line, instead of a read
// going on without the new member.
static_assert(std::ranges::equal(std::span(kTimedStatusFields).subspan(1), kActivityTimeFields));
static_assert(std::ranges::equal(std::span(kPaymentFields).first(3), kSchoolPaymentFields));
static_assert(std::ranges::equal(std::span(kPaymentFields).subspan(3, 2), kSignedFeeAmountFields));
static_assert(std::ranges::equal(std::span(kPaymentFields).subspan(5, 2), kRecordCurrencyFields));
static_assert(std::ranges::equal(std::span(kPaymentFields).subspan(7), kActivityTimeFields));

}  // namespace

template <class Documents>
json::object reports_page_data(const BasicReportsCollections<Documents>& records, std::optional<std::string_view> range,
                               std::int64_t now, const AcademicTerm& term, const ReportingCurrency& in) {
  // The answer echoes this text as given: no range shows as "30d", while an unknown word shows as
  // itself although its figures are those of "30d".
  const std::string_view range_text = range.value_or(kDefaultRange);
  const ReportWindow window = report_window(range_text, now, term);
  const std::vector<Payment> payments = school_payments(records.cashier_transactions, in);
  const std::vector<std::int64_t> student_times = activity_times(records.students);
  const std::vector<TimedMark> attendance = timed_marks(records.attendance);

  // Points into `payments`, which must therefore stay unchanged and alive until the mix has been
  // built.
  std::vector<const Payment*> window_payments;
  double fees = 0;
  std::int64_t without_rate = 0;
  for (const Payment& payment : payments) {
    if (!window.contains(payment.time)) continue;
    // An unconverted payment stays out of the sum, the order count and the mix alike, so these
    // three agree; it is only counted for the note on the summary.
    if (!payment.converted) {
      ++without_rate;
      continue;
    }
    window_payments.push_back(&payment);
    fees += payment.amount;
  }
  const AttendanceCounts marks = window_attendance(attendance, window);
  const auto assets = static_cast<std::int64_t>(records.assets.size());

  // Two kinds of figure stand side by side: fees, orders and attendance follow the window, while
  // students, classes, staff, admissions, discipline and assets are counted over whole collections
  // and do not change with the range.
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
  note_records_without_rate(summary, without_rate);
  // Kept in a variable and copied into the answer, not moved, because both "feeMix" and
  // "paymentMix" carry it.
  json::array mix = payment_mix(window_payments);
  return json::object{
      {"range", range_text},
      {"summary", std::move(summary)},
      {"trend", trend(window_months(window), payments, student_times, attendance)},
      {"feeMix", mix},
      {"admissionsMix", status_mix(records.admissions)},
      {"attendanceBreakdown", json::object{{"present", marks.present}, {"absent", marks.absent}, {"late", marks.late}}},
      {"topProducts", json::array()},
      {"paymentMix", mix},
  };
}

// The template's body is in this source file, so each document type that callers use needs its
// instantiation here; a further type without one would fail at link time.
template json::object reports_page_data(const BasicReportsCollections<json::array>&, std::optional<std::string_view>,
                                        std::int64_t, const AcademicTerm&, const ReportingCurrency&);
template json::object reports_page_data(const BasicReportsCollections<IndexedDocuments>&,
                                        std::optional<std::string_view>, std::int64_t, const AcademicTerm&,
                                        const ReportingCurrency&);

// Any failed read returns its error at once, so an answer is never built from part of the
// collections.
Result<json::object> reports_page_data_for_org(const AppState& app, std::string_view org_id,
                                               std::optional<std::string_view> range, std::int64_t now) {
  AcademicTerm term;
  // An absent range compares unequal to "term". For the other ranges the settings are not read and
  // `term` keeps its default value, which the window does not look at.
  if (range == "term") {
    OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
    term = current_academic_term(settings ? &*settings : nullptr, now);
  }
  // The order of this list is a contract with the positions used below: students first, payments
  // last. Classes, assets and users name no members because only their number is used.
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kSchoolStudents, kTimedStatusFields},
                                                             {kSchoolClasses, {}},
                                                             {kSchoolAttendance, kMarkFields},
                                                             {kSchoolAdmissions, kStatusField},
                                                             {kSchoolDiscipline, kStatusField},
                                                             {kAssets, {}},
                                                             {kUsers, {}},
                                                             {kCashierTransactions, kPaymentFields}}));
  // Filled completely before `records` is made, because `records` holds references to its elements
  // and a later push_back could move them.
  std::vector<IndexedDocuments> documents;
  for (const OrgDocumentTexts& collection : read) documents.push_back(collection.documents());
  // Matches positions to members by declaration order in BasicReportsCollections; since all eight
  // have the same type, a swap would compile and give wrong figures.
  const BasicReportsCollections<IndexedDocuments> records{documents[0], documents[1], documents[2], documents[3],
                                                          documents[4], documents[5], documents[6], documents[7]};
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org_id));
  return reports_page_data(records, range, now, term, reporting);
}

}  // namespace oak
