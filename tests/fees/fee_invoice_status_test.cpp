// The invoice status rule: the tolerance, the due date compared as text, and
// the rule's two halves (nothing paid: due date decides; something paid: the
// amount decides).
#include <gtest/gtest.h>

#include "core/clock.hpp"
#include "school/fees/fee_invoice_status.hpp"

namespace oak {
namespace {

struct StatusCase {
  double amount;
  double paid;
  std::optional<std::string_view> due_date;
  std::string_view expected;
};

TEST(FeeInvoiceStatus, FollowsTheRuleOnAGivenDay) {
  const StatusCase cases[] = {
      {100, 0, std::nullopt, "pending"},
      {100, 0, "", "pending"},
      {100, 0, "2025-02-28", "overdue"},
      {100, 0, "2025-03-01", "pending"},
      {100, 0, "2025-03-01T08:00", "pending"},  // starts with today: not past due
      {100, 0, "2025-03", "overdue"},           // a prefix of today sorts before it
      {100, 0, "15/06/2099", "overdue"},        // text order, not date order
      {100, -5, "2025-02-28", "overdue"},
      {0, 0, "2099-01-01", "pending"},
      {100, 50, "2020-01-01", "partial"},  // partly paid past due stays partial
      {100, 99.998, std::nullopt, "partial"},
      {100, 99.9995, std::nullopt, "paid"},
      {30.3, 10.1 + 20.2, std::nullopt, "paid"},  // 30.299999999999997
      {100, 150, std::nullopt, "paid"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fee_invoice_status_on(c.amount, c.paid, c.due_date, "2025-03-01"), c.expected)
        << c.amount << " / " << c.paid << " / " << c.due_date.value_or("(none)");
  }
}

TEST(FeeInvoiceStatus, UsesTodaysDate) {
  const std::string today = today_date_text();
  EXPECT_EQ(fee_invoice_status(100, 0, today), "pending");
  EXPECT_EQ(fee_invoice_status(100, 0, "2000-01-01"), "overdue");
  EXPECT_EQ(fee_invoice_status(100, 0, "9999-12-31"), "pending");
  // Of a term to come, nothing is owed yet: past its due date it is not overdue.
  EXPECT_EQ(fee_invoice_status(100, 0, "2000-01-01", true), "pending");
  EXPECT_EQ(fee_invoice_status_on(100, 0, "2000-01-01", today, true), "pending");
}

TEST(FeeInvoiceStatus, KnowsTheStatusesAndFeeTypesExactly) {
  for (std::string_view status : {"pending", "partial", "paid", "overdue", "cancelled"}) {
    EXPECT_TRUE(is_invoice_status(status)) << status;
  }
  EXPECT_FALSE(is_invoice_status("Paid"));
  EXPECT_TRUE(is_open_invoice_status("overdue"));
  EXPECT_FALSE(is_open_invoice_status("paid"));
  EXPECT_FALSE(is_open_invoice_status("cancelled"));
  for (std::string_view type :
       {"tuition", "registration", "examination", "library", "transport", "hostel", "graduation", "misc"}) {
    EXPECT_TRUE(is_fee_type(type)) << type;
  }
  EXPECT_FALSE(is_fee_type("Tuition"));
  EXPECT_FALSE(is_fee_type("uniform"));
}

}  // namespace
}  // namespace oak
