// The past stays: what a term charged a pupil is fixed by what was true in
// it (the pupil's class, that class's fee for the term, the pupil's status),
// read from the history the program records as things happen. No later
// class change or delete, fee change, status change or re-label,
// re-admission, graduation mark, calendar save or edit of another member
// changes an earlier term's charge; inputs that would rewrite the past are
// refused. The school's terms are the derived ones (Jan-Apr, May-Aug,
// Sep-Dec) unless a test saves a calendar.
#include <functional>
#include <string>

#include "core/clock.hpp"
#include "json/json_reader.hpp"
#include "school/school_term/calendar_math.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr double kHistoryCent = 0.005;

class RecordedHistory : public SchoolClockTest {
 public:
  using SchoolClockTest::collection;
  using SchoolClockTest::move_to;
  json::value run(std::string_view command, const std::string& args) { return data(command, args); }
  std::string make_class(std::string_view name, double fee) {
    return text_of(data("school_create_class_cmd", R"({"input":{"name":")" + std::string(name) +
                                                       R"(","feesPerTerm":)" + std::to_string(fee) + "}}"),
                   "_id");
  }
  std::string enrol(std::string_view klass, std::string_view more = "") {
    return text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" +
                                                         std::string(klass) + R"(")" + std::string(more) + "}}"),
                   "_id");
  }
  void update_student(const std::string& id, std::string_view patch) {
    data("school_update_student_cmd", R"({"studentId":")" + id + R"(","input":)" + std::string(patch) + "}");
  }
  void pay(const std::string& id, double amount) {
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":)" + std::to_string(amount) +
             R"(,"paymentType":"Tuition Fees","studentId":")" + id + R"("}})");
  }
  json::value balance(const std::string& id) {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + id + R"("})");
  }
  double owed(const std::string& id) { return balance(id).at("remainingBalance").to_number<double>(); }
  double outstanding() { return data("fees_get_stats_cmd").at("outstanding").to_number<double>(); }
  void save_calendar(std::string_view entries) {
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + std::string(entries) + "]}}");
  }
};

// A pupil of a 1,000 class pays Term 1 in full; in Term 2 something changes;
// Term 2 is still charged as it stood when it began, and Term 3 as the change
// leaves it.
TEST_F(RecordedHistory, AChangeInATermDecidesFromTheNextTermOnly) {
  struct Case {
    const char* change;
    std::function<void(RecordedHistory&, const std::string& pupil, const std::string& klass,
                       const std::string& dearer, const std::string& free)>
        make;
    double owed_in_term_3;
  };
  const Case cases[] = {
      {"moved to a 2,000 class", [](auto& t, auto& p, auto&, auto& d, auto&) { t.update_student(p, R"({"classId":")" + d + R"("})"); }, 1000 + 2000},
      {"moved to a class without a fee", [](auto& t, auto& p, auto&, auto&, auto& f) { t.update_student(p, R"({"classId":")" + f + R"("})"); }, 1000},
      {"class cleared", [](auto& t, auto& p, auto&, auto&, auto&) { t.update_student(p, R"({"classId":null})"); }, 1000},
      {"withdrawn", [](auto& t, auto& p, auto&, auto&, auto&) { t.update_student(p, R"({"status":"withdrawn"})"); }, 1000},
      {"withdrawn, then graduated",
       [](auto& t, auto& p, auto&, auto&, auto&) {
         t.update_student(p, R"({"status":"withdrawn"})");
         t.update_student(p, R"({"status":"graduated"})");
       },
       1000},
      {"its class deleted", [](auto& t, auto&, auto& k, auto&, auto&) { t.run("school_delete_class_cmd", R"({"classId":")" + k + R"("})"); }, 1000},
      {"its class's fee raised to 1,500 from the next term",
       [](auto& t, auto&, auto& k, auto&, auto&) {
         const std::string next(text_of(t.run("school_get_current_academic_term_cmd", "{}").at("nextTerm"), "id"));
         t.run("school_update_class_cmd", R"({"classId":")" + k + R"(","input":{"feesPerTerm":1500},"termId":")" + next + R"("})");
       },
       1000 + 1500},
      {"a phone number edited", [](auto& t, auto& p, auto&, auto&, auto&) { t.update_student(p, R"({"guardianPhone":"077 123"})"); }, 1000 + 1000},
      {"history members written by hand",
       [](auto& t, auto& p, auto&, auto&, auto&) {
         t.update_student(p, R"({"statusChangedAt":"2000-01-01T00:00:00.000Z","enrollmentHistory":[]})");
       },
       1000 + 1000},
  };
  int year = 2030;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    move_to(year, 1, 10);
    const std::string klass = make_class("Form 1", 1000);
    const std::string dearer = make_class("Form 2", 2000);
    const std::string free = make_class("Form 0", 0);
    const std::string pupil = enrol(klass);
    pay(pupil, 1000);
    move_to(year, 6, 1);
    EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);
    c.make(*this, pupil, klass, dearer, free);
    EXPECT_NEAR(owed(pupil), 1000, kHistoryCent) << "Term 2 re-priced";
    move_to(year, 10, 1);
    EXPECT_NEAR(owed(pupil), c.owed_in_term_3, kHistoryCent);
    pay(pupil, c.owed_in_term_3);  // the next case starts from a school that is owed nothing
    year += 1;
  }
}

