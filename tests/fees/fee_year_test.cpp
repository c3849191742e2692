// A school's year with the program's clock moved through three terms and the
// year's end: pupils who pay the term, underpay, prepay the year, pay arrears,
// leave, graduate, are invoiced before and after paying, have an invoice
// lowered, cancelled or kept from deletion, and get refunds. After every step
// each pupil's account keeps its law (owed - credit = charges - money) and
// every page's figure agrees with a small model of the charges and the money.
#include <algorithm>
#include <map>

#include "core/clock.hpp"
#include "school/school_term/calendar_math.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr double kCent = 0.005;

// What the model knows of a pupil: what it was charged and what it paid.
struct ModelPupil {
  std::string id;
  double charges = 0;
  double money = 0;
  double owed() const { return std::max(charges - money, 0.0); }
  double credit() const { return std::max(money - charges, 0.0); }
};

class FeeYear : public SchoolClockTest {
 protected:
  ModelPupil& enrol(const std::string& name) {
    ModelPupil& pupil = pupils_[name];
    pupil.id = text_of(data("school_create_student_cmd", R"({"input":{"firstName":")" + name +
                                                             R"(","lastName":"Pupil","classId":")" + class_ + R"("}})"),
                       "_id");
    return pupil;
  }
  // A new term charges every pupil still at the school its class fee.
  void charge_term(double fee, std::initializer_list<const char*> leavers = {}) {
    for (auto& [name, pupil] : pupils_) {
      if (std::find(leavers.begin(), leavers.end(), name) == leavers.end()) pupil.charges += fee;
    }
  }
  json::value pay(const std::string& name, double amount, std::string_view type = "sale") {
    ModelPupil& pupil = pupils_.at(name);
    pupil.money += type == "refund" ? -amount : amount;
    return data("finance_create_cashier_transaction_cmd",
                R"({"data":{"type":")" + std::string(type) + R"(","amount":)" + std::to_string(amount) +
                    R"(,"paymentType":"Tuition Fees","studentId":")" + pupil.id + R"("}})");
  }
  std::string bill(const std::string& name, std::string_view fee_type, double amount) {
    ModelPupil& pupil = pupils_.at(name);
    pupil.charges += amount;
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil.id + R"(","feeType":")" +
                                                       std::string(fee_type) + R"(","amount":)" +
                                                       std::to_string(amount) + "}}"),
                   "_id");
  }
  static double number(const json::value& object, std::string_view key) {
    const json::value* value = object.is_object() ? object.as_object().if_contains(key) : nullptr;
    return value != nullptr && value->is_number() ? value->to_number<double>() : 0.0;
  }

  // Every figure of every pupil, and the school's, against the model.
  void check(const std::string& step) {
    SCOPED_TRACE(step);
    std::map<std::string, json::value> listed;
    const json::value rows = data("school_get_students_with_balances_cmd");
    for (const json::value& row : rows.as_array()) {
      listed[std::string(text_of(row, "_id"))] = row.at("feeBalance");
    }
    double owed = 0;
    for (const auto& [name, pupil] : pupils_) {
      SCOPED_TRACE(name);
      const json::value balance =
          data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil.id + R"("})");
      EXPECT_NEAR(number(balance, "remainingBalance"), pupil.owed(), kCent);
      EXPECT_NEAR(number(balance, "credit"), pupil.credit(), kCent);
      // The term's share never passes what is owed.
      EXPECT_LE(number(balance, "feesPerTerm") - number(balance, "paidThisTerm"), pupil.owed() + kCent);
      EXPECT_NEAR(number(listed.at(pupil.id), "remainingBalance"), pupil.owed(), kCent);
      EXPECT_NEAR(number(listed.at(pupil.id), "credit"), pupil.credit(), kCent);
      const json::value receipt = data("school_get_receipt_fee_info_cmd", R"({"studentId":")" + pupil.id + R"("})");
      if (pupil.owed() > kCent) {
        EXPECT_NEAR(number(receipt, "termFeesRemaining"), pupil.owed(), kCent);
      }
      owed += pupil.owed();
    }
    const json::value stats = data("fees_get_stats_cmd");
    EXPECT_NEAR(number(stats, "outstanding"), owed, kCent);
    EXPECT_NEAR(number(stats, "collected"),
                number(data("school_get_dashboard_stats_cmd", R"({"orgId":null})"), "feesThisMonth"), kCent);
  }

  std::string class_;
  std::map<std::string, ModelPupil> pupils_;
};

