// The school names its terms; the program keeps what began. A calendar
// entered or changed during a term holds for it at once, by the school's
// name and dates, with the begun term's id kept; every later calendar term
// begins on its own start date, also one that touches or partly overlaps a
// begun term; no save makes a past period a begun term; and when the
// calendar runs out the next term is the structure's after its last one.
// Each scenario is one school's days: a class of 1,000 a term, its pupils'
// admissions and payments, the calendar saves, and what each pupil owes.
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "json/json_reader.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr double kCalendarCent = 0.005;

struct Step {
  int year, month, day;
  // "enrol" and "leave" (pupil), "pay" (pupil, amount), "calendar" (entries),
  // "fee" (the class's fee, amount, for the term of id text, else this term),
  // "arrears" (pupil, amount), "receipt arrears" (the last till sale's
  // arrears before it, amount),
  // "settings" (an input object), "owes" and "credit" (pupil, amount), "outstanding"
  // and "collected" (the current term's, amount), "term" (the current term's label; with a pupil, also the
  // term of its balance), "next term" (the next term's label, "" for none),
  // "filed" (the term label every till record of the pupil is filed
  // under), "one entry a term" (no two term history entries share an id), "note term" and "same term" (the pupil's balance names the
  // term it named when noted)
  std::string action;
  std::string pupil = "";
  std::string text = "";
  double amount = 0;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

class SchoolCalendarTerms : public SchoolClockTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  std::string class_id_;
  std::map<std::string, std::string> pupils_;
  std::map<std::string, std::string> noted_terms_;
  json::value last_sale_;

  json::value balance(const std::string& pupil) {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupils_.at(pupil) + R"("})");
  }

  void run(const Step& step) {
    move_to(step.year, step.month, step.day);
    SCOPED_TRACE(step.action + " " + step.pupil + " " + step.text + " on " + std::to_string(step.year) + "-" +
                 std::to_string(step.month) + "-" + std::to_string(step.day));
    if (class_id_.empty()) {
      class_id_ = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1000}})"), "_id");
    }
    if (step.action == "enrol") {
      pupils_[step.pupil] = text_of(
          data("school_create_student_cmd",
               R"({"input":{"firstName":")" + step.pupil + R"(","lastName":"Moyo","classId":")" + class_id_ + R"("}})"),
          "_id");
    } else if (step.action == "pay") {
      last_sale_ = data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":)" +
                                                         std::to_string(step.amount) +
                                                         R"(,"paymentType":"Tuition Fees","studentId":")" +
                                                         pupils_.at(step.pupil) + R"("}})");
    } else if (step.action == "calendar") {
      data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + step.text + "]}}");
    } else if (step.action == "settings") {
      data("school_update_settings_cmd", R"({"input":)" + step.text + "}");
    } else if (step.action == "fee") {
      const std::string term = step.text.empty() ? "" : R"(,"termId":")" + step.text + R"(")";
      data("school_update_class_cmd", R"({"classId":")" + class_id_ + R"(","input":{"feesPerTerm":)" +
                                          std::to_string(step.amount) + "}" + term + "}");
    } else if (step.action == "arrears") {
      EXPECT_NEAR(balance(step.pupil).at("arrears").to_number<double>(), step.amount, kCalendarCent);
    } else if (step.action == "receipt arrears") {
      EXPECT_NEAR(last_sale_.at("termArrearsBefore").to_number<double>(), step.amount, kCalendarCent);
    } else if (step.action == "leave") {
      data("school_update_student_cmd", R"({"studentId":")" + pupils_.at(step.pupil) + R"(","input":{"status":"withdrawn"}})");
    } else if (step.action == "credit") {
      EXPECT_NEAR(balance(step.pupil).at("credit").to_number<double>(), step.amount, kCalendarCent);
    } else if (step.action == "owes") {
      EXPECT_NEAR(balance(step.pupil).at("remainingBalance").to_number<double>(), step.amount, kCalendarCent);
    } else if (step.action == "outstanding") {
      EXPECT_NEAR(data("fees_get_stats_cmd").at("outstanding").to_number<double>(), step.amount, kCalendarCent);
    } else if (step.action == "collected") {
      EXPECT_NEAR(data("fees_get_stats_cmd").at("collected").to_number<double>(), step.amount, kCalendarCent);
    } else if (step.action == "term") {
      // The program's term, the till's and the fee command's alike.
      const json::value term = data("school_get_current_academic_term_cmd");
      EXPECT_EQ(text_of(term, "label"), step.text);
      if (!step.pupil.empty()) {
        const json::value figures = balance(step.pupil);
        EXPECT_EQ(text_of(figures, "termLabel"), step.text);
        EXPECT_EQ(text_of(figures, "termId"), text_of(term, "id"));
      }
    } else if (step.action == "next term") {
      const json::value next = data("school_get_current_academic_term_cmd").at("nextTerm");
      EXPECT_EQ(next.is_null() ? "" : text_of(next, "label"), step.text);
    } else if (step.action == "filed") {
      for (const json::value& record : collection("cashier_transactions")) {
        if (text_of(record, "studentId") == pupils_.at(step.pupil)) EXPECT_EQ(text_of(record, "schoolTermLabel"), step.text);
      }
    } else if (step.action == "one entry a term") {
      // Devices unite their term histories by id: a term is one entry.
      std::set<std::string> ids;
      for (const json::value& settings : collection("school_settings")) {
        for (const json::value& entry : settings.at("termHistory").get_array()) {
          EXPECT_TRUE(ids.insert(text_of(entry, "_id")).second) << text_of(entry, "label");
        }
      }
    } else if (step.action == "note term") {
      noted_terms_[step.pupil] = text_of(balance(step.pupil), "termId");
    } else if (step.action == "same term") {
      EXPECT_EQ(text_of(balance(step.pupil), "termId"), noted_terms_.at(step.pupil));
    } else {
      FAIL() << "no step " << step.action;
    }
  }
};