// A leaver re-admitted is charged from its return, not for the terms away;
// one created as gone is never charged, whatever is edited later.
TEST_F(RecordedHistory, ALeaversTermsAwayAreNeverBilled) {
  move_to(2030, 1, 10);
  const std::string klass = make_class("Form 1", 1000);
  const std::string returns = enrol(klass);
  const std::string gone = enrol(klass, R"(,"status":"withdrawn")");
  pay(returns, 1000);
  update_student(returns, R"({"status":"withdrawn"})");
  move_to(2031, 1, 15);
  update_student(gone, R"({"guardianPhone":"077 123"})");
  EXPECT_NEAR(owed(returns), 0, kHistoryCent);
  EXPECT_NEAR(owed(gone), 0, kHistoryCent);
  update_student(returns, R"({"status":"active"})");  // back during Term 1 of 2031: charged it
  EXPECT_NEAR(owed(returns), 1000, kHistoryCent);
  move_to(2031, 5, 15);
  EXPECT_NEAR(owed(returns), 2000, kHistoryCent);
  EXPECT_NEAR(owed(gone), 0, kHistoryCent);
  EXPECT_NEAR(outstanding(), 2000, kHistoryCent);
}

// A graduation mark, and taking it off (another status, or the record
// deleted), decide from when they are made: a pupil graduated in Term 1 is
// charged no term while marked and every term it is a pupil again; the
// record's `graduatedAt` stays the program's date of the first mark.
TEST_F(RecordedHistory, AGraduationMarkOrUnmarkDecidesFromWhenItIsMade) {
  struct Case {
    const char* change;
    std::function<void(RecordedHistory&, const std::string& mark, int year)> later;
    double owed;
  };
  const auto set_status = [](RecordedHistory& t, const std::string& mark, std::string_view status) {
    t.run("graduation_update_cmd", R"({"recordId":")" + mark + R"(","input":{"status":")" + std::string(status) +
                                       R"(","graduatedAt":"2000-01-01T00:00:00.000Z"}})");
  };
  const Case cases[] = {
      {"cleared in Term 3: Term 3 only",
       [&](RecordedHistory& t, const std::string& mark, int year) {
         t.move_to(year, 10, 1);
         set_status(t, mark, "cleared");
       },
       1000},
      {"deleted in Term 3: Term 3 only",
       [](RecordedHistory& t, const std::string& mark, int year) {
         t.move_to(year, 10, 1);
         t.run("graduation_delete_cmd", R"({"recordId":")" + mark + R"("})");
       },
       1000},
      {"deferred in Term 2, graduated again in Term 3: Terms 2 and 3",
       [&](RecordedHistory& t, const std::string& mark, int year) {
         t.move_to(year, 6, 1);
         set_status(t, mark, "deferred");
         t.move_to(year, 10, 1);
         set_status(t, mark, "graduated");
         const json::array records = t.collection("school_graduation");
         EXPECT_EQ(std::string(text_of(records.back(), "graduatedAt")).substr(0, 10), std::to_string(year) + "-01-10");
       },
       2000},
      {"kept: no later term", [](RecordedHistory& t, const std::string&, int year) { t.move_to(year, 10, 1); }, 0},
  };
  int year = 2030;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    move_to(year, 1, 10);
    const std::string pupil = enrol(make_class("Form 6", 1000));
    pay(pupil, 1000);
    const std::string mark = text_of(
        data("graduation_create_cmd", R"({"input":{"studentId":")" + pupil + R"(","status":"graduated"}})"), "_id");
    c.later(*this, mark, year);
    EXPECT_NEAR(owed(pupil), c.owed, kHistoryCent);
    ++year;
  }
}

// A pupil whose enrolment date is next term is not charged the term it is
// entered in; a date that is no day of the calendar, or one before any term
// the school could charge, is refused with nothing stored.
TEST_F(RecordedHistory, TheEnrolmentDateBoundsThePupilsFirstTerm) {
  move_to(2030, 12, 1);
  const std::string klass = make_class("Form 1", 1000);
  const std::string pupil = enrol(klass, R"(,"enrollmentDate":"2031-01-10")");
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  move_to(2031, 1, 12);
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);

  const std::size_t before = collection("school_students").size();
  EXPECT_EQ(error("school_create_student_cmd",
                  R"({"input":{"firstName":"Ben","lastName":"Dube","enrollmentDate":"2031-02-30"}})"),
            "enrollmentDate is not a calendar date");
  EXPECT_EQ(error("school_create_student_cmd",
                  R"({"input":{"firstName":"Ben","lastName":"Dube","enrollmentDate":"2005-01-10"}})"),
            "enrollmentDate is before the school's first term (2031-01-01)");
  EXPECT_EQ(collection("school_students").size(), before);
}