TEST_F(FeeYear, EveryFigureAgreesWithTheModelThroughThreeTermsAndTheYearsEnd) {
  move_to(2030, 1, 15);  // Term 1
  class_ = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1000}})"), "_id");
  for (const char* name : {"Ada", "Ben", "Cleo", "Dan", "Eve", "Fay", "Gus"}) enrol(name);
  charge_term(1000);
  check("enrolled");
  pay("Ada", 1000);
  pay("Ben", 400);                                   // underpays
  EXPECT_NEAR(number(pay("Cleo", 3000), "feeCredit"), 2000, kCent);  // prepays the year
  pay("Dan", 1000);
  pay("Eve", 1000);
  pay("Gus", 1000);
  bill("Fay", "library", 50);  // adds to the class fee
  pay("Fay", 1050);
  check("term 1 paid");

  move_to(2030, 5, 10);  // Term 2: last term's 600 is still Ben's
  charge_term(1000);
  check("term 2 opens");
  pay("Ben", 1600);  // the arrears and the term
  pay("Ada", 500);
  data("school_update_student_cmd", R"({"studentId":")" + pupils_.at("Dan").id + R"(","input":{"status":"withdrawn"}})");
  data("graduation_create_cmd", R"({"input":{"studentId":")" + pupils_.at("Eve").id + R"(","status":"graduated"}})");
  check("term 2 paid in part, two leave");

  // Paid before the invoice: the tuition invoice stands for the class fee
  // and takes the money paid toward it.
  pay("Fay", 1000);
  pupils_.at("Fay").charges -= 1000;
  bill("Fay", "tuition", 1200);
  check("invoiced after paying");

  // Gus pays ahead; a later invoice draws on the credit; lowered, it hands
  // the rest back; it cannot be deleted while it holds money; cancelled, it
  // is no charge and all its money is credit.
  pay("Gus", 1300);
  const std::string library = bill("Gus", "library", 300);
  check("invoice paid by the credit");
  data("fees_update_invoice_cmd", R"({"invoiceId":")" + library + R"(","input":{"amount":100}})");
  pupils_.at("Gus").charges -= 200;
  check("invoice lowered");
  EXPECT_NE(error("fees_delete_invoice_cmd", R"({"invoiceId":")" + library + R"("})").find("cancel it instead"),
            std::string::npos);
  data("fees_update_invoice_cmd", R"({"invoiceId":")" + library + R"(","input":{"status":"cancelled"}})");
  pupils_.at("Gus").charges -= 100;
  check("invoice cancelled");

  move_to(2030, 9, 10);  // Term 3: the leavers are charged no more
  charge_term(1000, {"Dan", "Eve"});
  check("term 3 opens");
  enrol("Hal");
  pupils_.at("Hal").charges += 1000;
  // A former pupil recorded as such is charged nothing.
  ModelPupil& former = pupils_["Old"];
  former.id = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Old","lastName":"Pupil","classId":")" +
                                                            class_ + R"(","status":"graduated"}})"),
                      "_id");
  pay("Hal", 120.50);
  // The till's preview of a refund subtracts it; beyond what Hal paid, the excess stays owed.
  const json::value preview = data("school_get_student_term_fee_balance_cmd",
                                   R"({"studentId":")" + pupils_.at("Hal").id + R"(","additionalPayment":-500})");
  EXPECT_NEAR(number(preview, "remainingBalance"), 1000 - 120.50 + 500, kCent);
  pay("Hal", 500, "refund");
  pay("Ben", 300, "refund");
  check("refunds");

  // Next year's fee, set before the year ends, leaves the term being finished as it was.
  move_to(2030, 12, 20);
  data("school_update_class_cmd", R"({"classId":")" + class_ + R"(","input":{"feesPerTerm":1200},"termId":"2031-T1"})");
  check("next year's fee set in December");
  move_to(2031, 1, 20);  // the year's end: every debt stays
  charge_term(1200, {"Dan", "Eve", "Old"});
  check("a new year at a new fee");
  pay("Ada", pupils_.at("Ada").owed());
  pay("Dan", pupils_.at("Dan").owed());
  check("arrears paid");
  EXPECT_NEAR(pupils_.at("Ada").owed(), 0, kCent);
}

