// A class fee says from which term it stands: the current term (the default)
// re-prices that term for the class's pupils, what they paid staying paid;
// the next term is charged it when it begins, wherever the school moves its
// dates before then; no other term can be named, and no earlier term's
// charge moves. The class list shows the fee this term charges and any fee
// to come. The school's terms are the derived ones unless a test saves a
// calendar.
#include <optional>
#include <utility>
#include <string>

#include "json/json_reader.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr double kFeeCent = 0.005;

class ClassFeeTerm : public SchoolClockTest {
 public:
  std::string make_class(std::string_view fields) {
    return text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1")" + std::string(fields) + "}}"), "_id");
  }
  std::string enrol(const std::string& klass) {
    return text_of(data("school_create_student_cmd",
                        R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + klass + R"("}})"),
                   "_id");
  }
  // The fee set, for the term named (none: the command's default); "" or the refusal.
  std::string set_fee(const std::string& klass, double fee, std::optional<std::string> term = std::nullopt) {
    std::string args = R"({"classId":")" + klass + R"(","input":{"feesPerTerm":)" + std::to_string(fee) + "}";
    if (term) args += R"(,"termId":")" + *term + R"(")";
    const json::value reply = answer("school_update_class_cmd", args + "}");
    return reply.at("success") == true ? "" : std::string(reply.at("error").as_string());
  }
  void pay(const std::string& pupil, double amount) {
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":)" + std::to_string(amount) +
             R"(,"paymentType":"Tuition Fees","studentId":")" + pupil + R"("}})");
  }
  json::value balance(const std::string& pupil) {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil + R"("})");
  }
  double number(const json::value& object, std::string_view key) { return object.at(key).to_number<double>(); }
  json::value term() { return data("school_get_current_academic_term_cmd"); }
  json::value listed(const std::string& klass) {
    const json::value rows = data("school_get_classes_cmd");
    for (const json::value& row : rows.as_array()) {
      if (text_of(row, "_id") == klass) return row;
    }
    return {};
  }
  void save_calendar(std::string_view entries) {
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + std::string(entries) + "]}}");
  }
};

// A pupil of a 1,000 class paid Term 1 and, in Term 2, 400 of it; then the
// fee is set. Term 1 keeps its fee whichever term is named.
TEST_F(ClassFeeTerm, AFeeStandsFromTheTermItNames) {
  struct Case {
    const char* term;  // "this", "next", "none" (the default), or a term to refuse: "ended", "beyond"
    double fee;
    double owed_now, credit_now, owed_in_term_3;
  };
  const Case cases[] = {
      {"none", 1500, 1100, 0, 1100 + 1500},
      {"this", 1500, 1100, 0, 1100 + 1500},
      {"none", 0, 0, 400, 0},
      {"this", 250, 0, 150, 100},
      {"next", 1500, 600, 0, 600 + 1500},
      {"next", 0, 600, 0, 600},
      {"ended", 1500, 600, 0, 600 + 1000},   // Term 1
      {"beyond", 1500, 600, 0, 600 + 1000},  // next year's Term 1
  };
  int year = 2030;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.fee));
    move_to(year, 1, 10);
    const std::string klass = make_class(R"(,"feesPerTerm":1000)");
    const std::string pupil = enrol(klass);
    pay(pupil, 1000);
    move_to(year, 6, 1);
    pay(pupil, 400);
    const json::value now = term();
    std::optional<std::string> named;
    if (std::string_view(c.term) == "this") named = std::string(text_of(now, "id"));
    if (std::string_view(c.term) == "next") named = std::string(text_of(now.at("nextTerm"), "id"));
    const bool refused = std::string_view(c.term) == "ended" || std::string_view(c.term) == "beyond";
    if (refused) named = std::to_string(std::string_view(c.term) == "ended" ? year : year + 1) + "-T1";
    const json::array stored = collection("school_classes");
    const std::string answer = set_fee(klass, c.fee, named);
    if (refused) {
      EXPECT_EQ(answer, "termId must name the current term or the next one");
      EXPECT_EQ(to_compact_json(collection("school_classes")), to_compact_json(stored));
    } else {
      EXPECT_EQ(answer, "");
    }
    EXPECT_NEAR(number(balance(pupil), "remainingBalance"), c.owed_now, kFeeCent);
    EXPECT_NEAR(number(balance(pupil), "credit"), c.credit_now, kFeeCent);
    move_to(year, 10, 1);
    EXPECT_NEAR(number(balance(pupil), "remainingBalance"), c.owed_in_term_3, kFeeCent);
    if (c.owed_in_term_3 > 0) pay(pupil, c.owed_in_term_3);  // the next case starts from a school owed nothing
    ++year;
  }
}

