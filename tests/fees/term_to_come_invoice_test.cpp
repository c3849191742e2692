// An invoice raised for a term that has not begun is that term's charge: it
// is owed from that term's start, stands for that term's class fee when it is
// a tuition invoice, and moves no figure of the term in progress, neither
// before that term begins nor after. One whose term a calendar save drops, or
// whose term id names no term, goes with the term it was raised in.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "json/json_writer.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr double kToComeCent = 0.005;

class TermToComeInvoice : public SchoolClockTest {
 protected:
  std::string enrol(const std::string& klass, std::string_view name) {
    return text_of(data("school_create_student_cmd", R"({"input":{"firstName":")" + std::string(name) +
                                                         R"(","lastName":"Moyo","classId":")" + klass + R"("}})"),
                   "_id");
  }
  // A tuition invoice of `amount` for the term `term_id` (none: the current term).
  std::string tuition(const std::string& pupil, double amount, std::string_view term_id, std::string_view more = "") {
    const std::string term = term_id.empty() ? "" : R"(,"termId":")" + std::string(term_id) + R"(")";
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                                       R"(","feeType":"tuition","amount":)" + std::to_string(amount) +
                                                       term + std::string(more) + "}}"),
                   "_id");
  }
  json::value balance(const std::string& pupil, std::string_view more = "") {
    return data("school_get_student_term_fee_balance_cmd",
                R"({"studentId":")" + pupil + R"(")" + std::string(more) + "}");
  }
  static double number(const json::value& figures, std::string_view key) { return figures.at(key).to_number<double>(); }
  json::value stored(const std::string& invoice) {
    for (const json::value& one : collection("school_fee_invoices")) {
      if (text_of(one, "_id") == invoice) return one;
    }
    return json::value();
  }
  void save_calendar(std::string_view entries) {
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + std::string(entries) + "]}}");
  }
  // On 15 September 2030, in Term 3 (to 20 December) before Term 1 2031 (from
  // 10 January): a new class of 500 a term.
  std::string class_of_term_3_before_term_1() {
    move_to(2030, 9, 15);
    save_calendar(R"({"_id":"c30-3","name":"Term 3 2030","startDate":"2030-09-01","endDate":"2030-12-20"},)"
                  R"({"_id":"c31-1","name":"Term 1 2031","startDate":"2031-01-10","endDate":"2031-04-10"})");
    return text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":500}})"), "_id");
  }
};