// Calendar saves of every kind keep every term that has begun with its id
// and its charge: a calendar entered after derived terms, one that lists
// next year only, and a period re-entered under a new id.
TEST_F(RecordedHistory, ACalendarSaveKeepsTheTermsThatHaveBegun) {
  move_to(2030, 1, 10);
  const std::string pupil = enrol(make_class("Form 1", 1000));
  move_to(2030, 6, 1);
  EXPECT_NEAR(owed(pupil), 2000, kHistoryCent);  // Terms 1 and 2, unpaid
  const std::string term_2 = std::string(text_of(balance(pupil), "termId"));
  data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil + R"(","feeType":"transport","amount":50}})");

  save_calendar(R"({"_id":"y31","name":"Next Year","startDate":"2031-01-10","endDate":"2031-11-30"})");
  EXPECT_NEAR(owed(pupil), 2050, kHistoryCent);
  EXPECT_EQ(text_of(balance(pupil), "termId"), term_2);
  save_calendar(R"({"_id":"again","name":"Term 2 again","startDate":"2030-05-01","endDate":"2030-08-31"})");
  EXPECT_NEAR(owed(pupil), 2050, kHistoryCent);
  EXPECT_EQ(text_of(balance(pupil), "termId"), term_2);
  EXPECT_NEAR(outstanding(), 2050, kHistoryCent);

  // A day the calendar does not have is refused, nothing stored.
  const json::array stored = collection("school_settings");
  EXPECT_EQ(error("school_update_settings_cmd", R"({"input":{"academicCalendar":[
      {"name":"Term 3","startDate":"2030-09-01","endDate":"2030-06-31"}]}})"),
            "Calendar date does not exist: 2030-06-31");
  EXPECT_EQ(to_compact_json(collection("school_settings")), to_compact_json(stored));
  // The school's term history is the program's: a caller's value is dropped.
  data("school_update_settings_cmd", R"({"input":{"termHistory":[]}})");
  EXPECT_NEAR(owed(pupil), 2050, kHistoryCent);
}

// A tuition invoice stands for its term's class fee, so one filed under an
// earlier term may not price it below the fee it was charged: that would
// hand back a debt, or here turn Term 1's payment into credit. One for the
// current term still stands for its fee.
TEST_F(RecordedHistory, ATuitionInvoiceNeverPricesAnEarlierTermBelowItsFee) {
  move_to(2030, 1, 10);
  const std::string pupil = enrol(make_class("Form 1", 1000));
  const std::string term_1 = std::string(text_of(balance(pupil), "termId"));
  pay(pupil, 1000);
  move_to(2030, 6, 1);
  const auto tuition = [&](double amount, const std::string& term) {
    return R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":)" + std::to_string(amount) +
           (term.empty() ? std::string() : R"(,"termId":")" + term + R"(")") + "}}";
  };
  EXPECT_EQ(error("fees_create_invoice_cmd", tuition(100, term_1)).rfind("A tuition invoice for ", 0), 0u);
  EXPECT_TRUE(collection("school_fee_invoices").empty());
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);  // Term 2 at the class fee
  const std::string past = text_of(data("fees_create_invoice_cmd", tuition(1000, term_1)), "_id");  // stands for it
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);
  const std::string current = text_of(data("fees_create_invoice_cmd", tuition(800, "")), "_id");  // the current term's
  EXPECT_NEAR(owed(pupil), 800, kHistoryCent);

  // An edit is held to the same rule: lowering the past term's, or filing the
  // current term's under it, is refused; other edits stand.
  const auto edit = [&](const std::string& invoice, std::string_view patch) {
    return R"({"invoiceId":")" + invoice + R"(","input":)" + std::string(patch) + "}";
  };
  EXPECT_EQ(error("fees_update_invoice_cmd", edit(past, R"({"amount":100})")).rfind("A tuition invoice for ", 0), 0u);
  EXPECT_EQ(error("fees_update_invoice_cmd", edit(current, R"({"termId":")" + term_1 + R"("})"))
                .rfind("A tuition invoice for ", 0),
            0u);
  data("fees_update_invoice_cmd", edit(past, R"({"description":"Term 1 fees"})"));
  data("fees_update_invoice_cmd", edit(current, R"({"amount":900})"));
  EXPECT_NEAR(owed(pupil), 900, kHistoryCent);
}