// On the school's first day the fees it sets are this term's: a starter
// class's and one made without a fee. The till and the list read them.
TEST_F(ClassFeeTerm, TheFirstDaysFeesChargeTheFirstTerm) {
  move_to(2030, 2, 3);
  const std::string starter = make_class(R"(,"feesPerTerm":350)");
  const std::string without = make_class("");
  const std::string ada = enrol(starter);
  const std::string ben = enrol(without);
  EXPECT_EQ(set_fee(starter, 700), "");
  EXPECT_EQ(set_fee(without, 1000), "");
  EXPECT_NEAR(number(balance(ada), "feesPerTerm"), 700, kFeeCent);
  EXPECT_NEAR(number(balance(ada), "remainingBalance"), 700, kFeeCent);
  EXPECT_NEAR(number(balance(ben), "remainingBalance"), 1000, kFeeCent);
  EXPECT_NEAR(data("fees_get_stats_cmd").at("outstanding").to_number<double>(), 1700, kFeeCent);
  pay(ada, 700);
  EXPECT_NEAR(number(balance(ada), "remainingBalance"), 0, kFeeCent);
  EXPECT_NEAR(number(balance(ada), "credit"), 0, kFeeCent);
  EXPECT_NEAR(number(listed(starter), "feeThisTerm"), 700, kFeeCent);
  EXPECT_TRUE(listed(starter).at("feeToCome").is_null());
}

// A fee set for the next term stands from that term: the school moving it
// earlier before it begins, it is still charged the new fee. A fee set for
// this term meanwhile leaves the fee to come standing.
TEST_F(ClassFeeTerm, ANextTermsFeeFollowsTheTermWhereverItsDatesMove) {
  move_to(2031, 1, 20);
  save_calendar(R"({"_id":"c1","name":"Term 1","startDate":"2031-01-12","endDate":"2031-04-05"},
                   {"_id":"c2","name":"Term 2","startDate":"2031-05-04","endDate":"2031-08-02"})");
  const std::string klass = make_class(R"(,"feesPerTerm":1000)");
  const std::string pupil = enrol(klass);
  pay(pupil, 1000);
  ASSERT_EQ(text_of(term().at("nextTerm"), "id"), "c2");
  EXPECT_EQ(set_fee(klass, 1500, "c2"), "");
  EXPECT_EQ(set_fee(klass, 1200), "");  // this term's
  EXPECT_NEAR(number(balance(pupil), "remainingBalance"), 200, kFeeCent);
  const json::value row = listed(klass);
  EXPECT_NEAR(number(row, "feeThisTerm"), 1200, kFeeCent);
  ASSERT_TRUE(row.at("feeToCome").is_object());
  EXPECT_EQ(text_of(row.at("feeToCome"), "termId"), "c2");
  EXPECT_EQ(text_of(row.at("feeToCome"), "termLabel"), "Term 2");
  EXPECT_NEAR(number(row.at("feeToCome"), "feesPerTerm"), 1500, kFeeCent);

  move_to(2031, 4, 10);
  save_calendar(R"({"_id":"c1","name":"Term 1","startDate":"2031-01-12","endDate":"2031-04-05"},
                   {"_id":"c2","name":"Term 2","startDate":"2031-04-20","endDate":"2031-07-18"})");
  move_to(2031, 4, 25);
  EXPECT_NEAR(number(balance(pupil), "remainingBalance"), 200 + 1500, kFeeCent);
  EXPECT_NEAR(number(listed(klass), "feeThisTerm"), 1500, kFeeCent);
}

// A fee set for the next term is that term's fee as set, whatever this
// term's fee is then or becomes: one equal to today's is kept, and a
// correction of this term leaves it standing.
TEST_F(ClassFeeTerm, ANextTermsFeeEqualToTodaysIsKept) {
  move_to(2032, 12, 1);
  const std::string klass = make_class(R"(,"feesPerTerm":300)");
  const std::string pupil = enrol(klass);
  const std::string next(text_of(term().at("nextTerm"), "id"));
  EXPECT_EQ(set_fee(klass, 300, next), "");
  EXPECT_EQ(set_fee(klass, 1000, std::string(text_of(term(), "id"))), "");
  const json::value row = listed(klass);
  EXPECT_NEAR(number(row, "feeThisTerm"), 1000, kFeeCent);
  ASSERT_TRUE(row.at("feeToCome").is_object());
  EXPECT_NEAR(number(row.at("feeToCome"), "feesPerTerm"), 300, kFeeCent);
  move_to(2033, 1, 20);
  EXPECT_NEAR(number(balance(pupil), "feesPerTerm"), 300, kFeeCent);
  EXPECT_NEAR(number(balance(pupil), "remainingBalance"), 1000 + 300, kFeeCent);
}