// A class fee of 500 and a tuition invoice of 100 for each pupil, filed as
// the case says, in Term 3 2030; then Term 1 2031 begins. What the pupil owed
// in Term 3 is Term 1's arrears, unchanged by the clock.
TEST_F(TermToComeInvoice, EachInvoiceCountsInTheTermItIsTheChargeOf) {
  move_to(2030, 9, 15);
  const std::string term_3 = R"({"_id":"c30-3","name":"Term 3 2030","startDate":"2030-09-01","endDate":"2030-12-20"})";
  const std::string term_1 = R"({"_id":"c31-1","name":"Term 1 2031","startDate":"2031-01-10","endDate":"2031-04-10"})";
  const std::string term_2 = R"({"_id":"c31-2","name":"Term 2 2031","startDate":"2031-05-01","endDate":"2031-08-20"})";
  save_calendar(term_3 + "," + term_1 + "," + term_2);
  const std::string klass =
      text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":500}})"), "_id");

  struct Case {
    const char* filed;
    std::string pupil = {};
    std::string invoice = {};
    double fees_in_term_3, owed_in_term_3;
    double fees_in_term_1, owed_in_term_1;
  };
  Case cases[] = {
      {.filed = "this term", .fees_in_term_3 = 100, .owed_in_term_3 = 100, .fees_in_term_1 = 500, .owed_in_term_1 = 600},
      // 40 typed on it: it pays that invoice, counted from that term on.
      {.filed = "next term", .fees_in_term_3 = 500, .owed_in_term_3 = 500, .fees_in_term_1 = 100, .owed_in_term_1 = 560},
      // Term 2 dropped by a save: a charge of its own in the term it was raised in.
      {.filed = "a term dropped", .fees_in_term_3 = 600, .owed_in_term_3 = 600, .fees_in_term_1 = 500, .owed_in_term_1 = 1100},
      // As another device may send it: with the term it was raised in, for that term's class fee.
      {.filed = "an unknown term", .fees_in_term_3 = 100, .owed_in_term_3 = 100, .fees_in_term_1 = 500, .owed_in_term_1 = 600},
  };
  for (Case& c : cases) c.pupil = enrol(klass, c.filed);
  cases[0].invoice = tuition(cases[0].pupil, 100, "c30-3");
  cases[1].invoice = tuition(cases[1].pupil, 100, "c31-1", R"(,"paidAmount":40)");
  cases[2].invoice = tuition(cases[2].pupil, 100, "c31-2");
  cases[3].invoice = tuition(cases[3].pupil, 100, "c31-1");
  json::array invoices = collection("school_fee_invoices");
  for (json::value& one : invoices) {
    if (text_of(one, "_id") == cases[3].invoice) one.as_object()["termId"] = "lost-term";
  }
  put_collection("school_fee_invoices", to_compact_json(json::value(invoices)));
  save_calendar(term_3 + "," + term_1);
  ASSERT_TRUE(stored(cases[2].invoice).at("termToCome").as_bool());

  double outstanding = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filed);
    const json::value now = balance(c.pupil);
    EXPECT_NEAR(number(now, "feesPerTerm"), c.fees_in_term_3, kToComeCent);
    EXPECT_NEAR(number(now, "remainingBalance"), c.owed_in_term_3, kToComeCent);
    EXPECT_NEAR(number(now, "credit"), 0, kToComeCent);
    outstanding += c.owed_in_term_3;
  }
  EXPECT_NEAR(number(data("fees_get_stats_cmd"), "outstanding"), outstanding, kToComeCent);
  // The next term's invoice holds what was typed on it, and nothing else yet.
  EXPECT_NEAR(number(stored(cases[1].invoice), "paidAmount"), 40, kToComeCent);
  EXPECT_EQ(text_of(stored(cases[1].invoice), "status"), "partial");
  // Its cancel preview is Term 1's as it begins: cancelled, the class fee and the 40 typed as money.
  const json::value ahead = balance(cases[1].pupil, R"(,"cancelInvoiceId":")" + cases[1].invoice + R"(")");
  EXPECT_EQ(text_of(ahead, "termLabel"), "Term 1 2031");
  EXPECT_NEAR(number(ahead.at("beforeCancel"), "remainingBalance"), cases[1].owed_in_term_1, kToComeCent);
  EXPECT_NEAR(number(ahead, "remainingBalance"), 500 + 500 - 40, kToComeCent);

  move_to(2031, 1, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filed);
    const json::value now = balance(c.pupil);
    EXPECT_EQ(text_of(now, "termId"), "c31-1");
    EXPECT_NEAR(number(now, "feesPerTerm"), c.fees_in_term_1, kToComeCent);
    EXPECT_NEAR(number(now, "remainingBalance"), c.owed_in_term_1, kToComeCent);
    EXPECT_NEAR(number(now, "arrears"), c.owed_in_term_3, kToComeCent);
  }
}