// A bursary raised as Term 1's tuition while it was current stays editable
// once it is past, as the fees page saves it (its type and amount sent
// unchanged), raised, cancelled and restored; only lowering it is refused. A
// term id of a period the calendar re-entered is the term it was.
TEST_F(RecordedHistory, APastTermsBursaryIsEditedButNeverLowered) {
  move_to(2030, 1, 10);
  const std::string pupil = enrol(make_class("Form 1", 1000));
  const std::string term_1 = std::string(text_of(balance(pupil), "termId"));
  const std::string bursary = text_of(
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":300}})"),
      "_id");
  move_to(2030, 6, 1);
  EXPECT_NEAR(owed(pupil), 1300, kHistoryCent);
  // The refusal's text, "" when the edit stood.
  const auto edit = [&](std::string_view patch) -> std::string {
    const json::value reply =
        answer("fees_update_invoice_cmd", R"({"invoiceId":")" + bursary + R"(","input":)" + std::string(patch) + "}");
    return reply.at("success") == true ? "" : std::string(reply.at("error").as_string());
  };
  struct Step {
    const char* patch;
    bool refused;
    double owed;
  };
  const Step steps[] = {
      {R"({"feeType":"tuition","amount":300,"description":"Bursary","dueDate":"2030-02-01"})", false, 1300},
      {R"({"feeType":"tuition","amount":500})", false, 1500},
      {R"({"amount":200})", true, 1500},
      {R"({"status":"cancelled"})", false, 2000},
      {R"({"amount":100})", true, 2000},  // lowered while cancelled, to be restored
      {R"({"status":"pending"})", false, 1500},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.patch);
    EXPECT_EQ(!edit(step.patch).empty(), step.refused);
    EXPECT_NEAR(owed(pupil), step.owed, kHistoryCent);
  }

  save_calendar(R"({"_id":"again-1","name":"Term 1","startDate":"2030-01-01","endDate":"2030-04-30"},
                   {"_id":"again-2","name":"Term 2","startDate":"2030-05-01","endDate":"2030-08-31"})");
  const std::string current = text_of(
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":100}})"),
      "_id");
  const std::string moved = error("fees_update_invoice_cmd",
                                  R"({"invoiceId":")" + current + R"(","input":{"termId":"again-1"}})");
  EXPECT_EQ(moved.rfind("A tuition invoice for ", 0), 0u) << moved;
  const std::string library = text_of(
      data("fees_create_invoice_cmd",
           R"({"input":{"studentId":")" + pupil + R"(","feeType":"library","amount":50,"termId":"again-1"}})"),
      "_id");
  const auto stored = [&](const std::string& id) {
    for (const json::value& invoice : collection("school_fee_invoices")) {
      if (text_of(invoice, "_id") == id) return invoice;
    }
    return json::value();
  };
  EXPECT_EQ(text_of(stored(library), "termId"), term_1);
  // A term id that names no term of the school is refused, on an edit as on a
  // new invoice; the term's label follows the term an invoice is moved to.
  for (const char* id : {R"("again-9")", R"(" again-1 ")", R"(["again-1"])", "5"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(error("fees_update_invoice_cmd",
                    R"({"invoiceId":")" + library + R"(","input":{"termId":)" + std::string(id) + "}}"),
              "termId must name a term of the school's calendar");
    EXPECT_EQ(error("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                                   R"(","feeType":"tuition","amount":1000,"termId":)" + id + "}}"),
              "termId must name a term of the school's calendar");
  }
  data("fees_update_invoice_cmd",
       R"({"invoiceId":")" + library + R"(","input":{"termId":"again-2","termLabel":"Mine"}})");
  const json::value current_term = balance(pupil);
  EXPECT_EQ(text_of(stored(library), "termId"), text_of(current_term, "termId"));
  EXPECT_EQ(text_of(stored(library), "termLabel"), text_of(current_term, "termLabel"));
  EXPECT_EQ(edit(R"({"feeType":null})"), "Invalid feeType");
  EXPECT_EQ(edit(R"({"dueDate":"2030-02-30"})"), "dueDate must be a date (YYYY-MM-DD)");
  for (const char* day : {"0000-01-01", "1899-12-31", "2200-01-01", "9999-12-31"}) {
    EXPECT_EQ(edit(R"({"dueDate":")" + std::string(day) + R"("})"), "dueDate must be a day from 1900 to 2199") << day;
  }
  // One an earlier release stored out of those years stands when sent back as it is.
  json::array invoices = collection("school_fee_invoices");
  for (json::value& invoice : invoices) {
    if (text_of(invoice, "_id") == bursary) invoice.as_object()["dueDate"] = "9999-12-31";
  }
  put_collection("school_fee_invoices", to_compact_json(json::value(invoices)));
  EXPECT_EQ(edit(R"({"dueDate":"9999-12-31","description":"Bursary"})"), "");
}

// A pupil in no class when a term began, put in one during it, is charged
// that class's fee for the term, as one who becomes active during it is.
TEST_F(RecordedHistory, APupilPutInAClassDuringATermIsChargedItsFee) {
  move_to(2030, 1, 10);
  const std::string klass = make_class("Form 1", 1000);
  const std::string pupil = enrol("");
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  move_to(2030, 2, 10);
  update_student(pupil, R"({"classId":")" + klass + R"("})");
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);
  update_student(pupil, R"({"classId":""})");  // out of it again: the term stays charged
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);
}