// A calendar with holidays between its terms charges each of them once, with
// an entry flagged current (which a holiday files under) or not.
TEST_F(FeeYear, EveryTermOfTheCalendarIsChargedAcrossItsHolidays) {
  move_to(2032, 2, 1);
  data("school_update_settings_cmd", R"({"input":{"academicCalendar":[
      {"_id":"t1","name":"Term 1","startDate":"2032-01-10","endDate":"2032-03-31","isCurrent":true},
      {"_id":"t3","name":"Term 3","startDate":"2032-09-01","endDate":"2032-11-30"},
      {"_id":"t2","name":"Term 2","startDate":"2032-05-01","endDate":"2032-07-31"}]}})");
  class_ = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 2","feesPerTerm":500}})"), "_id");
  ModelPupil& pupil = enrol("Ivy");
  pupil.charges = 500;
  check("term 1");
  move_to(2032, 9, 15);
  pupil.charges += 500 + 500;
  check("term 3");
}

// A school payment keeps what the pupil owed before it (all of it, and of it
// the earlier terms' arrears) beside what it left, so its receipt prints what
// it paid of the arrears and of the term: owed before less the payment, plus
// what it kept as credit, is the balance after; a refund's balance rises by
// what it did not hand back of the credit.
TEST_F(FeeYear, APaymentKeepsWhatWasOwedBeforeItAndTheArrearsItLeft) {
  move_to(2030, 1, 15);  // Term 1
  class_ = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1000}})"), "_id");
  enrol("Ada");
  charge_term(1000);
  pay("Ada", 400);
  move_to(2030, 5, 10);  // Term 2: Term 1's 600 is owed beside the new term's 1,000
  charge_term(1000);

  struct Step {
    const char* what;
    const char* type;
    double amount;
    double owed_before, arrears_before, owed_after, arrears_after;
  };
  for (const Step& step : {
           // The arrears first, then the term.
           Step{"paid while in arrears", "sale", 700, 1600, 600, 900, 0},
           // Owed again, the oldest term's share first back in arrears.
           Step{"a refund", "refund", 200, 900, 0, 1100, 100},
           // All of it and 100 more, kept as credit.
           Step{"beyond what is owed", "sale", 1200, 1100, 100, 0, 0},
       }) {
    const json::value stored = pay("Ada", step.amount, step.type);
    check(step.what);
    EXPECT_NEAR(number(stored, "feeOwedBefore"), step.owed_before, kCent);
    EXPECT_NEAR(number(stored, "termArrearsBefore"), step.arrears_before, kCent);
    EXPECT_NEAR(number(stored, "termFeesRemaining"), step.owed_after, kCent);
    EXPECT_NEAR(number(stored, "termArrears"), step.arrears_after, kCent);
    // The lines add up: what the payment moved of the debt and of the credit is the payment.
    const double signed_amount = std::string_view(step.type) == "refund" ? -step.amount : step.amount;
    EXPECT_NEAR(number(stored, "feeOwedBefore") - number(stored, "termFeesRemaining") + number(stored, "feeCredit"),
                signed_amount, kCent);
  }
}

}  // namespace
}  // namespace oak::testing