// The term structure's next term, without a calendar: a pupil of a 500 class
// with a Term 3 tuition invoice of 700 (650 typed) and one of 100 for Term 1.
// The cancel preview of the Term 1 invoice gives Term 1's figures as it
// begins, and they are what Term 1 shows once it has.
TEST_F(TermToComeInvoice, TheNextTermsInvoiceIsPreviewedAndChargedAsThatTerms) {
  move_to(2030, 10, 1);
  const std::string pupil = create_pupil_of_class(500);
  const std::string this_term = tuition(pupil, 700, "", R"(,"paidAmount":650)");
  const std::string next_term = tuition(pupil, 100, "2031-T1", R"(,"dueDate":"2031-03-31")");
  EXPECT_EQ(text_of(stored(next_term), "termId"), "2031-T1");

  const json::value now = balance(pupil);
  EXPECT_EQ(text_of(now, "termId"), "2030-T3");
  EXPECT_NEAR(number(now, "feesPerTerm"), 700, kToComeCent);
  EXPECT_NEAR(number(now, "remainingBalance"), 50, kToComeCent);
  // The till's preview of a payment reads the same term.
  EXPECT_NEAR(number(balance(pupil, R"(,"additionalPayment":20)"), "feesPerTerm"), 700, kToComeCent);

  const json::value ahead = balance(pupil, R"(,"cancelInvoiceId":")" + next_term + R"(")");
  EXPECT_TRUE(ahead.at("termToCome").as_bool());
  EXPECT_EQ(text_of(ahead, "termId"), "2031-T1");
  EXPECT_NEAR(number(ahead, "feesPerTerm"), 500, kToComeCent);  // the class fee in its place
  EXPECT_NEAR(number(ahead, "remainingBalance"), 550, kToComeCent);
  const json::value& kept = ahead.at("beforeCancel");
  EXPECT_EQ(text_of(kept, "termId"), "2031-T1");
  EXPECT_NEAR(number(kept, "feesPerTerm"), 100, kToComeCent);
  EXPECT_NEAR(number(kept, "remainingBalance"), 150, kToComeCent);
  EXPECT_NEAR(number(kept, "arrears"), 50, kToComeCent);

  // This term's invoice is previewed in this term: cancelled, 650 typed pays the class fee of 500.
  const json::value here = balance(pupil, R"(,"cancelInvoiceId":")" + this_term + R"(")");
  EXPECT_FALSE(here.at("termToCome").as_bool());
  EXPECT_EQ(text_of(here, "termId"), "2030-T3");
  EXPECT_NEAR(number(here.at("beforeCancel"), "remainingBalance"), 50, kToComeCent);
  EXPECT_NEAR(number(here, "remainingBalance"), 0, kToComeCent);
  EXPECT_NEAR(number(here, "credit"), 150, kToComeCent);

  move_to(2031, 1, 15);
  const json::value begun = balance(pupil);
  EXPECT_EQ(text_of(begun, "termId"), "2031-T1");
  for (std::string_view key : {"feesPerTerm", "remainingBalance", "arrears", "credit"}) {
    EXPECT_NEAR(number(begun, key), number(kept, key), kToComeCent) << key;
  }
  // Begun, it is previewed as any invoice of the term in progress.
  EXPECT_FALSE(balance(pupil, R"(,"cancelInvoiceId":")" + next_term + R"(")").at("termToCome").as_bool());
}

// Nothing of an invoice of a term to come is owed before that term begins:
// whatever its due date it is not overdue then, only pending, partial or paid
// by what was typed on it, and the fee stats count it so. Once its term has
// begun, the rule reads its due date as any other's.
TEST_F(TermToComeInvoice, AnInvoiceOfATermToComeIsNotOverdueBeforeItBegins) {
  const std::string klass = class_of_term_3_before_term_1();
  struct Case {
    const char* term_id;
    const char* due;
    int typed;
    const char* before;  // in Term 3
    const char* begun;   // once Term 1 has begun
  };
  Case cases[] = {
      {"c31-1", "2030-09-10", 0, "pending", "overdue"},
      {"c31-1", "2030-09-10", 40, "partial", "partial"},
      {"c31-1", "2030-09-10", 100, "paid", "paid"},
      {"c31-1", "2031-03-31", 0, "pending", "pending"},
      {"c30-3", "2030-09-10", 0, "overdue", "overdue"},
  };
  const auto trace = [](const Case& c) {
    return std::string(c.term_id) + " due " + c.due + " typed " + std::to_string(c.typed);
  };
  std::vector<std::string> invoices;
  for (const Case& c : cases) {
    SCOPED_TRACE(trace(c));
    const std::string pupil = enrol(klass, "Pupil " + std::to_string(invoices.size()));
    const json::value answer =
        data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                            R"(","feeType":"library","amount":100,"paidAmount":)" +
                                            std::to_string(c.typed) + R"(,"termId":")" + c.term_id +
                                            R"(","dueDate":")" + c.due + R"("}})");
    invoices.push_back(text_of(answer, "_id"));
    EXPECT_EQ(text_of(answer, "status"), c.before);
    EXPECT_EQ(text_of(stored(invoices.back()), "status"), c.before);
  }
  EXPECT_EQ(data("fees_get_stats_cmd").at("overdue").to_number<std::int64_t>(), 1);

  move_to(2031, 2, 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(trace(cases[i]));
    const json::value edited =
        data("fees_update_invoice_cmd", R"({"invoiceId":")" + invoices[i] + R"(","input":{"description":"Books"}})");
    EXPECT_EQ(text_of(edited, "status"), cases[i].begun);
  }
  EXPECT_EQ(data("fees_get_stats_cmd").at("overdue").to_number<std::int64_t>(), 2);
}