// The next term moved to start on a day already past (Term 3 cut short to
// end before it, or left to overlap it), the term in progress keeps the fee
// it began under: the next term's fee stands from that term, which begins
// at the save when it alone holds today, else the day after Term 3 ends.
TEST_F(ClassFeeTerm, ANextTermsFeeNeverRepricesTheTermInProgress) {
  struct Case {
    const char* term_3_ends;
    bool next_term_begins_at_the_save;
  };
  const Case cases[] = {{"12-10", true}, {"12-20", false}};
  int year = 2034;
  for (const auto& [end, begins_at_the_save] : cases) {
    SCOPED_TRACE(end);
    const std::string y = std::to_string(year);
    const std::string next_y = std::to_string(year + 1);
    const std::string term_3 = R"({"_id":")" + y + R"(c1","name":"Term 3","startDate":")" + y + R"(-09-07","endDate":")";
    const std::string term_1 = R"({"_id":")" + y + R"(c2","name":"Term 1","startDate":")";
    move_to(year, 11, 2);
    save_calendar(term_3 + y + R"(-12-20"},)" + term_1 + next_y + R"(-01-11","endDate":")" + next_y + R"(-04-02"})");
    const std::string klass = make_class(R"(,"feesPerTerm":1000)");
    const std::string pupil = enrol(klass);
    pay(pupil, 1000);
    EXPECT_EQ(set_fee(klass, 1500, y + "c2"), "");
    move_to(year, 12, 17);
    save_calendar(term_3 + y + "-" + end + R"("},)" + term_1 + y + R"(-12-11","endDate":")" + next_y + R"(-04-02"})");
    for (const int month : {0, 1}) {
      if (month == 1) move_to(year + 1, 1, 20);
      const bool in_term_1 = month == 1 || begins_at_the_save;
      if (in_term_1) EXPECT_EQ(text_of(term(), "id"), y + "c2");
      EXPECT_EQ(text_of(term(), "label"), in_term_1 ? "Term 1" : "Term 3");
      EXPECT_NEAR(number(balance(pupil), "feesPerTerm"), in_term_1 ? 1500 : 1000, kFeeCent);
      EXPECT_NEAR(number(balance(pupil), "remainingBalance"), in_term_1 ? 1500 : 0, kFeeCent);  // Term 3 paid at its 1,000
      EXPECT_NEAR(number(listed(klass), "feeThisTerm"), in_term_1 ? 1500 : 1000, kFeeCent);
    }
    year += 2;
  }
}

// The priced term gone from the calendar, the fee stands from the term that
// takes its place (the same id, else the term holding its start), never one
// term later.
TEST_F(ClassFeeTerm, ANextTermsFeeStandsFromTheTermTakingItsPlace) {
  const char* calendars[] = {
      "",  // emptied: the derived term holding the priced term's start
      R"({"_id":"c1","name":"Term 3","startDate":"2036-09-01","endDate":"2036-12-31"},
         {"_id":"c9","name":"Term One","startDate":"2037-01-11","endDate":"2037-04-02"})",
  };
  int year = 2036;
  for (const char* calendar : calendars) {
    SCOPED_TRACE(calendar);
    move_to(year, 11, 2);
    // Each year's terms have ids of their own: one school keeps every term it began.
    const auto dated = [year](std::string text) {
      for (const auto& [from, to] : {std::pair{std::string("2036"), std::to_string(year)},
                                     std::pair{std::string("2037"), std::to_string(year + 1)},
                                     std::pair{std::string("\"c"), "\"" + std::to_string(year) + "c"}}) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
          text.replace(at, from.size(), to);
        }
      }
      return text;
    };
    save_calendar(dated(R"({"_id":"c1","name":"Term 3","startDate":"2036-09-01","endDate":"2036-12-31"},
                           {"_id":"c2","name":"Term 1","startDate":"2037-01-11","endDate":"2037-04-02"})"));
    const std::string klass = make_class(R"(,"feesPerTerm":1000)");
    const std::string pupil = enrol(klass);
    pay(pupil, 1000);
    EXPECT_EQ(set_fee(klass, 1500, std::to_string(year) + "c2"), "");
    const std::string again = dated(calendar);
    save_calendar(again);
    move_to(year + 1, 1, 20);
    EXPECT_NEAR(number(balance(pupil), "feesPerTerm"), 1500, kFeeCent);
    EXPECT_NEAR(number(balance(pupil), "remainingBalance"), 1500, kFeeCent);
    year += 4;
  }
}

