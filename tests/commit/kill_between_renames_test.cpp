// Each command that changes several collections, killed right after each of
// its renames in a child process: this process runs the next command and
// finds the change whole or absent, never half of it (an enrolled
// application with one student, a book's available copies and a room's
// occupied beds that match their loans and residents, a sale posted,
// mirrored, applied and audited once, a payroll record with its expense and
// its accrual). The change queue is on, so it is one more file of each commit.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "campus/campus_fixture.hpp"
#include "commit/stored_sales.hpp"
#include "store/commit_record.hpp"

namespace oak::testing {
namespace {

std::size_t kill_at_rename = 0;
void kill_here(std::size_t renamed) {
  if (renamed == kill_at_rename) ::raise(SIGKILL);
}

class KillBetweenRenames : public CampusTest {
 protected:
  void SetUp() override {
    CampusTest::SetUp();
    queue_changes();
    add_staff({"e1"});
  }

  // Runs `command` in a child killed right after its `renames`-th rename;
  // false when the command finished with fewer renames.
  bool killed_after(std::size_t renames, std::string_view command, const std::string& args) {
    const pid_t child = ::fork();
    if (child == 0) {
      kill_at_rename = renames;
      set_commit_rename_hook_for_test(&kill_here);
      (void)call(command, args);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // Kills `command` after each of its renames in turn; after each kill (and
  // after the last run, which ends by itself) `next` runs here as the next
  // command and checks what it finds. Gives the number of kills.
  template <class Args, class Next>
  int kill_after_each_rename(std::string_view command, const Args& args, const Next& next) {
    int kills = 0;
    for (std::size_t renames = 1;; ++renames) {
      const bool killed = killed_after(renames, command, args());
      next();
      if (!killed) return kills;
      ++kills;
    }
  }

  void TearDown() override {
    RecordProperty("kills", kills_);
    CampusTest::TearDown();
  }

  int kills_ = 0;
};

TEST_F(KillBetweenRenames, EnrolmentLeavesOneStudentPerEnrolledApplication) {
  int made = 0;
  std::string id, name;
  // Each run enrols an application of its own.
  const auto fresh_application = [&] {
    id = "app" + std::to_string(++made);
    name = "Tumi" + std::to_string(made);
    EXPECT_TRUE(modify_collection(app_.db_dir(), "school_admissions", [&](json::array& applications) -> Result<WriteBack> {
      applications.emplace_back(json::object{{"_id", id}, {"orgId", company_}, {"firstName", name}, {"status", "accepted"}});
      return WriteBack::yes;
    }));
    return R"({"admissionId":")" + id + R"("})";
  };
  for (int round = 0; round < 10; ++round) {
    kills_ += kill_after_each_rename("admissions_enroll_cmd", fresh_application, [&] {
      // The next command: a retry enrols once or is refused as already done.
      json::value retry = answer("admissions_enroll_cmd", R"({"admissionId":")" + id + R"("})");
      if (retry.at("success") == false) {
        EXPECT_EQ(retry.at("error"), "Application already enrolled");
      }
      EXPECT_EQ(count_where(collection("school_students"), "firstName", name), 1) << name;
    });
  }
  EXPECT_GE(kills_, 20);
}

TEST_F(KillBetweenRenames, LendReturnAndLoanDeleteKeepAvailableAtCopiesLessOpenLoans) {
  const std::string book = id_of("library_create_book_cmd", R"({"title":"Atlas","copies":2})");
  const auto lend = [&] {
    return R"({"input":{"bookId":")" + book + R"(","borrowerId":")" + ada_ + R"(","dueDate":"2099-01-01"}})";
  };
  const auto open_loan = [&]() -> std::string {
    for (const json::value& loan : collection("school_library_loans")) {
      if (text_of(loan, "status") == "active") return text_of(loan, "_id");
    }
    return text_of(data("library_create_loan_cmd", lend()), "_id");
  };
  const auto consistent = [&] {
    data("library_get_books_cmd");
    const json::array loans = collection("school_library_loans");
    const int open = count_where(loans, "status", "active");
    const json::value stored = collection("school_library_books").front();
    EXPECT_LE(open, 2);
    EXPECT_EQ(integer_of(stored, "available"), 2 - open) << "open loans " << open;
  };
  for (int round = 0; round < 8; ++round) {
    kills_ += kill_after_each_rename("library_create_loan_cmd", lend, consistent);
    kills_ += kill_after_each_rename(
        "library_return_loan_cmd", [&] { return R"({"loanId":")" + open_loan() + R"("})"; }, consistent);
    kills_ += kill_after_each_rename(
        "library_delete_loan_cmd", [&] { return R"({"loanId":")" + open_loan() + R"("})"; }, consistent);
  }
  EXPECT_GE(kills_, 48);
}

TEST_F(KillBetweenRenames, AllocationCheckOutAndDeleteKeepOccupiedAtActiveResidents) {
  const std::string room = id_of("hostel_create_room_cmd", R"({"hostelName":"East","roomNumber":"1","capacity":2})");
  const auto allocate = [&] {
    return R"({"input":{"roomId":")" + room + R"(","studentId":")" + ada_ + R"("}})";
  };
  const auto active_allocation = [&]() -> std::string {
    for (const json::value& allocation : collection("school_hostel_allocations")) {
      if (text_of(allocation, "status") == "active") return text_of(allocation, "_id");
    }
    return text_of(data("hostel_create_allocation_cmd", allocate()), "_id");
  };
  const auto consistent = [&] {
    data("hostel_get_rooms_cmd");
    const int active = count_where(collection("school_hostel_allocations"), "status", "active");
    EXPECT_LE(active, 1);  // one student: one active allocation at most
    EXPECT_EQ(integer_of(collection("school_hostel_rooms").front(), "occupied"), active);
  };
  for (int round = 0; round < 8; ++round) {
    kills_ += kill_after_each_rename("hostel_create_allocation_cmd", allocate, consistent);
    kills_ += kill_after_each_rename(
        "hostel_update_allocation_cmd",
        [&] { return R"({"allocationId":")" + active_allocation() + R"(","input":{"status":"checked_out"}})"; },
        consistent);
    kills_ += kill_after_each_rename(
        "hostel_delete_allocation_cmd",
        [&] { return R"({"allocationId":")" + active_allocation() + R"("})"; }, consistent);
  }
  EXPECT_GE(kills_, 48);
}

TEST_F(KillBetweenRenames, ASchoolFeeSaleIsPostedMirroredAppliedAndAuditedOnce) {
  data("fees_create_invoice_cmd", tuition_invoice_args(ada_));
  const std::string sale = till_sale_args(ada_);
  const auto once_each = [&] {
    data("finance_get_cashier_transactions_cmd");
    sales_each_once([&](std::string_view name) { return collection(name); });
  };
  for (int round = 0; round < 8; ++round) {
    kills_ += kill_after_each_rename("finance_create_cashier_transaction_cmd", [&] { return sale; }, once_each);
  }
  EXPECT_GE(kills_, 32);
}

TEST_F(KillBetweenRenames, APayrollRecordHasItsExpenseAndItsAccrual) {
  const std::string record = R"({"data":{"employeeId":"e1","payPeriod":"2026-06","gross":1500}})";
  const auto whole = [&] {
    data("payroll_get_records_for_current_org_cmd");
    const json::array records = collection("payroll_records");
    const json::array expenses = collection("expenses");
    const json::array journal = collection("journal_entries");
    for (const json::value& stored : records) {
      const std::string id = text_of(stored, "_id");
      EXPECT_EQ(count_where(expenses, "sourceRef", "payroll:" + id), 1) << id;
      EXPECT_EQ(count_where(journal, "sourceRef", "payroll:accrued:" + id), 1) << id;
    }
    EXPECT_EQ(expenses.size(), records.size());
  };
  for (int round = 0; round < 8; ++round) {
    kills_ += kill_after_each_rename("payroll_create_record_cmd", [&] { return record; }, whole);
  }
  EXPECT_GE(kills_, 16);
}

}  // namespace
}  // namespace oak::testing
