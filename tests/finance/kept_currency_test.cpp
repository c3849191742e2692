// Money kept in the school's currency stays in it: a budget names no other
// currency than the one it is kept in, and the school's currency does not
// change while class fees or fee invoices, which carry no currency, are kept
// in it, so no figure changes its value.
#include <string>

#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

using KeptCurrency = FinanceCommandTest;

TEST_F(KeptCurrency, ABudgetInAnotherCurrencyIsRefused) {
  const std::string budget =
      text_of(data("finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":20,"currency":"usd"}})"),
              "_id");
  const auto before = folder_bytes();
  const std::string refusal = R"(currency must be USD, the currency budgets are kept in: "ZWL")";
  EXPECT_EQ(error("finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":20,"currency":"ZWL"}})"),
            refusal);
  EXPECT_EQ(error("finance_update_budget_cmd", R"({"budgetId":")" + budget + R"(","data":{"currency":"ZWL"}})"),
            refusal);
  EXPECT_EQ(error("finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":20,"currency":7}})"),
            "currency is not a currency code: 7");
  EXPECT_TRUE(folder_bytes() == before) << "a file changed";
}

TEST_F(KeptCurrency, TheSchoolsCurrencyChangesOnlyWhileNoFeeIsKeptInIt) {
  // No fee yet: the change is taken, and back again.
  data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"ZAR"}})");
  data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"USD"}})");
  const std::string free_class =
      text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 0","feesPerTerm":0}})"), "_id");
  data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"ZAR"}})");
  data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"USD"}})");

  const std::string refusal =
      "The school's currency cannot change from USD to ZAR while class fees or fee invoices are kept in it: their "
      "amounts would be read as ZAR";
  const std::string form_one =
      text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":380}})"), "_id");
  auto expect_refused = [&] {
    const auto before = folder_bytes();
    EXPECT_EQ(error("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"ZAR"}})"), refusal);
    EXPECT_TRUE(folder_bytes() == before) << "a file changed";
    // Other settings, and the same currency in another case, still change.
    data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"usd","paymentTypes":[]}})");
    data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"USD"}})");
  };
  expect_refused();
  // A fee invoice keeps the currency too, with no class fee left.
  data("school_update_class_cmd", R"({"classId":")" + form_one + R"(","input":{"feesPerTerm":0}})");
  const std::string pupil = text_of(
      data("school_create_student_cmd",
           R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + free_class + R"("}})"),
      "_id");
  data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil + R"(","feeType":"transport","amount":50}})");
  expect_refused();
}

}  // namespace
}  // namespace oak::testing