// When the next term begins, the first read that shows its invoices finds
// them as the account reads them, and the store holds it: a pupil of a 500
// class who paid 700 in Term 3 has 200 to pay Term 1's tuition invoice of
// 100 with; another, who paid nothing, owes his Term 1 invoice due on its
// second day. Each read starts from the invoices as Term 3 left them. An
// invoice of a pupil no longer held keeps its figures, as of a term begun.
TEST_F(TermToComeInvoice, TheFirstReadAfterItsTermBeginsWritesTheInvoicesByTheAccount) {
  const std::string klass = class_of_term_3_before_term_1();
  const std::string paid_ahead = enrol(klass, "Ada");
  const std::string payment =
      text_of(data("finance_create_cashier_transaction_cmd",
                   R"({"data":{"type":"sale","amount":700,"paymentType":"Tuition Fees","studentId":")" + paid_ahead +
                       R"("}})"),
              "_id");
  const std::string covered = tuition(paid_ahead, 100, "c31-1", R"(,"dueDate":"2031-03-31")");
  const std::string unpaid = tuition(enrol(klass, "Ben"), 100, "c31-1", R"(,"dueDate":"2031-01-11")");
  // And one whose pupil this device no longer holds: no account writes it.
  const std::string gone = enrol(klass, "Cy");
  const std::string orphan = tuition(gone, 100, "c31-1", R"(,"paidAmount":30)");
  json::array students;
  for (const json::value& one : collection("school_students")) {
    if (text_of(one, "_id") != gone) students.push_back(one);
  }
  put_collection("school_students", to_compact_json(json::value(students)));
  ASSERT_EQ(text_of(stored(covered), "status"), "pending");
  ASSERT_NEAR(number(stored(covered), "paidAmount"), 0, kToComeCent);
  const std::string as_term_3_left_them = to_compact_json(json::value(collection("school_fee_invoices")));

  const auto shown = [](const json::value& invoices, const std::string& id) {
    for (const json::value& one : invoices.as_array()) {
      if (text_of(one, "_id") == id) return one;
    }
    return json::value();
  };
  const auto expect_covered = [&](const json::value& invoices) {
    const json::value one = shown(invoices, covered);
    ASSERT_TRUE(one.is_object());
    EXPECT_NEAR(number(one, "paidAmount"), 100, kToComeCent);
    EXPECT_EQ(text_of(one, "status"), "paid");
    EXPECT_EQ(text_of(one, "lastPaymentId"), payment);
  };
  const auto expect_figures = [&](const json::value& invoices) {
    expect_covered(invoices);
    EXPECT_EQ(text_of(shown(invoices, unpaid), "status"), "overdue");
  };
  struct Read {
    const char* name;
    std::function<void()> check;
  };
  const Read reads[] = {
      {"the invoice list", [&] { expect_figures(data("fees_get_invoices_cmd")); }},
      {"the pupil's invoices",
       [&] { expect_covered(data("fees_get_invoices_cmd", R"({"filters":{"studentId":")" + paid_ahead + R"("}})")); }},
      {"the overdue ones",
       [&] {
         const json::value overdue = data("fees_get_invoices_cmd", R"({"filters":{"status":"overdue"}})");
         ASSERT_EQ(overdue.as_array().size(), 1u);
         EXPECT_EQ(text_of(overdue.as_array().at(0), "_id"), unpaid);
       }},
      {"the fee stats", [&] { EXPECT_EQ(data("fees_get_stats_cmd").at("overdue").to_number<std::int64_t>(), 1); }},
      {"the export", [&] { expect_figures(data("database_export_local_cmd").at("school_fee_invoices")); }},
  };
  move_to(2031, 1, 20);
  for (const Read& read : reads) {
    SCOPED_TRACE(read.name);
    put_collection("school_fee_invoices", as_term_3_left_them);
    read.check();
    json::array kept;
    for (const std::string& id : {covered, unpaid}) kept.push_back(stored(id));
    expect_figures(json::value(kept));
    EXPECT_FALSE(stored(covered).as_object().contains("figuredToCome"));
    EXPECT_FALSE(stored(orphan).as_object().contains("figuredToCome"));
    EXPECT_NEAR(number(stored(orphan), "paidAmount"), 30, kToComeCent);
  }
}