// Next term's tuition raised and paid in advance stays that term's tuition
// when a calendar save takes up the term under a new id before it begins:
// a first calendar in place of the term structure's, then the term entered
// again. The invoice is filed under the term covering its period, with its label.
TEST_F(RecordedHistory, AdvanceTuitionFollowsItsTermThroughACalendarSaveBeforeTheTermBegins) {
  move_to(2030, 11, 10);
  const std::string pupil = enrol(make_class("Form 1", 1000));
  const auto advance = [&](const std::string& term) {
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                                       R"(","feeType":"tuition","amount":1000,"termId":")" + term +
                                                       R"("}})"),
                   "_id");
  };
  const auto stored = [&](const std::string& id) {
    for (const json::value& invoice : collection("school_fee_invoices")) {
      if (text_of(invoice, "_id") == id) return invoice;
    }
    return json::value();
  };
  const std::string first = advance("2031-T1");
  pay(pupil, 2000);
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  move_to(2030, 12, 10);
  const std::string term_1 = R"({"_id":"c31-1","name":"Term 1 2031","startDate":"2031-01-10","endDate":"2031-04-10"})";
  save_calendar(term_1 + R"(,{"_id":"c31-2","name":"Term 2 2031","startDate":"2031-05-01","endDate":"2031-08-31"})");
  EXPECT_EQ(text_of(stored(first), "termId"), "c31-1");
  EXPECT_EQ(text_of(stored(first), "termLabel"), "Term 1 2031");
  move_to(2031, 1, 20);
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);

  const std::string second = advance("c31-2");
  pay(pupil, 1000);
  move_to(2031, 3, 1);
  save_calendar(term_1 + R"(,{"_id":"d31-2","name":"Summer term","startDate":"2031-05-01","endDate":"2031-08-31"})");
  EXPECT_EQ(text_of(stored(second), "termId"), "d31-2");
  EXPECT_EQ(text_of(stored(second), "termLabel"), "Summer term");
  move_to(2031, 6, 1);
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  EXPECT_NEAR(balance(pupil).at("arrears").to_number<double>(), 0, kHistoryCent);

  // A term to come dropped with nothing in its place: its advance tuition
  // stays a charge of its own, never the current term's in place of its fee.
  const std::string term_2 = R"(,{"_id":"d31-2","name":"Summer term","startDate":"2031-05-01","endDate":"2031-08-31"})";
  save_calendar(term_1 + term_2 + R"(,{"_id":"d31-3","name":"Term 3","startDate":"2031-09-10","endDate":"2031-12-10"})");
  const std::string other = enrol(text_of(collection("school_classes")[0], "_id"));
  const std::string third = text_of(
      data("fees_create_invoice_cmd",
           R"({"input":{"studentId":")" + other + R"(","feeType":"tuition","amount":1000,"termId":"d31-3"}})"),
      "_id");
  pay(other, 2000);
  save_calendar(term_1 + term_2);
  EXPECT_TRUE(stored(third).at("termToCome").as_bool());
  EXPECT_NEAR(owed(other), 0, kHistoryCent);
  EXPECT_NEAR(balance(other).at("credit").to_number<double>(), 0, kHistoryCent);
  EXPECT_NEAR(balance(other).at("feesPerTerm").to_number<double>(), 2000, kHistoryCent);
}

// No walk of terms stops at a count: a pupil of twenty-five years ago (as an
// old record holds it) keeps every term charged, and the others theirs.
TEST_F(RecordedHistory, TheTermsAreWalkedAsFarAsTheDatesGo) {
  move_to(2030, 1, 10);
  const std::string klass = make_class("Form 1", 10);
  const std::string now_pupil = enrol(klass);
  json::array students = collection("school_students");
  students.emplace_back(parse_json(R"({"_id":"old","orgId":")" + company_ + R"(","firstName":"Old","lastName":"Pupil",
      "classId":")" + klass + R"(","status":"active","createdAt":"2005-01-10T00:00:00.000Z"})").value());
  put_collection("school_students", to_compact_json(json::value(students)));
  EXPECT_NEAR(owed("old"), 10 * 3 * 25 + 10, kHistoryCent);
  EXPECT_NEAR(owed(now_pupil), 10, kHistoryCent);
}