TEST_P(SchoolCalendarTerms, FollowTheSchoolsCalendar) {
  for (const Step& step : GetParam().steps) {
    run(step);
    if (HasFailure()) return;
  }
}

// Calendar entries, by name: a 2026-27 school year and its variants.
const std::string kTerm3 = R"({"_id":"t3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-20"})";
const std::string kTerm1 = R"({"_id":"t1","name":"Term 1","startDate":"2027-01-13","endDate":"2027-04-04"})";
const std::string kTerm2 = R"({"_id":"t2","name":"Term 2","startDate":"2027-04-28","endDate":"2027-08-01"})";
const std::string kTerm3Touching = R"({"_id":"t3b","name":"Term 3","startDate":"2027-08-01","endDate":"2027-12-10"})";

const std::string kTerm3b = R"({"_id":"a3","name":"Term 3","startDate":"2027-09-06","endDate":"2027-12-10"})";
const std::string kTerm3bShort = R"({"_id":"a3","name":"Term 3","startDate":"2027-09-06","endDate":"2027-10-01"})";
const std::string kTerm1Typo = R"({"_id":"t1","name":"Term 1","startDate":"2026-09-20","endDate":"2027-04-04"})";
const std::string kPastMid = R"({"_id":"pm","name":"Mid","startDate":"2027-10-02","endDate":"2027-10-11"})";
const std::string kTerm3Long = R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-31"})";
const std::string kTerm1Jan = R"({"_id":"j1","name":"Term 1","startDate":"2027-01-11","endDate":"2027-04-02"})";
const std::string kTerm1b = R"({"_id":"b1","name":"Term 1","startDate":"2028-01-10","endDate":"2028-04-01"})";
const std::string kSchoolYear = kTerm3Long + "," + kTerm1Jan;
const std::string kWithExam =
    kTerm3Long + R"(,{"_id":"ex","name":"Exam","startDate":"2026-12-20","endDate":"2026-12-22"},)" + kTerm1Jan;
