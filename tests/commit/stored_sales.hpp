// What the tests of a till sale's commit check after each run: every stored
// sale posted, mirrored in payments and audited once, and the school fee
// invoice it pays paid by all of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak::testing {

// A tuition invoice of `student` that many sales can pay.
inline std::string tuition_invoice_args(const std::string& student) {
  return R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":100000,"dueDate":"2026-01-10"}})";
}

// A till sale of the tests' amount, paying `student`'s tuition.
inline constexpr int kSaleAmount = 10;
inline std::string till_sale_args(const std::string& student) {
  return R"({"data":{"type":"sale","amount":)" + std::to_string(kSaleAmount) +
         R"(,"paymentType":"Tuition Fees","studentId":")" + student + R"("}})";
}

// How many documents hold `value` as the text of `key`.
inline int count_where(const json::array& documents, std::string_view key, std::string_view value) {
  int count = 0;
  for (const json::value& document : documents) {
    const json::value* member = document.as_object().if_contains(key);
    count += member != nullptr && member->is_string() && member->get_string() == value;
  }
  return count;
}

// Checks the sales `collection` (a collection's name to its documents)
// finds; gives how many there are.
template <class Collection>
std::size_t sales_each_once(const Collection& collection) {
  const json::array sales = collection("cashier_transactions");
  const json::array journal = collection("journal_entries");
  const json::array payments = collection("payments");
  const json::array audit = collection("audit_logs");
  for (const json::value& stored : sales) {
    const std::string id(stored.at("_id").as_string());
    EXPECT_EQ(count_where(journal, "sourceRef", "cashier:sale:" + id), 1) << id;
    EXPECT_EQ(count_where(payments, "sourceRef", "cashier:" + id), 1) << id;
    EXPECT_EQ(count_where(audit, "resource", "cashier_transaction:" + id), 1) << id;
  }
  EXPECT_EQ(journal.size(), sales.size());
  EXPECT_EQ(payments.size(), sales.size());
  const double paid = collection("school_fee_invoices").front().at("paidAmount").template to_number<double>();
  EXPECT_NEAR(paid, kSaleAmount * static_cast<double>(sales.size()), 1e-9);
  return sales.size();
}

}  // namespace oak::testing