// A pupil who owes or holds money is not deleted (the refusal names the
// balance), and the school's currency does not change under it even once no
// class charges a fee.
TEST_F(RecordedHistory, MoneyOwedOrHeldKeepsThePupilAndTheCurrency) {
  move_to(2030, 1, 10);
  const std::string klass = make_class("Form 1", 1000);
  const std::string pupil = enrol(klass);
  pay(pupil, 400);
  EXPECT_EQ(error("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})"),
            "This student owes 600.00 USD: settle the balance before deleting the student");
  move_to(2030, 6, 1);
  data("school_update_class_cmd", R"({"classId":")" + klass + R"(","input":{"feesPerTerm":0}})");  // from Term 2
  move_to(2030, 10, 1);
  EXPECT_NEAR(owed(pupil), 600, kHistoryCent);
  EXPECT_NE(error("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"ZAR"}})"), "");
  pay(pupil, 700);
  EXPECT_EQ(error("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})"),
            "This student holds a credit of 100.00 USD: refund it before deleting the student");
  data("finance_create_cashier_transaction_cmd",
       R"({"data":{"type":"refund","amount":100,"paymentType":"Tuition Fees","studentId":")" + pupil + R"("}})");
  data("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})");
  EXPECT_TRUE(collection("school_students").empty());
}

// Fee figures are to the cent, however many thirds were added.
TEST_F(RecordedHistory, FeeFiguresAreRoundedToTheCent) {
  move_to(2030, 1, 10);
  const std::string klass = make_class("Form 1", 100.1);
  for (int i = 0; i < 7; ++i) enrol(klass);
  const double total = outstanding();
  EXPECT_EQ(to_compact_json(json::value(total)), "700.7");
}

}  // namespace
}  // namespace oak::testing

namespace oak::testing {
namespace {

// A change made before a pupil's start replaces the starting step: a pupil
// entered for next term and withdrawn or moved before it begins is charged
// as the change leaves it.
TEST_F(RecordedHistory, AChangeBeforeThePupilsStartReplacesTheStart) {
  const std::pair<const char*, double> cases[] = {{"withdrawn", 0}, {"moved to a 100 class", 100}, {"moved twice", 100}};
  int year = 2030;
  for (const auto& [change, owed_then] : cases) {
    SCOPED_TRACE(change);
    move_to(year, 12, 1);
    const std::string klass = make_class("Form 1", 1000);
    const std::string cheap = make_class("Form 0", 100);
    const std::string pupil = enrol(klass, R"(,"enrollmentDate":")" + std::to_string(year + 1) + R"(-01-10")");
    if (std::string_view(change) == "withdrawn") update_student(pupil, R"({"status":"withdrawn"})");
    if (std::string_view(change) == "moved twice") update_student(pupil, R"({"classId":")" + make_class("Form 2", 2000) + R"("})");
    if (std::string_view(change) != "withdrawn") update_student(pupil, R"({"classId":")" + cheap + R"("})");
    move_to(year + 1, 1, 12);
    EXPECT_NEAR(owed(pupil), owed_then, kHistoryCent);
    year += 2;
  }
}

// One rule for an `enrollmentDate`, on create and update: a day of the
// calendar, from the start of the earliest term the school's records reach
// (a term its pupils were charged, whether or not settings were saved in it).
TEST_F(RecordedHistory, AnEnrolmentDateIsReadByOneRuleOnCreateAndUpdate) {
  move_to(2031, 5, 10);
  const std::string klass = make_class("Form 1", 1000);
  const std::string first = enrol(klass);
  move_to(2031, 10, 1);
  const std::string late = enrol(klass, R"(,"enrollmentDate":"2031-05-20")");
  EXPECT_NEAR(owed(late), 2000, kHistoryCent);
  const std::pair<const char*, const char*> refused[] = {
      {R"("2031-04-20")", "enrollmentDate is before the school's first term (2031-05-01)"},
      {R"("1990-01-01")", "enrollmentDate is before the school's first term (2031-05-01)"},
      {R"("garbage")", "enrollmentDate is not a calendar date"},
      {R"("2031-05-12garbage")", "enrollmentDate is not a calendar date"},
      {R"("2031-05-12T25:00:00Z")", "enrollmentDate is not a calendar date"},
      {R"("2031-5-12")", "enrollmentDate is not a calendar date"},
      {"5", "enrollmentDate is not a calendar date"},
  };
  for (const auto& [date, message] : refused) {
    const json::array stored = collection("school_students");
    EXPECT_EQ(error("school_create_student_cmd",
                    std::string(R"({"input":{"firstName":"Ben","lastName":"Dube","enrollmentDate":)") + date + "}}"),
              message);
    EXPECT_EQ(error("school_update_student_cmd",
                    R"({"studentId":")" + first + R"(","input":{"enrollmentDate":)" + date + "}}"),
              message);
    EXPECT_EQ(to_compact_json(collection("school_students")), to_compact_json(stored)) << date;
  }
  update_student(first, R"({"enrollmentDate":"2031-05-12"})");
}

// A changed enrolment date moves the pupil's start, as a create with that
// date would have it, while no ended term's charge moves.
TEST_F(RecordedHistory, AChangedEnrolmentDateMovesTheStart) {
  move_to(2032, 12, 1);
  const std::string klass = make_class("Form 1", 1000);
  enrol(klass);  // the school's records reach this term
  const std::string coming = enrol(klass, R"(,"enrollmentDate":"2033-01-10")");
  const std::string today = enrol(klass);
  const std::string as_made = enrol(klass, R"(,"enrollmentDate":"2033-05-03")");
  for (const std::string& pupil : {coming, today}) update_student(pupil, R"({"enrollmentDate":"2033-05-03"})");
  move_to(2033, 2, 1);
  for (const std::string& pupil : {coming, today, as_made}) EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  move_to(2033, 5, 10);
  for (const std::string& pupil : {coming, today, as_made}) EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);

