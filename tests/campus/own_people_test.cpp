// A till sale, a library loan and a payroll record name only the school's own
// people: an id the school does not hold (any id, or another school's pupil or
// member on the same device) is refused and nothing is stored.
#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

class OwnPeople : public CampusTest {
 protected:
  void SetUp() override {
    CampusTest::SetUp();
    const std::string book_id = id_of("library_create_book_cmd", R"({"title":"Atlas","copies":9})");
    // Another school on this device, with a pupil and its owner.
    json::object other = register_owner("other@oak.example", "Elm");
    other_member_ = text_of(other.at("user"), "id");
    other_pupil_ = student(R"("firstName":"Eve","lastName":"Elm")");
    sign_in("head@oak.example", "pw-owner");
    book_ = book_id;
  }

  // The command and its arguments naming `who`, and the collection it stores in.
  struct Naming {
    std::string command, args, collection, refusal;
  };
  std::vector<Naming> namings(const std::string& pupil, const std::string& member) const {
    return {
        {"finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":50,"paymentTypeId":"tuition-fees","isSchoolPayment":true,"studentId":")" +
             pupil + R"("}})",
         "cashier_transactions", "Student not found"},
        {"finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":5,"paymentTypeId":"general-sale","studentId":")" + pupil + R"("}})",
         "cashier_transactions", "Student not found"},
        {"library_create_loan_cmd",
         R"({"input":{"bookId":")" + book_ + R"(","borrowerId":")" + pupil + R"(","dueDate":"2099-01-01"}})",
         "school_library_loans", "Student not found"},
        {"payroll_create_record_cmd",
         R"({"data":{"employeeId":")" + member + R"(","payPeriod":"2026-06","gross":1000}})", "payroll_records",
         "Employee not found"},
    };
  }

  std::string book_, other_pupil_, other_member_;
};

TEST_F(OwnPeople, ARecordNamingSomeoneTheSchoolDoesNotHoldIsRefused) {
  const std::pair<std::string, std::string> strangers[] = {
      {"no-such-pupil", "no-such-member"}, {other_pupil_, other_member_}};
  for (const auto& [pupil, member] : strangers) {
    for (const Naming& naming : namings(pupil, member)) {
      const std::size_t before = collection(naming.collection).size();
      EXPECT_EQ(error(naming.command, naming.args), naming.refusal) << naming.args;
      EXPECT_EQ(collection(naming.collection).size(), before) << naming.args;
    }
  }
  EXPECT_TRUE(collection("payments").empty());
  EXPECT_TRUE(collection("expenses").empty());
}

TEST_F(OwnPeople, TheSchoolsOwnPeopleAreTaken) {
  for (const Naming& naming : namings(ada_, owner_id_)) {
    const std::size_t before = collection(naming.collection).size();
    data(naming.command, naming.args);
    EXPECT_EQ(collection(naming.collection).size(), before + 1) << naming.args;
  }
}

}  // namespace
}  // namespace oak::testing