// Every read gives an invoice's status as of the day it is read, whatever
// day it was last written on: an unpaid invoice turns overdue the day after
// its due date, one of a term to come only once that term has begun, and the
// list, its filters, the fee stats and the export agree on every day.
TEST_F(TermToComeInvoice, EveryReadGivesTheStatusAsOfToday) {
  const std::string klass = class_of_term_3_before_term_1();
  struct Invoice {
    const char* name;
    const char* term_id;
    const char* due;
    const char* more;  // typed money or a cancellation
    std::string id = {};
  };
  Invoice invoices[] = {
      {"unpaid", "c30-3", "2030-10-01", ""},
      {"partly paid", "c30-3", "2030-10-01", R"(,"paidAmount":40)"},
      {"paid", "c30-3", "2030-10-01", R"(,"paidAmount":100)"},
      {"next term's, due before it begins", "c31-1", "2030-10-01", ""},
      {"next term's, due in it", "c31-1", "2031-01-15", ""},
      {"cancelled", "c30-3", "2030-10-01", R"(,"status":"cancelled")"},
  };
  for (Invoice& invoice : invoices) {
    invoice.id = text_of(data("fees_create_invoice_cmd",
                              R"({"input":{"studentId":")" + enrol(klass, invoice.name) +
                                  R"(","feeType":"library","amount":100,"termId":")" + invoice.term_id +
                                  R"(","dueDate":")" + invoice.due + R"(")" + invoice.more + "}}"),
                         "_id");
  }
  struct Day {
    int year, month, day;
    std::vector<const char*> statuses;  // of `invoices`, in order
  };
  const Day days[] = {
      {2030, 9, 20, {"pending", "partial", "paid", "pending", "pending", "cancelled"}},
      {2030, 10, 1, {"pending", "partial", "paid", "pending", "pending", "cancelled"}},
      {2030, 10, 2, {"overdue", "partial", "paid", "pending", "pending", "cancelled"}},
      {2031, 1, 10, {"overdue", "partial", "paid", "overdue", "pending", "cancelled"}},  // Term 1's first day
      {2031, 1, 20, {"overdue", "partial", "paid", "overdue", "overdue", "cancelled"}},
  };
  const auto statuses_of = [&](const json::value& listed) {
    std::vector<std::string> statuses;
    for (const Invoice& invoice : invoices) {
      std::string status = "(not listed)";
      for (const json::value& one : listed.as_array()) {
        if (text_of(one, "_id") == invoice.id) status = text_of(one, "status");
      }
      statuses.push_back(status);
    }
    return statuses;
  };
  for (const Day& day : days) {
    SCOPED_TRACE(std::to_string(day.year) + "-" + std::to_string(day.month) + "-" + std::to_string(day.day));
    move_to(day.year, day.month, day.day);
    const std::vector<std::string> expected(day.statuses.begin(), day.statuses.end());
    EXPECT_EQ(statuses_of(data("fees_get_invoices_cmd")), expected);
    EXPECT_EQ(statuses_of(data("database_export_local_cmd").at("school_fee_invoices")), expected);
    for (std::string_view status : {"pending", "overdue"}) {
      SCOPED_TRACE(status);
      const json::value listed =
          data("fees_get_invoices_cmd", R"({"filters":{"status":")" + std::string(status) + R"("}})");
      std::vector<std::string> filtered;
      for (const json::value& one : listed.as_array()) filtered.push_back(text_of(one, "_id"));
      std::vector<std::string> wanted;
      for (std::size_t i = 0; i < std::size(invoices); ++i) {
        if (expected[i] == status) wanted.push_back(invoices[i].id);
      }
      std::sort(filtered.begin(), filtered.end());
      std::sort(wanted.begin(), wanted.end());
      EXPECT_EQ(filtered, wanted);
    }
    const json::value own = data("fees_get_invoices_cmd", R"({"filters":{"studentId":")" +
                                                              text_of(stored(invoices[4].id), "studentId") + R"("}})");
    ASSERT_EQ(own.as_array().size(), 1u);
    EXPECT_EQ(text_of(own.as_array().at(0), "status"), expected[4]);
    EXPECT_EQ(data("fees_get_stats_cmd").at("overdue").to_number<std::int64_t>(),
              std::count(expected.begin(), expected.end(), "overdue"));
  }
}

}  // namespace
}  // namespace oak::testing