  update_student(today, R"({"enrollmentDate":"2033-05-01T08:00:00Z"})");  // within its term: nothing moves
  const json::array stored = collection("school_students");
  EXPECT_EQ(error("school_update_student_cmd", R"({"studentId":")" + today + R"(","input":{"enrollmentDate":"2033-02-01"}})"),
            "enrollmentDate cannot move a start into or out of an ended term (the current term began 2033-05-01)");
  EXPECT_EQ(to_compact_json(collection("school_students")), to_compact_json(stored));
  EXPECT_NEAR(owed(today), 1000, kHistoryCent);
}

// A start is never moved past a later step of the pupil's history: the class
// move, the leaving or the graduation stays, and so does the ended term's
// charge it gave.
TEST_F(RecordedHistory, AStartNeverPassesThePupilsNextStep) {
  move_to(2036, 10, 5);
  const std::string cheap = make_class("Form 1 lite", 100);
  const std::string full = make_class("Form 1", 1000);
  const std::string mover = enrol(cheap);
  pay(mover, 100);
  const std::string leaver = enrol(full);
  const std::string graduate = enrol(full);
  move_to(2036, 10, 20);
  update_student(mover, R"({"classId":")" + full + R"("})");
  update_student(leaver, R"({"status":"withdrawn"})");
  data("graduation_create_cmd", R"({"input":{"studentId":")" + graduate + R"(","status":"graduated"}})");
  move_to(2037, 1, 20);
  for (const std::string& pupil : {mover, leaver, graduate}) {
    for (const char* day : {"2036-10-20", "2036-10-25"}) {
      EXPECT_EQ(error("school_update_student_cmd", R"({"studentId":")" + pupil + R"(","input":{"enrollmentDate":")" +
                                                       day + R"("}})"),
                "enrollmentDate must be before the pupil's next recorded change of class or status (2036-10-20)");
    }
    update_student(pupil, R"({"enrollmentDate":"2036-10-10"})");  // before it: the start moves within its term
    EXPECT_NEAR(owed(pupil), 1000, kHistoryCent) << pupil;
  }
}

// A pupil admitted into a class without a fee, her place until her class is
// known, is charged the class she is put in during the term.
TEST_F(RecordedHistory, AClassWithoutAFeeDecidesNoCharge) {
  move_to(2034, 2, 1);
  const std::string waiting = text_of(data("school_create_class_cmd", R"({"input":{"name":"Placeholder"}})"), "_id");
  const std::string form = make_class("Form 1", 1000);
  const std::string ann = enrol(waiting);
  update_student(ann, R"({"classId":")" + form + R"("})");
  EXPECT_NEAR(owed(ann), 1000, kHistoryCent);
  pay(ann, 1000);
  EXPECT_NEAR(balance(ann).at("credit").to_number<double>(), 0, kHistoryCent);
}

// A status set away from "graduated" ends the graduation as an unmark does.
TEST_F(RecordedHistory, AStatusAwayFromGraduatedEndsTheGraduation) {
  move_to(2030, 1, 10);
  const std::string pupil = enrol(make_class("Form 6", 1000));
  pay(pupil, 1000);
  update_student(pupil, R"({"status":"graduated"})");
  move_to(2030, 6, 1);
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  update_student(pupil, R"({"status":"active"})");
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);
  move_to(2030, 10, 1);
  EXPECT_NEAR(owed(pupil), 2000, kHistoryCent);
}

// Graduation is one fact: the list's mark sets the pupil's standing and its
// unmark gives back the one before, and a standing changed to or away from
// "graduated" marks the pupil's place on the list or takes the mark off.
TEST_F(RecordedHistory, TheGraduationListAndThePupilsStandingAgree) {
  move_to(2035, 1, 10);
  const std::string pupil = enrol(make_class("Form 6", 1000));
  pay(pupil, 1000);
  const auto standing = [&] { return std::string(text_of(run("school_get_student_cmd", R"({"studentId":")" + pupil + R"("})"), "status")); };
  const auto listed = [&] { return std::string(text_of(collection("school_graduation").at(0), "status")); };
  const std::string mark =
      text_of(data("graduation_create_cmd", R"({"input":{"studentId":")" + pupil + R"(","status":"graduated"}})"), "_id");
  EXPECT_EQ(standing(), "graduated");
  move_to(2035, 6, 1);
  EXPECT_NEAR(owed(pupil), 0, kHistoryCent);
  update_student(pupil, R"({"status":"active"})");
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);
  EXPECT_EQ(listed(), "eligible");
  EXPECT_EQ(data("graduation_get_stats_cmd").at("graduated"), 0);

  update_student(pupil, R"({"status":"graduated"})");
  EXPECT_EQ(listed(), "graduated");
  move_to(2035, 10, 1);
  EXPECT_NEAR(owed(pupil), 1000, kHistoryCent);  // Term 3 not charged
  run("graduation_delete_cmd", R"({"recordId":")" + mark + R"("})");
  EXPECT_EQ(standing(), "active");
  EXPECT_NEAR(owed(pupil), 2000, kHistoryCent);
}