const std::string kExamFromToday = R"({"_id":"ex","name":"Exam","startDate":"2026-12-18","endDate":"2026-12-19"})";
const std::string kTerm3CutNov = R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-11-30"})";
const std::string kTerm1Dec = R"({"_id":"j1","name":"Term 1","startDate":"2026-12-01","endDate":"2027-04-02"})";
const std::string kTerm3EndsDec19 = R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-19"})";
const std::string kTerm3EndsDec15 = R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-15"})";
// A term inside Term 1 that starts with it, ending on `end`.
std::string orientation_until(const std::string& end) {
  return R"({"_id":"or","name":"Orientation","startDate":"2027-01-11","endDate":")" + end + R"("})";
}
// Term 3 cut short for a Winter term that runs into January.
std::string with_winter(const std::string& cut_end, const std::string& winter_start) {
  return R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":")" + cut_end +
         R"("},{"_id":"wi","name":"Winter","startDate":")" + winter_start + R"(","endDate":"2027-01-08"},)" + kTerm1Jan;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SchoolCalendarTerms,
    ::testing::Values(
        // The derived Term 3 the first pupil began is the school's Term 3
        // from the save: a pupil admitted after it ended pays January's term only.
        Scenario{"calendar entered during a term",
                 {{2026, 9, 2, "enrol", "A"},
                  {2026, 9, 10, "calendar", "", kTerm3 + "," + kTerm1},
                  {2026, 9, 10, "term", "A", "Term 3"},
                  {2026, 12, 22, "enrol", "B"},
                  {2026, 12, 22, "term", "B", "Term 1"},
                  {2027, 1, 20, "owes", "B", "", 1000},
                  {2027, 1, 20, "owes", "A", "", 2000}}},
        // The term in force takes the school's dates, but the periods of
        // the terms begun before it stay theirs.
        Scenario{"a calendar term over the whole century",
                 {{2026, 2, 2, "enrol", "A"},
                  {2026, 9, 10, "calendar", "", R"({"_id":"all","name":"All years","startDate":"2000-01-01","endDate":"2099-12-31"})"},
                  {2026, 9, 10, "term", "A", "All years"},
                  {2026, 9, 10, "owes", "A", "", 3000},
                  {2027, 6, 1, "owes", "A", "", 3000}}},
        // A school term across the year's end charges the pupils it admits in January.
        Scenario{"a term across the year's end",
                 {{2026, 11, 20, "enrol", "A"},
                  {2026, 12, 1, "calendar", "", R"({"_id":"long","name":"Long term","startDate":"2026-11-30","endDate":"2027-02-26"})"},
                  {2027, 1, 5, "enrol", "B"},
                  {2027, 1, 6, "term", "B", "Long term"},
                  {2027, 1, 6, "owes", "B", "", 1000},
                  {2027, 1, 6, "owes", "A", "", 1000}}},
        // In the school's April holiday the coming term is current: a pupil
        // admitted then pays Term 2, and that payment is Term 2's.
        Scenario{"calendar entered in the holiday",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 4, 15, "calendar", "", kTerm1 + "," + kTerm2},
                  {2027, 4, 15, "term", "A", "Term 2"},
                  {2027, 4, 20, "enrol", "B"},
                  {2027, 4, 20, "pay", "B", "", 1000},
                  {2027, 4, 20, "term", "B", "Term 2"},
                  {2027, 5, 10, "owes", "B", "", 0},
                  {2027, 5, 10, "owes", "A", "", 2000}}},
        // A calendar term sharing a day with the begun term is a term of its own.
        Scenario{"the next term after a begun term that took the school's dates",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 2, 3, "pay", "A", "", 3000},
                  {2027, 2, 10, "calendar", "", kTerm1 + "," + kTerm2 + "," + kTerm3Touching},
                  {2027, 2, 10, "term", "A", "Term 1"},
                  {2027, 5, 2, "enrol", "B"},
                  {2027, 5, 2, "owes", "B", "", 1000},
                  {2027, 5, 2, "term", "A", "Term 2"},
                  {2027, 8, 5, "term", "A", "Term 3"},
                  {2027, 8, 5, "owes", "A", "", 0},
                  {2027, 8, 5, "owes", "B", "", 2000},
                  {2027, 12, 1, "owes", "A", "", 0}}},
        Scenario{"Term 3 re-entered to start the day Term 2 ends",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 2, 10, "calendar", "", kTerm1 + "," + kTerm2},
                  {2027, 6, 1, "calendar", "", kTerm1 + "," + kTerm2 + "," + kTerm3Touching},
                  {2027, 6, 1, "owes", "A", "", 2000},
                  {2027, 8, 1, "term", "A", "Term 3"},
                  {2027, 8, 1, "owes", "A", "", 3000},
                  {2027, 9, 1, "term", "A", "Term 3"},
                  {2027, 9, 1, "owes", "A", "", 3000}}},
        // A begun term cut short to end before a pupil joined it: the
        // school's dates decide her charge, and her payment counts in the
        // term her account gives it to.
        Scenario{"Term 3 cut short to end before a pupil joined it",
                 {{2027, 9, 10, "calendar", "", kTerm3b + "," + kTerm1b},
                  {2027, 9, 10, "enrol", "B"},
                  {2027, 10, 10, "enrol", "A"},
                  {2027, 10, 10, "pay", "A", "", 400},
                  {2027, 10, 10, "collected", "", "", 400},
                  {2027, 10, 10, "calendar", "", kTerm3bShort + "," + kTerm1b},
                  {2027, 10, 10, "owes", "A", "", 600},
                  {2027, 10, 10, "owes", "B", "", 2000},
                  {2027, 10, 10, "collected", "", "", 400},
                  {2028, 1, 20, "owes", "A", "", 600},
                  {2028, 1, 20, "collected", "", "", 400}}},
        // A payment re-filed by a cut that is then corrected goes back to the
        // term it was paid in; one paid in the holiday for the coming term stays there.
        Scenario{"Term 3 cut short by a typo and corrected",
                 {{2027, 9, 10, "calendar", "", kTerm3b + "," + kTerm1b},
                  {2027, 9, 10, "enrol", "B"},
                  {2027, 10, 10, "enrol", "A"},
                  {2027, 10, 10, "pay", "A", "", 1000},
                  {2027, 10, 10, "calendar", "", kTerm3bShort + "," + kTerm1b},
                  {2027, 10, 10, "calendar", "", kTerm3b + "," + kTerm1b},
                  {2027, 10, 10, "owes", "A", "", 0},
                  {2027, 10, 10, "collected", "", "", 1000},
                  {2027, 12, 20, "pay", "B", "", 1000},
                  {2027, 12, 20, "calendar", "", kTerm3bShort + "," + kTerm1b},
                  {2027, 12, 20, "calendar", "", kTerm3b + "," + kTerm1b},
                  {2028, 1, 20, "collected", "", "", 1000},
                  {2028, 1, 20, "owes", "A", "", 1000},
                  {2028, 1, 20, "owes", "B", "", 1000}}},
        // A typo that ends the running term early and starts the next one at
        // once, corrected the same day: the term runs to its end again, its
        // payment back in it, and the next term begins on its own start.
        Scenario{"a running term cut by a typo that began the next term, corrected",
                 {{2026, 12, 1, "calendar", "", kTerm3Long + "," + kTerm1Jan},
                  {2026, 12, 1, "enrol", "A"},
                  {2026, 12, 1, "enrol", "B"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-11-30"},)"
                                                  R"({"_id":"j1","name":"Term 1","startDate":"2026-12-01","endDate":"2027-04-02"})"},
                  {2026, 12, 18, "calendar", "", kTerm3Long + "," + kTerm1Jan},
                  {2026, 12, 18, "term", "A", "Term 3"},
                  {2026, 12, 18, "filed", "A", "Term 3"},
                  {2026, 12, 18, "outstanding", "", "", 1000},
                  {2026, 12, 18, "collected", "", "", 1000},
                  {2026, 12, 28, "owes", "B", "", 1000},
                  {2027, 1, 11, "term", "A", "Term 1"},
                  {2027, 1, 11, "owes", "A", "", 1000},
                  {2027, 1, 11, "outstanding", "", "", 3000}}},
        // A school that closed a day early: the save leaves today in the
        // holiday, the coming term current. A payment taken in the cut term
        // from a pupil it charged stays that term's, and the coming term
        // keeps its own id and money.
        Scenario{"a running term cut to end yesterday",
                 {{2026, 12, 1, "calendar", "", kTerm3Long + "," + kTerm1Jan},
                  {2026, 12, 1, "enrol", "A"},
                  {2026, 12, 1, "enrol", "B"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", R"({"_id":"l3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-17"},)" + kTerm1Jan},
                  {2026, 12, 18, "term", "A", "Term 1"},
                  {2026, 12, 18, "filed", "A", "Term 3"},
                  {2026, 12, 18, "collected", "", "", 0},
                  {2026, 12, 18, "outstanding", "", "", 3000},
                  {2027, 1, 11, "owes", "A", "", 1000},
                  {2027, 1, 11, "owes", "B", "", 2000},
                  {2027, 1, 11, "collected", "", "", 0}}},
        // The same on a first calendar over the derived term: it is the
        // school's term that held most of it, never the one to come.
        Scenario{"a first calendar that leaves today in the holiday",
                 {{2026, 12, 1, "enrol", "A"},
                  {2026, 12, 1, "enrol", "B"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", R"({"_id":"ea","name":"A","startDate":"2026-09-01","endDate":"2026-12-10"},)"
                                                  R"({"_id":"eb","name":"B","startDate":"2027-01-11","endDate":"2027-03-01"})"},
                  {2026, 12, 18, "term", "A", "B"},
                  {2026, 12, 18, "filed", "A", "A"},
                  {2027, 1, 11, "owes", "A", "", 1000},
                  {2027, 1, 11, "outstanding", "", "", 3000},
                  {2027, 2, 20, "collected", "", "", 0}}},
        // A switch of structure keeps the begun term's dates: they are what its
        // pupils were charged by, a leaver's included.
        Scenario{"semesters from May: the term in progress keeps its dates, and Semester 2 begins in July",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 5, 10, "settings", "", R"({"termStructure":"semesters"})"},
                  {2027, 5, 10, "owes", "A", "", 2000},
                  {2027, 5, 10, "term", "A", "Term 2 \u00b7 May\u2013Aug 2027"},
                  {2027, 6, 20, "settings", "", R"({"termStructure":"semesters"})"},
                  {2027, 6, 20, "term", "A", "Term 2 \u00b7 May\u2013Aug 2027"},
                  {2027, 6, 20, "owes", "A", "", 2000},
                  {2027, 7, 5, "term", "A", "Semester 2 \u00b7 Jul\u2013Dec 2027"},
                  {2027, 7, 5, "owes", "A", "", 3000}}},
        Scenario{"a switch of structure keeps a leaver's begun semester",
                 {{2026, 7, 10, "settings", "", R"({"termStructure":"semesters"})"},
                  {2026, 7, 10, "enrol", "A"},
                  {2026, 7, 10, "enrol", "B"},
                  {2026, 7, 15, "pay", "A", "", 1000},
                  {2026, 7, 15, "pay", "B", "", 1000},
                  {2026, 8, 20, "leave", "B"},
                  {2026, 10, 5, "settings", "", R"({"termStructure":"terms"})"},
                  {2026, 10, 5, "credit", "B", "", 0},
                  {2026, 10, 5, "owes", "A", "", 0},
                  {2027, 1, 20, "credit", "B", "", 0},
                  {2027, 1, 20, "owes", "B", "", 0},
                  {2027, 1, 20, "owes", "A", "", 1000}}},
        // No save makes a past period a begun term.
        Scenario{"the calendar removed in September",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 2, 10, "calendar", "", kTerm1 + "," + kTerm2 +
                                                    R"(,{"_id":"t3","name":"Term 3","startDate":"2027-09-07","endDate":"2027-12-10"})"},
                  {2027, 9, 15, "owes", "A", "", 3000},
                  {2027, 9, 15, "settings", "", R"({"academicCalendar":[]})"},
                  {2027, 9, 15, "owes", "A", "", 3000},
                  {2027, 9, 15, "term", "A", "Term 3"},
                  {2027, 12, 20, "owes", "A", "", 4000},
                  {2027, 12, 20, "term", "A", "Term 1 \u00b7 Jan\u2013Apr 2028"},
                  {2028, 1, 10, "owes", "A", "", 4000}}},
        Scenario{"a past term entered",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 2, 10, "calendar", "", kTerm1 + "," + kTerm2},
                  {2027, 6, 1, "calendar", "", R"({"_id":"old","name":"Old term","startDate":"2007-01-10","endDate":"2007-04-10"},)" +
                                                   kTerm1 + "," + kTerm2},
                  {2027, 6, 1, "owes", "A", "", 2000},
                  {2027, 6, 1, "calendar", "", R"({"_id":"gap","name":"May week","startDate":"2027-04-05","endDate":"2027-04-20"},)" +
                                                   kTerm1 + "," + kTerm2},
                  {2027, 6, 1, "owes", "A", "", 2000},
                  {2027, 6, 1, "term", "A", "Term 2"}}},
        // When the calendar runs out, no ended term comes back.
        Scenario{"the calendar runs out",
                 {{2026, 9, 20, "enrol", "A"},
                  {2026, 9, 20, "calendar", "", R"({"_id":"t3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-20","isCurrent":true},)" + kTerm1},
                  {2027, 2, 1, "owes", "A", "", 2000},
                  {2027, 4, 20, "term", "A", "Term 2 \u00b7 May\u2013Aug 2027"},
                  {2027, 4, 20, "owes", "A", "", 3000},
                  {2027, 6, 1, "owes", "A", "", 3000},
                  {2027, 9, 5, "owes", "A", "", 4000}}},
        // A begun term's mistyped end date is corrected, and stays corrected.
        Scenario{"a mistyped end date corrected",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 2, 10, "calendar", "", kTerm1 + R"(,{"_id":"t2","name":"Term 2","startDate":"2027-04-28","endDate":"2072-08-01"})"},
                  {2027, 5, 10, "calendar", "", kTerm1 + "," + kTerm2 +
                                                    R"(,{"_id":"t3","name":"Term 3","startDate":"2027-09-07","endDate":"2027-12-10"})"},
                  {2027, 6, 1, "owes", "A", "", 2000},
                  {2027, 9, 10, "term", "A", "Term 3"},
                  {2027, 9, 10, "owes", "A", "", 3000}}},
        // A wrong year corrected by removing the period and entering it
        // anew: the begun term is the entry of its own start, and the term
        // holding today begins as a term of its own.
        Scenario{"a begun term entered anew to correct its year",
                 {{2026, 10, 5, "enrol", "A"},
                  {2026, 10, 5, "calendar", "", R"({"_id":"w3","name":"Term 3","startDate":"2026-09-07","endDate":"2027-12-20"})"},
                  {2026, 10, 5, "pay", "A", "", 1000},
                  {2027, 2, 1, "enrol", "B"},
                  {2027, 2, 1, "calendar", "", R"({"_id":"n3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-20"},)"
                                                R"({"_id":"n1","name":"Term 1","startDate":"2027-01-11","endDate":"2027-04-02"},)"
                                                R"({"_id":"n2","name":"Term 2","startDate":"2027-04-27","endDate":"2027-08-06"})"},
                  {2027, 2, 1, "term", "A", "Term 1"},
                  {2027, 2, 1, "owes", "A", "", 1000},
                  {2027, 2, 1, "outstanding", "", "", 2000},
                  {2027, 5, 1, "outstanding", "", "", 4000}}},
        // A next term's start typed in the past, beside the begun term
        // holding today: the begun term stays current until it ends, and
        // the typed term begins the day after; corrected, nothing moved.
        Scenario{"a next term's start typed in the past and corrected",
                 {{2026, 10, 5, "calendar", "", kTerm3 + "," + kTerm1},
                  {2026, 10, 5, "enrol", "A"},
                  {2026, 10, 5, "calendar", "", kTerm3 + "," + kTerm1Typo},
                  {2026, 10, 5, "term", "A", "Term 3"},
                  {2026, 10, 5, "next term", "", "Term 1"},
                  {2026, 10, 5, "owes", "A", "", 1000},
                  {2026, 10, 6, "pay", "A", "", 1000},
                  {2026, 10, 6, "calendar", "", kTerm3 + "," + kTerm1},
                  {2026, 10, 6, "filed", "A", "Term 3"},
                  {2026, 10, 6, "owes", "A", "", 0},
                  {2026, 10, 6, "collected", "", "", 1000},
                  {2027, 1, 20, "owes", "A", "", 1000}}},
        // The school's first calendar so typed: the derived term in
        // progress is the school's term covering most of it.
        Scenario{"a first calendar with the next term's start typed in the past",
                 {{2026, 9, 2, "enrol", "A"},
                  {2026, 10, 5, "calendar", "", kTerm3 + "," + kTerm1Typo},
                  {2026, 10, 5, "term", "A", "Term 3"},
                  {2026, 10, 5, "owes", "A", "", 1000},
                  {2026, 12, 21, "term", "A", "Term 1"},
                  {2026, 12, 21, "owes", "A", "", 2000}}},
        Scenario{"a next term's start typed in the past and left",
                 {{2026, 10, 5, "calendar", "", kTerm3 + "," + kTerm1},
                  {2026, 10, 5, "enrol", "A"},
                  {2026, 10, 5, "calendar", "", kTerm3 + "," + kTerm1Typo},
                  {2026, 11, 1, "enrol", "B"},
                  {2026, 11, 1, "pay", "B", "", 1000},
                  {2026, 11, 1, "term", "B", "Term 3"},
                  {2026, 11, 20, "leave", "B"},
                  {2026, 11, 20, "calendar", "", kTerm3 + "," + kTerm1Typo},
                  {2026, 11, 20, "owes", "A", "", 1000},
                  {2026, 12, 21, "term", "A", "Term 1"},
                  {2026, 12, 21, "owes", "A", "", 2000},
                  {2026, 12, 21, "owes", "B", "", 0},
                  {2026, 12, 22, "calendar", "", kTerm3 + "," + kTerm1Typo},
                  {2026, 12, 22, "term", "A", "Term 1"},
                  {2027, 2, 1, "owes", "A", "", 2000},
                  {2027, 2, 1, "owes", "B", "", 0},
                  {2027, 2, 1, "filed", "B", "Term 3"}}},
        // A term cut short, a past period entered where it was: a payment
        // taken in that period stays filed under the term it was paid in.
        Scenario{"a term cut short and a past period entered in its place",
                 {{2027, 9, 10, "calendar", "", kTerm3b + "," + kTerm1b},
                  {2027, 10, 10, "enrol", "A"},
                  {2027, 10, 10, "pay", "A", "", 400},
                  {2027, 10, 12, "calendar", "", kTerm3bShort + "," + kPastMid + "," + kTerm1b},
                  {2027, 10, 12, "filed", "A", "Term 3"},
                  {2027, 10, 12, "owes", "A", "", 600},
                  {2028, 1, 20, "owes", "A", "", 600},
                  {2028, 1, 20, "filed", "A", "Term 3"}}},
        // A term wholly inside the running one, entered once its start has
        // passed, never begins.
        Scenario{"a short term entered inside the running term after its start",
                 {{2027, 9, 10, "calendar", "", kTerm3b + "," + kTerm1b},
                  {2027, 9, 10, "enrol", "A"},
                  {2027, 10, 25, "calendar", "", kTerm3b + R"(,{"_id":"mid","name":"Mid","startDate":"2027-10-20","endDate":"2027-10-30"},)" + kTerm1b},
                  {2027, 10, 25, "term", "A", "Term 3"},
                  {2027, 10, 25, "next term", "", "Term 1"},
                  {2027, 11, 5, "owes", "A", "", 1000},
                  {2027, 12, 20, "owes", "A", "", 2000}}},  // Term 3 and the coming Term 1
        // A short term wholly inside a running one is a term of its own:
        // charged from its first day, and still charged once it ends.
        Scenario{"a short term inside a running term",
                 {{2027, 9, 10, "calendar", "", R"({"_id":"a3","name":"Term 3","startDate":"2027-09-06","endDate":"2027-12-05"},)"
                                                 R"({"_id":"mid","name":"Mid","startDate":"2027-10-20","endDate":"2027-10-30"},)"
                                                 R"({"_id":"b1","name":"T1","startDate":"2028-01-10","endDate":"2028-04-01"})"},
                  {2027, 9, 10, "enrol", "A"},
                  {2027, 9, 10, "enrol", "B"},
                  {2027, 9, 10, "next term", "", "Mid"},
                  {2027, 10, 25, "term", "A", "Mid"},
                  {2027, 10, 25, "next term", "", "T1"},
                  {2027, 10, 25, "pay", "A", "", 2000},
                  {2027, 10, 25, "outstanding", "", "", 2000},
                  {2027, 11, 5, "term", "A", "Term 3"},
                  {2027, 11, 5, "owes", "A", "", 0},
                  {2027, 11, 5, "outstanding", "", "", 2000},
                  {2027, 11, 5, "calendar", "", R"({"_id":"a3","name":"Term 3","startDate":"2027-09-06","endDate":"2027-12-05"},)"
                                                 R"({"_id":"mid","name":"Mid","startDate":"2027-10-20","endDate":"2027-10-30"},)"
                                                 R"({"_id":"b1","name":"T1","startDate":"2028-01-10","endDate":"2028-04-01"})"},
                  {2027, 11, 5, "outstanding", "", "", 2000},
                  {2027, 12, 10, "owes", "A", "", 1000},
                  {2027, 12, 10, "outstanding", "", "", 4000}}},
        // Once a term inside the running one is over, money pays the terms'
        // own charges oldest first (the running term began first), and a fee
        // set for this term re-prices the running term, not the one over.
        Scenario{"a term inside the running one, over, and a fee for this term",
                 {{2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "enrol", "A"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kWithExam},
                  {2026, 12, 21, "term", "A", "Exam"},
                  {2026, 12, 21, "pay", "A", "", 200},
                  {2026, 12, 23, "term", "A", "Term 3"},
                  {2026, 12, 23, "owes", "A", "", 800},
                  {2026, 12, 23, "arrears", "A", "", 800},
                  {2026, 12, 23, "pay", "A", "", 100},
                  {2026, 12, 23, "receipt arrears", "", "", 800},
                  {2026, 12, 23, "fee", "", "", 1200},
                  {2026, 12, 23, "outstanding", "", "", 900},
                  {2027, 1, 20, "owes", "A", "", 2100}}},  // Term 1 at 1,200
        Scenario{"a term inside the running one charging a fee of its own",
                 {{2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "enrol", "A"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kWithExam},
                  {2026, 12, 18, "fee", "", "ex", 1500},
                  {2026, 12, 21, "pay", "A", "", 200},
                  {2026, 12, 23, "term", "A", "Term 3"},
                  {2026, 12, 23, "owes", "A", "", 1300},
                  {2026, 12, 23, "arrears", "A", "", 1300}}},
        // A term the day's save brought in, taken out again that day with the
        // cut term's dates given back: every figure is as before the first save.
        Scenario{"a term inserted and taken out the same day",
                 {{2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "enrol", "A"},
                  {2026, 12, 18, "enrol", "B"},
                  {2026, 12, 18, "enrol", "C"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", with_winter("2026-12-15", "2026-12-16")},
                  {2026, 12, 18, "term", "A", "Winter"},
                  {2026, 12, 18, "filed", "A", "Winter"},
                  {2026, 12, 18, "pay", "C", "", 100},  // taken in Winter
                  {2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "term", "A", "Term 3"},
                  {2026, 12, 18, "filed", "A", "Term 3"},
                  {2026, 12, 18, "filed", "C", "Term 3"},
                  {2026, 12, 18, "owes", "B", "", 1000},
                  {2026, 12, 18, "outstanding", "", "", 1900},
                  {2026, 12, 28, "collected", "", "", 1100},
                  {2027, 1, 20, "outstanding", "", "", 4900}}},
        // Pupils admitted while a begun term runs owe it and the term given
        // back its dates once it is taken out; one admitted on the day of the
        // save that takes it out owes that term alone.
        Scenario{"pupils admitted during a begun term taken out later",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 14, "calendar", "", with_winter("2026-12-17", "2026-12-18")},
                  {2026, 12, 19, "term", "A", "Winter"},
                  {2026, 12, 19, "enrol", "B"},
                  {2026, 12, 19, "owes", "B", "", 1000},
                  {2026, 12, 21, "enrol", "C"},
                  {2026, 12, 21, "owes", "C", "", 1000},
                  {2026, 12, 21, "calendar", "", kSchoolYear},
                  {2026, 12, 21, "term", "A", "Term 3"},
                  {2026, 12, 21, "owes", "A", "", 2000},
                  {2026, 12, 21, "owes", "B", "", 2000},
                  {2026, 12, 21, "owes", "C", "", 1000},
                  {2027, 1, 20, "owes", "B", "", 3000},
                  {2027, 1, 20, "owes", "C", "", 2000}}},
        // A term begun on an earlier day and then taken out keeps its charge
        // and its money; it ends the day before the save, and the running
        // term is current again with its dates: no figure drops.
        Scenario{"a begun term taken out of the calendar",
                 {{2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "enrol", "A"},
                  {2026, 12, 18, "enrol", "B"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", with_winter("2026-12-19", "2026-12-20")},
                  {2026, 12, 21, "term", "A", "Winter"},
                  {2026, 12, 21, "pay", "B", "", 300},
                  {2026, 12, 21, "outstanding", "", "", 2700},
                  {2026, 12, 21, "calendar", "", kSchoolYear},
                  {2026, 12, 21, "term", "A", "Term 3"},
                  {2026, 12, 21, "owes", "A", "", 1000},
                  {2026, 12, 21, "owes", "B", "", 1700},
                  {2026, 12, 21, "filed", "B", "Winter"},
                  {2026, 12, 28, "outstanding", "", "", 2700},
                  {2027, 1, 20, "owes", "A", "", 2000},
                  {2027, 1, 20, "owes", "B", "", 2700}}},
        // A term inside the current one entered on its own first day is not
        // a start typed in the past: it begins at the save and is charged then.
        Scenario{"a term inside the current one entered on its first day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kTerm3Long + "," + kExamFromToday + "," + kTerm1Jan},
                  {2026, 12, 18, "term", "A", "Exam"},
                  {2026, 12, 18, "outstanding", "", "", 3000},
                  {2026, 12, 18, "next term", "", "Term 1"},
                  {2026, 12, 20, "term", "A", "Term 3"},
                  {2026, 12, 20, "owes", "A", "", 1000},
                  {2027, 1, 20, "owes", "A", "", 2000},
                  {2027, 1, 20, "owes", "B", "", 3000}}},
        // A term inside the current one starting the same day is the day's
        // term (of one start, the shorter): it begins on its first day, a fee
        // set for this term prices it alone, and the longer term, already
        // begun, is current again after it.
        Scenario{"a term starting with the current one, entered on their first day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2027, 1, 11, "outstanding", "", "", 3000},
                  {2027, 1, 11, "calendar", "", kSchoolYear + "," + orientation_until("2027-01-12")},
                  {2027, 1, 11, "term", "A", "Orientation"},
                  {2027, 1, 11, "outstanding", "", "", 5000},
                  {2027, 1, 11, "fee", "", "", 1500},
                  {2027, 1, 11, "outstanding", "", "", 6000},
                  {2027, 1, 13, "term", "A", "Term 1"},
                  {2027, 1, 13, "outstanding", "", "", 6000},
                  {2027, 1, 13, "owes", "A", "", 2500}}},
        Scenario{"a term starting with the next one, entered the day before",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2027, 1, 10, "calendar", "", kSchoolYear + "," + orientation_until("2027-01-20")},
                  {2027, 1, 10, "term", "A", "Term 1"},
                  {2027, 1, 11, "term", "A", "Orientation"},
                  {2027, 1, 11, "outstanding", "", "", 5000},
                  {2027, 1, 11, "pay", "A", "", 1000},
                  {2027, 1, 11, "owes", "A", "", 1000},
                  {2027, 1, 21, "term", "A", "Term 1"},
                  {2027, 1, 21, "outstanding", "", "", 4000},
                  {2027, 1, 21, "owes", "B", "", 3000}}},
        // A fee set "this term" for a term the day's save brought in goes
        // with it when a save that day takes it out as if it never began:
        // the running term keeps its fee, and the fee stands from the next.
        Scenario{"a this-term fee of a term brought in and taken out the same day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kTerm3Long + "," + kExamFromToday + "," + kTerm1Jan},
                  {2026, 12, 18, "term", "A", "Exam"},
                  {2026, 12, 18, "fee", "", "", 1500},
                  {2026, 12, 18, "outstanding", "", "", 4000},
                  {2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "term", "A", "Term 3"},
                  {2026, 12, 18, "owes", "A", "", 0},
                  {2026, 12, 18, "outstanding", "", "", 1000},
                  {2027, 1, 20, "owes", "A", "", 1500},
                  {2027, 1, 20, "owes", "B", "", 2500}}},
        // A cut that began the next term early, corrected the same day: the
        // next term is to come again, and a fee set for it stands from it.
        Scenario{"a next term pulled in by a typo and put back the same day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kTerm3CutNov + "," + kTerm1Dec},
                  {2026, 12, 18, "term", "A", "Term 1"},
                  {2026, 12, 18, "calendar", "", kSchoolYear},
                  {2026, 12, 18, "term", "A", "Term 3"},
                  {2026, 12, 18, "next term", "", "Term 1"},
                  {2026, 12, 18, "outstanding", "", "", 1000},
                  {2026, 12, 18, "fee", "", "j1", 1500},
                  {2027, 1, 20, "term", "A", "Term 1"},
                  {2027, 1, 20, "owes", "A", "", 1500},
                  {2027, 1, 20, "owes", "B", "", 2500},
                  // Saved once it began, it is kept as begun to its end.
                  {2027, 1, 21, "calendar", "", kSchoolYear},
                  {2027, 1, 21, "one entry a term"},
                  {2027, 4, 10, "owes", "A", "", 3000},
                  {2027, 4, 10, "owes", "B", "", 4000}}},
        // The same cut corrected on a later day: the next term starts on a
        // later day again, so it has not begun, whatever day the cut began
        // it; it begins and charges once, on its own start.
        Scenario{"a next term pulled in by a typo and put back on a later day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 18, "calendar", "", kTerm3CutNov + "," + kTerm1Dec},
                  {2026, 12, 18, "term", "A", "Term 1"},
                  {2026, 12, 19, "calendar", "", kSchoolYear},
                  {2026, 12, 19, "term", "A", "Term 3"},
                  {2026, 12, 19, "next term", "", "Term 1"},
                  {2026, 12, 19, "outstanding", "", "", 1000},
                  {2026, 12, 19, "one entry a term"},
                  {2027, 1, 20, "term", "A", "Term 1"},
                  {2027, 1, 20, "next term", "", "Term 2 \u00b7 May\u2013Aug 2027"},
                  {2027, 1, 20, "owes", "A", "", 2000},
                  {2027, 1, 20, "one entry a term"}}},
        // A fee set for the next term after that correction prices it.
        Scenario{"a next term's fee set after a typo that began it was put back on a later day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kTerm3CutNov + "," + kTerm1Dec},
                  {2026, 12, 19, "calendar", "", kSchoolYear},
                  {2026, 12, 19, "fee", "", "j1", 1500},
                  {2026, 12, 19, "outstanding", "", "", 1000},
                  {2027, 1, 20, "owes", "A", "", 1500},
                  {2027, 1, 20, "owes", "B", "", 2500},
                  {2027, 1, 20, "outstanding", "", "", 4000}}},
        // Money taken while the cut made the next term current stays that
        // term's: the pupil's credit until it begins, then paying it, and in
        // its Collected, counted once.
        Scenario{"a payment taken while a typo made the next term current, put back on a later day",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", kTerm3CutNov + "," + kTerm1Dec},
                  {2026, 12, 18, "pay", "A", "", 1000},
                  {2026, 12, 18, "pay", "B", "", 500},
                  {2026, 12, 19, "calendar", "", kSchoolYear},
                  {2026, 12, 19, "next term", "", "Term 1"},
                  {2026, 12, 19, "fee", "", "j1", 1500},
                  {2026, 12, 19, "credit", "A", "", 1000},
                  {2026, 12, 19, "owes", "B", "", 500},
                  {2026, 12, 19, "collected", "", "", 1000},
                  {2027, 1, 20, "filed", "B", "Term 1"},
                  {2027, 1, 20, "owes", "A", "", 500},
                  {2027, 1, 20, "owes", "B", "", 2000},
                  {2027, 1, 20, "outstanding", "", "", 2500},
                  {2027, 1, 20, "collected", "", "", 1500}}},
        // A begun term taken out while no calendar term holds today ends the
        // day before the save, keeping its charge and money; the calendar's
        // next term is then current, never the deleted one.
        Scenario{"a begun term taken out between calendar terms",
                 {{2026, 12, 10, "calendar", "", with_winter("2026-12-19", "2026-12-20")},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2026, 12, 21, "term", "A", "Winter"},
                  {2026, 12, 21, "pay", "B", "", 300},
                  {2026, 12, 22, "calendar", "", kTerm3EndsDec19 + "," + kTerm1Jan},
                  {2026, 12, 22, "term", "A", "Term 1"},
                  {2026, 12, 22, "filed", "B", "Winter"},
                  {2026, 12, 30, "term", "A", "Term 1"},
                  {2027, 1, 20, "owes", "A", "", 2000},
                  {2027, 1, 20, "owes", "B", "", 2700}}},
        // The same brought in and taken out on one day, the cut term left
        // cut: as if it never began, and the calendar names the term.
        Scenario{"a term brought in and taken out the same day between calendar terms",
                 {{2026, 12, 10, "calendar", "", kSchoolYear},
                  {2026, 12, 10, "enrol", "A"},
                  {2026, 12, 10, "enrol", "B"},
                  {2026, 12, 10, "pay", "A", "", 1000},
                  {2026, 12, 18, "calendar", "", with_winter("2026-12-15", "2026-12-16")},
                  {2026, 12, 18, "term", "A", "Winter"},
                  {2026, 12, 18, "pay", "B", "", 300},  // taken in Winter
                  {2026, 12, 18, "calendar", "", kTerm3EndsDec15 + "," + kTerm1Jan},
                  {2026, 12, 18, "term", "A", "Term 1"},
                  {2026, 12, 18, "filed", "B", "Term 1"},
                  {2026, 12, 18, "collected", "", "", 300},
                  {2027, 1, 20, "owes", "A", "", 1000},
                  {2027, 1, 20, "owes", "B", "", 1700}}},
        // Paid in the holiday for the coming term, re-entered under new ids:
        // a period re-entered under a new id is the same term.
        Scenario{"a holiday payment for the coming term, the calendar entered anew",
                 {{2026, 10, 5, "calendar", "", kTerm3 + "," + kTerm1},
                  {2026, 10, 5, "enrol", "A"},
                  {2026, 10, 5, "pay", "A", "", 1000},
                  {2026, 12, 22, "pay", "A", "", 1000},
                  {2026, 12, 22, "collected", "", "", 1000},
                  {2026, 12, 23, "calendar", "", R"({"_id":"n3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-20"},)"
                                                  R"({"_id":"n1","name":"Term 1","startDate":"2027-01-13","endDate":"2027-04-04"})"},
                  {2026, 12, 23, "collected", "", "", 1000},
                  {2027, 1, 20, "collected", "", "", 1000},
                  {2027, 1, 20, "owes", "A", "", 0}}},
        Scenario{"a begun term re-dated and renamed keeps its id",
                 {{2027, 2, 3, "enrol", "A"},
                  {2027, 2, 10, "calendar", "", kTerm1},
                  {2027, 2, 10, "note term", "A"},
                  {2027, 3, 1, "calendar", "", R"({"_id":"t1","name":"First term","startDate":"2027-01-13","endDate":"2027-04-11"})"},
                  {2027, 3, 1, "same term", "A"},
                  {2027, 4, 8, "term", "A", "First term"},
                  {2027, 4, 8, "owes", "A", "", 1000},
                  {2027, 4, 8, "calendar", "", R"({"_id":"n1","name":"Entered anew","startDate":"2027-01-13","endDate":"2027-04-11"})"},
                  {2027, 4, 8, "same term", "A"},
                  {2027, 4, 8, "term", "A", "Entered anew"},
                  {2027, 4, 8, "owes", "A", "", 1000}}}),
    [](const ::testing::TestParamInfo<Scenario>& info) {
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

// A calendar an earlier release stored with a day its month does not have
// ("2027-06-31") is read with that day running on into the next month, not
// thrown away for the derived terms; correcting it keeps the term begun.
TEST_F(SchoolCalendarTerms, AStoredImpossibleDateRunsOnAndIsCorrected) {
  move_to(2027, 2, 3);
  class_id_ = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1000}})"), "_id");
  run({2027, 2, 3, "enrol", "A"});
  run({2027, 2, 10, "calendar", "", kTerm1 + R"(,{"_id":"t2","name":"Term 2","startDate":"2027-04-28","endDate":"2027-06-30"})"});
  json::array settings = collection("school_settings");
  ASSERT_EQ(settings.size(), 1u);
  std::string text = to_compact_json(settings);
  text.replace(text.find("2027-06-30"), 10, "2027-06-31");
  put_collection("school_settings", text);
  run({2027, 5, 10, "term", "A", "Term 2"});
  run({2027, 5, 10, "owes", "A", "", 2000});
  run({2027, 6, 20, "calendar", "", kTerm1 + "," + kTerm2});
  run({2027, 7, 20, "term", "A", "Term 2"});
  run({2027, 7, 20, "owes", "A", "", 2000});
}

