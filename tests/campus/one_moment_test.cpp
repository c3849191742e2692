// Commands of several processes at once on one data folder: a reader of the
// library's figures in one process, while another lends and returns, always
// sees available copies and active loans that add up to the catalogue; and
// twelve worker processes beside eight callers of one dispatcher, all lending
// and returning the same books, lose nothing, double nothing and never fail
// on a collection another change holds.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

// Forked child processes run lend, return or allocation commands on the fixture's data folder
// while the parent, and in one test its threads, run commands there too; the figures read or the
// collections stored are then compared. lend_and_return is the shared workload: its failure count
// becomes a child's exit status, which the parent collects with waitpid, or is added to an atomic
// by a thread. Children leave through _exit, so they run neither the rest of the test nor the
// fixture's teardown.
class OneMoment : public CampusTest {
 protected:
  // Lends `book` and returns the loan, `rounds` times; gives the calls that
  // failed (each reported).
  int lend_and_return(const std::string& book, const std::string& borrower, int rounds) {
    int failed = 0;
    for (int i = 0; i < rounds; ++i) {
      const json::value lent = answer("library_create_loan_cmd", R"({"input":{"bookId":")" + book +
                                                                       R"(","borrowerId":")" + borrower +
                                                                       R"(","dueDate":"2099-01-01"}})");
      if (!lent.is_object() || lent.at("success") != true) {
        // In a forked child this marks the failure in the child's own memory; the parent learns of
        // it from the exit status alone.
        ADD_FAILURE() << to_compact_json(lent);
        ++failed;
        continue;
      }
      const std::string loan = text_of(lent.at("data"), "_id");
      const json::value returned = answer("library_return_loan_cmd", R"({"loanId":")" + loan + R"("})");
      if (!returned.is_object() || returned.at("success") != true) {
        ADD_FAILURE() << to_compact_json(returned);
        ++failed;
      }
    }
    return failed;
  }

  static bool exited_cleanly(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

TEST_F(OneMoment, AReaderInAnotherProcessNeverSeesAvailableAndLoansDisagree) {
  const std::string book = id_of("library_create_book_cmd", R"({"title":"Atlas","copies":3})");
  const pid_t lender = ::fork();
  if (lender == 0) ::_exit(lend_and_return(book, ada_, 40) == 0 ? 0 : 1);
  int reads = 0, disagreeing = 0;
  for (int status = 0; ::waitpid(lender, &status, WNOHANG) == 0; ++reads) {
    const json::value figures = data("library_get_stats_cmd");
    // With 3 copies and one lent, 2 + 1 = 3; a read that caught the loan before the book's count
    // would give 3 + 1 = 4.
    disagreeing += figures.at("available").to_number<std::int64_t>() +
                       figures.at("activeLoans").to_number<std::int64_t>() !=
                   figures.at("catalogue").to_number<std::int64_t>();
    if (::waitpid(lender, &status, WNOHANG) != 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      break;
    }
  }
  EXPECT_EQ(disagreeing, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 0);
}

TEST_F(OneMoment, TwelveWorkersAndEightCallersOfOneDispatcherLoseNothing) {
  constexpr int kWorkers = 12, kCallers = 8, kRounds = 4;
  // Twenty borrowers hold at most one copy each at a time, so 100 copies leave no lend refused for
  // want of stock.
  const std::string book = id_of("library_create_book_cmd", R"({"title":"Atlas","copies":100})");
  std::vector<pid_t> workers;
  // The workers fork before any thread starts, as a child copies the forking thread alone and a
  // lock held by another would stay locked in it.
  for (int w = 0; w < kWorkers; ++w) {
    const pid_t worker = ::fork();
    if (worker == 0) ::_exit(lend_and_return(book, w % 2 == 0 ? ada_ : ben_, kRounds) == 0 ? 0 : 1);
    workers.push_back(worker);
  }
  std::atomic<int> failed{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] { failed += lend_and_return(book, c % 2 == 0 ? ben_ : ada_, kRounds); });
  }
  for (std::thread& caller : callers) caller.join();
  for (pid_t worker : workers) EXPECT_TRUE(exited_cleanly(worker));
  EXPECT_EQ(failed.load(), 0);
  const json::array loans = collection("school_library_loans");
  // Returned loans stay stored, so the count is (12 + 8) * 4 = 80; a lost write gives fewer, a
  // doubled one more.
  EXPECT_EQ(loans.size(), static_cast<std::size_t>((kWorkers + kCallers) * kRounds));
  for (const json::value& loan : loans) EXPECT_EQ(text_of(loan, "status"), "returned");
  EXPECT_EQ(integer_of(collection("school_library_books").front(), "available"), 100);
}

TEST_F(OneMoment, ARouteDeletedWhileAnAllocationIsMadeOnItKeepsNoRider) {
  for (int trial = 0; trial < 12; ++trial) {
    const std::string route = id_of("transport_create_route_cmd", R"({"name":"North"})");
    const pid_t allocator = ::fork();
    // Either command may win, so the child's result is ignored: a route deleted first refuses the
    // rider, a rider seated first refuses the delete.
    if (allocator == 0) {
      (void)call("transport_create_allocation_cmd",
                 R"({"input":{"routeId":")" + route + R"(","studentId":")" + ada_ + R"("}})");
      ::_exit(0);
    }
    const json::value deleted = answer("transport_delete_route_cmd", R"({"routeId":")" + route + R"("})");
    ASSERT_TRUE(exited_cleanly(allocator));
    const bool route_gone = deleted.at("success") == true;
    for (const json::value& allocation : collection("school_transport_allocations")) {
      if (text_of(allocation, "routeId") != route) continue;
      EXPECT_FALSE(route_gone) << "an allocation on a deleted route, trial " << trial;
      // Frees the student for the next trial, whose allocation would otherwise be refused as a
      // second active one.
      data("transport_delete_allocation_cmd", R"({"allocationId":")" + text_of(allocation, "_id") + R"("})");
    }
  }
}

}  // namespace
}  // namespace oak::testing
