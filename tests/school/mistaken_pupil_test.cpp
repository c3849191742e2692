// A pupil entered by mistake, for whom no money was ever recorded, is deleted
// with the charges its record made (its invoices too); one whose money was
// recorded is deleted only when it owes and holds nothing to the cent.
#include <functional>
#include <string>

#include "json/json_reader.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

// The members are public, data included, because the steps in the case table call them through a
// MistakenPupil reference, which protected access would not allow from the test's derived class.
class MistakenPupil : public SchoolClockTest {
 public:
  using SchoolClockTest::data;
  std::string make_class(double fee) {
    return text_of(data("school_create_class_cmd",
                        R"({"input":{"name":"Form 1","feesPerTerm":)" + std::to_string(fee) + "}}"),
                   "_id");
  }
  std::string enrol(const std::string& klass) {
    return text_of(data("school_create_student_cmd",
                        R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + klass + R"("}})"),
                   "_id");
  }
  // The type decides the direction: a sale is money taken in, a refund is money given back, and
  // both are passed as positive amounts.
  void till(const std::string& pupil, std::string_view type, double amount) {
    data("finance_create_cashier_transaction_cmd", R"({"data":{"type":")" + std::string(type) + R"(","amount":)" +
                                                       std::to_string(amount) + R"(,"paymentType":"Tuition Fees","studentId":")" +
                                                       pupil + R"("}})");
  }
  // Gives "" when the pupil was deleted and the error text otherwise, so the outcome compares
  // directly with a case's refusal. It takes the whole reply because a refusal is an expected
  // answer here.
  std::string remove(const std::string& pupil) {
    const json::value reply = answer("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})");
    return reply.at("success") == true ? "" : std::string(reply.at("error").as_string());
  }
  // This is the whole school's figure, so one pupil's share shows only as a difference between two
  // readings.
  double outstanding() { return data("fees_get_stats_cmd").at("outstanding").to_number<double>(); }
};

// Each case enrols a pupil in a class of its own, runs its step and then tries the deletion.
// Pupils whose deletion is refused stay in the school for the cases that follow.
TEST_F(MistakenPupil, APupilWithoutMoneyGoesWithItsChargesAndOneWithMoneyOnlyWhenSettled) {
  using Step = std::function<void(MistakenPupil&, const std::string& pupil, const std::string& klass)>;
  struct Case {
    const char* pupil;
    double fee;
    Step before;
    std::string refusal;  // "" when deleted
  };
  const Step nothing = [](auto&, auto&, auto&) {};
  // The refused amounts follow from the fee and the till: 1000 - 400 leaves 600 owed, and 150
  // against a fee of 100 leaves a credit of 50. The refunded pupil has money on record, but 50 -
  // 50 against a fee of 0 settles to nothing, so it may go.
  const Case cases[] = {
      {"charged the term's fee", 1000, nothing, ""},
      {"with an invoice raised", 1000,
       [](auto& t, auto& p, auto&) {
         t.data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + p + R"(","feeType":"library","amount":40}})");
       },
       ""},
      {"withdrawn", 1000, [](auto& t, auto& p, auto&) {
         t.data("school_update_student_cmd", R"({"studentId":")" + p + R"(","input":{"status":"withdrawn"}})");
       }, ""},
      {"who paid part", 1000, [](auto& t, auto& p, auto&) { t.till(p, "sale", 400); },
       "This student owes 600.00 USD: settle the balance before deleting the student"},
      {"who paid and was refunded", 0,
       [](auto& t, auto& p, auto&) {
         t.till(p, "sale", 50);
         t.till(p, "refund", 50);
       },
       ""},
      {"in credit", 100, [](auto& t, auto& p, auto&) { t.till(p, "sale", 150); },
       "This student holds a credit of 50.00 USD: refund it before deleting the student"},
  };
  int year = 2030;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pupil);
    move_to(year++, 2, 1);
    // Read after the clock has moved and before the new pupil is enrolled, so that both readings
    // belong to the same day and differ by the new pupil alone.
    const double others = outstanding();  // what the earlier cases' pupils owe
    const std::string klass = make_class(c.fee);
    const std::string pupil = enrol(klass);
    c.before(*this, pupil, klass);
    const double before = outstanding();
    EXPECT_EQ(remove(pupil), c.refusal);
    if (!c.refusal.empty()) {
      // A refused deletion must leave every charge as it was; the tolerance is half a cent.
      EXPECT_NEAR(outstanding(), before, 0.005);
      continue;
    }
    // Back to the figure from before the enrolment: the term's fee and any invoice raised have
    // gone with the pupil.
    EXPECT_NEAR(outstanding(), others, 0.005);
    for (const json::value& invoice : collection("school_fee_invoices")) EXPECT_NE(text_of(invoice, "studentId"), pupil);
    for (const json::value& student : collection("school_students")) EXPECT_NE(text_of(student, "_id"), pupil);
  }
}

// What the school keeps of a deleted pupil alone, its awards and its place on
// the graduation list, goes with it; another pupil's stays.
TEST_F(MistakenPupil, ADeletedPupilsAwardsAndGraduationGoWithIt) {
  move_to(2040, 2, 1);
  const std::string klass = make_class(1000);
  const std::string gone = enrol(klass);
  const std::string kept = enrol(klass);
  // Both pupils get the same records, so each count below would be 2 if the deletion left them
  // behind and 0 if it took too much.
  for (const std::string& pupil : {gone, kept}) {
    data("fees_create_scholarship_cmd",
         R"({"input":{"studentId":")" + pupil + R"(","name":"Full award","percent":100,"status":"active"}})");
    data("graduation_create_cmd", R"({"input":{"studentId":")" + pupil + R"(","status":"graduated"}})");
  }
  // The class charges 1000 but no payment was ever recorded, so the deletion is not refused.
  EXPECT_EQ(remove(gone), "");
  const json::value fees = data("fees_get_stats_cmd");
  EXPECT_EQ(fees.at("scholarships"), 1);
  EXPECT_EQ(fees.at("activeScholarships"), 1);
  EXPECT_EQ(data("graduation_get_stats_cmd").at("total"), 1);
  // The stored records are checked besides the statistics, and by student id, since a count of 1
  // would also fit the wrong pupil's record being kept.
  for (std::string_view listed : {"school_scholarships", "school_graduation"}) {
    const json::array records = collection(listed);
    ASSERT_EQ(records.size(), 1u) << listed;
    EXPECT_EQ(text_of(records.at(0), "studentId"), kept) << listed;
  }
}

}  // namespace
}  // namespace oak::testing
