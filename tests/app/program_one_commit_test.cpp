// Twelve `invoke` workers and eight clients of one `serve` lending and
// returning the same book at once: every call answers, none fails on a
// collection another change holds, and nothing is lost or doubled.
#include <atomic>
#include <thread>

#include "app/program_calls.hpp"

namespace oak {
namespace {

class ProgramOneCommit : public testing::ProgramCalls {
 protected:
  // Lends the book and returns the loan `rounds` times through `call`; gives
  // the calls that did not succeed, each reported.
  template <class Call>
  static int lend_and_return(const Call& call, const std::string& book, int rounds) {
    int failed = 0;
    const auto succeeded = [&](const json::value& answer) {
      if (answer.is_object() && answer.as_object().contains("success") && answer.at("success") == true) return true;
      ADD_FAILURE() << json::serialize(answer);
      ++failed;
      return false;
    };
    for (int i = 0; i < rounds; ++i) {
      const json::value lent = call("library_create_loan_cmd", R"({"input":{"bookId":")" + book +
                                                                 R"(","borrowerId":"Mr K","borrowerType":"staff","dueDate":"2099-01-01"}})");
      if (!succeeded(lent)) continue;
      const std::string loan(lent.at("data").at("_id").as_string());
      succeeded(call("library_return_loan_cmd", R"({"loanId":")" + loan + R"("})"));
    }
    return failed;
  }

};

TEST_F(ProgramOneCommit, TwelveInvokeWorkersAndEightServeClientsLoseNothing) {
  constexpr int kWorkers = 12, kClients = 8, kRounds = 5;
  ASSERT_EQ(invoke("auth_register_owner", R"({"email":"head@oak.example","password":"pw","companyName":"Oak"})")
                .at("user")
                .is_object(),
            true);
  const json::value book = invoke("library_create_book_cmd", R"({"input":{"title":"Atlas","copies":100}})");
  ASSERT_TRUE(book.is_object() && book.at("success") == true) << json::serialize(book);
  const std::string book_id(book.at("data").at("_id").as_string());
  start_serve();

  std::atomic<int> failed{0};
  std::vector<std::thread> callers;
  for (int w = 0; w < kWorkers; ++w) {
    callers.emplace_back([&] {
      failed += lend_and_return([&](const std::string& c, const std::string& a) { return invoke(c, a); }, book_id, kRounds);
    });
  }
  for (int c = 0; c < kClients; ++c) {
    callers.emplace_back([&] {
      failed += lend_and_return([&](const std::string& c, const std::string& a) { return served(c, a); }, book_id, kRounds);
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(failed.load(), 0);

  const json::value figures = invoke("library_get_stats_cmd", "{}");
  ASSERT_TRUE(figures.is_object()) << json::serialize(figures);
  EXPECT_EQ(figures.at("data").at("available").to_number<std::int64_t>(), 100);
  EXPECT_EQ(figures.at("data").at("activeLoans").to_number<std::int64_t>(), 0);
  const json::value loans = invoke("library_get_loans_cmd", "{}");
  ASSERT_TRUE(loans.is_object()) << json::serialize(loans);
  EXPECT_EQ(loans.at("data").as_array().size(), static_cast<std::size_t>((kWorkers + kClients) * kRounds));
}

}  // namespace
}  // namespace oak