// A history holding a term to come as begun, as an earlier build's
// correction of such a typo, or a device whose clock was ahead, left it:
// the term is to come all the same, a fee set for it prices it, and the
// next save leaves it to begin on its own start.
TEST_F(SchoolCalendarTerms, ATermToComeRecordedAsBegunIsToCome) {
  move_to(2026, 12, 10);
  class_id_ = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1000}})"), "_id");
  run({2026, 12, 10, "calendar", "", kSchoolYear});
  run({2026, 12, 10, "enrol", "A"});
  json::array settings = collection("school_settings");
  ASSERT_EQ(settings.size(), 1u);
  settings[0].as_object()["termHistory"].as_array().emplace_back(
      json::object{{"_id", "j1"}, {"label", "Term 1"}, {"shortLabel", "Term 1"}, {"startDate", "2027-01-11"},
                   {"endDate", "2027-04-02"}, {"begunAt", "2027-01-11T08:00:00.000Z"}});
  put_collection("school_settings", to_compact_json(json::value(settings)));
  run({2026, 12, 19, "next term", "", "Term 1"});
  run({2026, 12, 19, "fee", "", "j1", 1500});
  run({2026, 12, 20, "calendar", "", kSchoolYear});
  run({2026, 12, 20, "next term", "", "Term 1"});
  run({2027, 1, 20, "term", "A", "Term 1"});
  run({2027, 1, 20, "owes", "A", "", 2500});
  run({2027, 1, 20, "one entry a term"});
}

}  // namespace
}  // namespace oak::testing