// A pupil set "graduated" who was never on the graduation list is put on it,
// under the id the list's own mark gives the pupil's record.
TEST_F(RecordedHistory, AGraduatedStandingPutsThePupilOnTheList) {
  move_to(2038, 1, 10);
  const std::string klass = make_class("Form 6", 1000);
  const std::string pupil = enrol(klass);
  update_student(pupil, R"({"status":"graduated"})");
  const json::array listed = data("graduation_get_cmd").get_array();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(text_of(listed.at(0), "studentId"), pupil);
  EXPECT_EQ(text_of(listed.at(0), "status"), "graduated");
  EXPECT_EQ(data("graduation_get_stats_cmd").at("graduated"), 1);
  const std::string by_mark = enrol(klass);
  const std::string marked = text_of(
      data("graduation_create_cmd", R"({"input":{"studentId":")" + by_mark + R"(","status":"graduated"}})"), "_id");
  data("graduation_delete_cmd", R"({"recordId":")" + marked + R"("})");
  update_student(by_mark, R"({"status":"graduated"})");
  EXPECT_EQ(text_of(collection("school_graduation").at(1), "_id"), marked);
  update_student(pupil, R"({"status":"active"})");
  EXPECT_EQ(text_of(collection("school_graduation").at(0), "status"), "eligible");
  EXPECT_EQ(collection("school_graduation").size(), 2u);
}

// A standing is one the program knows: any other text would stop the
// charges unseen. One an older record holds is kept while it is not changed.
TEST_F(RecordedHistory, AStandingIsOneTheProgramKnows) {
  move_to(2036, 1, 10);
  const std::string pupil = enrol(make_class("Form 1", 1000));
  const json::array stored = collection("school_students");
  for (const char* status : {R"("garbage")", R"("")", R"("GRADUATED")", R"("pending")", "5", "null"}) {
    SCOPED_TRACE(status);
    if (std::string_view(status) != "5" && std::string_view(status) != "null") {
      EXPECT_EQ(error("school_create_student_cmd",
                      std::string(R"({"input":{"firstName":"Ben","lastName":"Dube","status":)") + status + "}}"),
                "status must be one of active, graduated, withdrawn");
    }
    EXPECT_EQ(error("school_update_student_cmd",
                    R"({"studentId":")" + pupil + R"(","input":{"status":)" + std::string(status) + "}}"),
              "status must be one of active, graduated, withdrawn");
    EXPECT_EQ(to_compact_json(collection("school_students")), to_compact_json(stored));
  }
  update_student(pupil, R"({"status":"withdrawn"})");
  json::array older = collection("school_students");
  older.at(0).as_object()["status"] = "suspended";
  put_collection("school_students", to_compact_json(json::value(older)));
  update_student(pupil, R"({"status":"suspended","notes":"kept"})");
  EXPECT_EQ(text_of(collection("school_students").at(0), "notes"), "kept");
}

// An edit of a graduation record that leaves it graduated changes no charge,
// also for a record the previous release made (its pupil's history holds
// no mark: the record's date stands).
TEST_F(RecordedHistory, EditingAGraduationRecordChangesNoCharge) {
  move_to(2030, 1, 10);
  const std::string pupil = enrol(make_class("Form 6", 1000));
  pay(pupil, 1000);
  put_collection("school_graduation", R"([{"_id":"old-mark","orgId":")" + company_ + R"(","studentId":")" + pupil +
                                          R"(","status":"graduated","graduatedAt":"2030-01-15T09:00:00.000Z",)"
                                          R"("createdAt":"2030-01-15T09:00:00.000Z"}])");
  const std::string mine = enrol(make_class("Form 5", 1000));
  pay(mine, 1000);
  const std::string mark =
      text_of(data("graduation_create_cmd", R"({"input":{"studentId":")" + mine + R"(","status":"graduated"}})"), "_id");
  move_to(2030, 10, 1);
  for (const auto& [record, who] : {std::pair{std::string("old-mark"), pupil}, std::pair{mark, mine}}) {
    EXPECT_NEAR(owed(who), 0, kHistoryCent);
    data("graduation_update_cmd", R"({"recordId":")" + record + R"(","input":{"notes":"gown returned"}})");
    data("graduation_update_cmd", R"({"recordId":")" + record + R"(","input":{"status":"graduated"}})");
    EXPECT_NEAR(owed(who), 0, kHistoryCent) << record;
  }
}

}  // namespace
}  // namespace oak::testing