// A term put in before the term a fee was set for, the fee stays in sight
// as the fee to come, named by its term, for as long as it will charge.
TEST_F(ClassFeeTerm, AFeeToComeStaysInSightUntilItCharges) {
  move_to(2046, 11, 2);
  save_calendar(R"({"_id":"c1","name":"Term 3","startDate":"2046-09-07","endDate":"2046-12-20"},
                   {"_id":"c2","name":"Term 1","startDate":"2047-01-11","endDate":"2047-04-02"})");
  const std::string klass = make_class(R"(,"feesPerTerm":1000)");
  enrol(klass);
  EXPECT_EQ(set_fee(klass, 1500, "c2"), "");
  save_calendar(R"({"_id":"c1","name":"Term 3","startDate":"2046-09-07","endDate":"2046-12-20"},
                   {"_id":"w1","name":"Winter","startDate":"2046-12-28","endDate":"2047-01-08"},
                   {"_id":"c2","name":"Term 1","startDate":"2047-01-11","endDate":"2047-04-02"})");
  for (const auto& [month, day] : {std::pair{11, 3}, std::pair{12, 30}}) {
    move_to(2046, month, day);
    const json::value row = listed(klass);
    EXPECT_NEAR(number(row, "feeThisTerm"), 1000, kFeeCent);
    ASSERT_TRUE(row.at("feeToCome").is_object()) << to_compact_json(row);
    EXPECT_EQ(text_of(row.at("feeToCome"), "termId"), "c2");
    EXPECT_NEAR(number(row.at("feeToCome"), "feesPerTerm"), 1500, kFeeCent);
  }
  // A fee set for the term put in shows beside the one kept for the term after.
  move_to(2046, 11, 4);
  EXPECT_EQ(set_fee(klass, 1200, "w1"), "");
  const json::value row = listed(klass);
  EXPECT_EQ(text_of(row.at("feeToCome"), "termId"), "w1");
  EXPECT_EQ(to_compact_json(row.at("feesToCome")),
            R"([{"termId":"w1","termLabel":"Winter","feesPerTerm":1200.0},)"
            R"({"termId":"c2","termLabel":"Term 1","feesPerTerm":1500.0}])");
}

// A short term put in inside this one is the next term, and the fee kept
// for the term after it stays in sight behind it.
TEST_F(ClassFeeTerm, AFeeToComeStaysInSightBehindATermInsideThisOne) {
  move_to(2050, 11, 2);
  const std::string term_3 = R"({"_id":"c1","name":"Term 3","startDate":"2050-09-07","endDate":"2050-12-20"},)";
  const std::string term_1 = R"({"_id":"c2","name":"Term 1","startDate":"2051-01-11","endDate":"2051-04-02"})";
  save_calendar(term_3 + term_1);
  const std::string klass = make_class(R"(,"feesPerTerm":1000)");
  enrol(klass);
  EXPECT_EQ(set_fee(klass, 1500, "c2"), "");
  save_calendar(term_3 + R"({"_id":"m1","name":"Mid","startDate":"2050-11-20","endDate":"2050-11-25"},)" + term_1);
  EXPECT_EQ(text_of(term().at("nextTerm"), "id"), "m1");
  EXPECT_EQ(to_compact_json(listed(klass).at("feesToCome")),
            R"([{"termId":"c2","termLabel":"Term 1","feesPerTerm":1500.0}])");
  move_to(2050, 11, 22);
  EXPECT_EQ(text_of(term().at("nextTerm"), "id"), "c2");
  EXPECT_EQ(text_of(listed(klass).at("feeToCome"), "termId"), "c2");
}

// The fee history is the program's record: a class created with one charges
// its own fee, and the list shows no fee to come it was sent.
TEST_F(ClassFeeTerm, ACreatedClassKeepsNoFeeHistoryItWasSent) {
  move_to(2048, 2, 3);
  const std::string klass = make_class(
      R"(,"feesPerTerm":700,"feeHistory":[{"from":"2020-01-01T00:00:00Z","feesPerTerm":5},)"
      R"({"from":"2048-05-01T00:00:00Z","feesPerTerm":9,"fromTermId":"2048-T2"}],)"
      R"("feeThisTerm":5,"feeToCome":{"termId":"2048-T2","feesPerTerm":9},"feesToCome":[])");
  const std::string pupil = enrol(klass);
  for (const json::value& stored : collection("school_classes")) {
    if (text_of(stored, "_id") != klass) continue;
    for (const char* key : {"feeHistory", "feeThisTerm", "feeToCome", "feesToCome"}) {
      EXPECT_FALSE(stored.as_object().contains(key)) << key;
    }
  }
  const json::value row = listed(klass);
  EXPECT_NEAR(number(row, "feeThisTerm"), 700, kFeeCent);
  EXPECT_TRUE(row.at("feeToCome").is_null());
  move_to(2048, 5, 20);
  EXPECT_NEAR(number(balance(pupil), "remainingBalance"), 1400, kFeeCent);
}

}  // namespace
}  // namespace oak::testing
