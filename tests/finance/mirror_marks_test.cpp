// The program's own marks are its own: `sourceType`, `sourceRef` and
// `sourceId` are written only by the mirrors, so a record entered on the
// finance pages is never taken for a mirror (and left out of the ledger), and
// a mirror changes only through its source, so the payments list, the till
// and the ledger tell one story.
#include <string>

#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

using MirrorMarks = FinanceCommandTest;

TEST_F(MirrorMarks, AUsersRecordDropsTheMirrorMarksAndPosts) {
  const json::value expense = data("finance_create_expense_cmd", R"({"data":{"amount":30,"status":"approved",)"
                                                                 R"("sourceType":"payroll","sourceRef":"payroll:x","sourceId":"x"}})");
  const json::value payment =
      data("finance_create_payment_cmd", R"({"data":{"amount":20,"status":"completed","sourceType":"cashier"}})");
  const std::string pending =
      text_of(data("finance_create_expense_cmd", R"({"data":{"amount":5,"status":"pending"}})"), "_id");
  data("finance_update_expense_cmd",
       R"({"expenseId":")" + pending + R"(","data":{"status":"approved","sourceType":"payroll"}})");
  for (const json::value& record : {expense, payment}) {
    for (const char* mark : {"sourceType", "sourceRef", "sourceId"}) EXPECT_FALSE(record.as_object().contains(mark));
  }
  for (const json::value& stored : collection("expenses")) EXPECT_FALSE(stored.as_object().contains("sourceType"));
  EXPECT_EQ(posted_sources(), (std::vector<std::string>{"expense:approved:" + text_of(expense, "_id"),
                                                        "payment:completed:" + text_of(payment, "_id"),
                                                        "expense:approved:" + pending}));
  EXPECT_NEAR(band("opsNet"), band("glNet"), 0.005);
}

TEST_F(MirrorMarks, AMirrorIsChangedOnlyThroughItsSource) {
  const std::string sale =
      text_of(data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":100}})"), "_id");
  const std::string payroll =
      text_of(data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":100,"payrollCountry":"ZA"}})"),
              "_id");
  const std::string payment = text_of(collection("payments").at(0), "_id");
  const std::string expense = text_of(collection("expenses").at(0), "_id");

  const auto before = folder_bytes();
  const std::string till_refusal = "Payment mirrors cashier:" + sale + ": change it at its source";
  EXPECT_EQ(error("finance_update_payment_cmd", R"({"paymentId":")" + payment + R"(","data":{"status":"failed"}})"),
            till_refusal);
  EXPECT_EQ(error("finance_update_payment_cmd", R"({"paymentId":")" + payment + R"(","data":{"amount":10}})"),
            till_refusal);
  const std::string payroll_refusal = "Expense mirrors payroll:" + payroll + ": change it at its source";
  EXPECT_EQ(error("finance_update_expense_cmd", R"({"expenseId":")" + expense + R"(","data":{"amount":10}})"),
            payroll_refusal);
  EXPECT_EQ(error("finance_delete_expense_cmd", R"({"expenseId":")" + expense + R"("})"), payroll_refusal);
  EXPECT_TRUE(folder_bytes() == before) << "a file changed";
  EXPECT_NEAR(band("opsNet"), band("glNet"), 0.005);
}

}  // namespace
}  // namespace oak::testing
