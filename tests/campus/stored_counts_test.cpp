// A book's `available` and a room's `occupied` are written from the loans and
// residents held in the same write; a wrong stored count (from an older file)
// decides nothing and is corrected by the next write.
#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

class StoredCounts : public CampusTest {
 protected:
  std::int64_t stored_count(std::string_view name, std::string_view key) {
    return integer_of(collection(name).front(), key);
  }
  std::string loans_of(int open) {
    std::string loans = "[";
    for (int i = 0; i < open; ++i) {
      loans += std::string(i ? "," : "") + R"({"_id":"l)" + std::to_string(i) + R"(","orgId":")" + company_ +
               R"(","bookId":"b","status":"active"})";
    }
    return loans + "]";
  }
  std::string residents_of(int active) {
    std::string residents = "[";
    for (int i = 0; i < active; ++i) {
      residents += std::string(i ? "," : "") + R"({"_id":"a)" + std::to_string(i) + R"(","orgId":")" + company_ +
                   R"(","roomId":"r","studentId":"s)" + std::to_string(i) + R"(","status":"active"})";
    }
    return residents + "]";
  }
};

TEST_F(StoredCounts, ALendCountsTheOpenLoansNotTheStoredAvailable) {
  const std::string lend = R"({"input":{"bookId":"b","borrowerId":")" + ada_ + R"(","dueDate":"2099-01-01"}})";
  // Claims two on the shelf, but both copies are out.
  put_collection("school_library_books", R"([{"_id":"b","orgId":")" + company_ + R"(","copies":2,"available":2}])");
  put_collection("school_library_loans", loans_of(2));
  EXPECT_EQ(error("library_create_loan_cmd", lend), "No copies available");
  EXPECT_EQ(collection("school_library_loans").size(), 2u);

  // Claims none on the shelf, but no copy is out: lent, and set right.
  put_collection("school_library_books", R"([{"_id":"b","orgId":")" + company_ + R"(","copies":2,"available":0}])");
  put_collection("school_library_loans", "[]");
  data("library_create_loan_cmd", lend);
  EXPECT_EQ(stored_count("school_library_books", "available"), 1);
  data("library_create_loan_cmd", lend);
  EXPECT_EQ(stored_count("school_library_books", "available"), 0);
  EXPECT_EQ(error("library_create_loan_cmd", lend), "No copies available");
  // A return and a delete set the count from the loans left.
  put_collection("school_library_books", R"([{"_id":"b","orgId":")" + company_ + R"(","copies":2,"available":2}])");
  const std::string first = text_of(collection("school_library_loans")[0], "_id");
  data("library_return_loan_cmd", R"({"loanId":")" + first + R"("})");
  EXPECT_EQ(stored_count("school_library_books", "available"), 1);
}

TEST_F(StoredCounts, AnAllocationCountsTheActiveResidentsNotTheStoredOccupied) {
  const auto allocate = [&](const std::string& student) {
    return R"({"input":{"roomId":"r","studentId":")" + student + R"("}})";
  };
  put_collection("school_hostel_rooms", R"([{"_id":"r","orgId":")" + company_ + R"(","capacity":2,"occupied":0}])");
  put_collection("school_hostel_allocations", residents_of(2));
  EXPECT_EQ(error("hostel_create_allocation_cmd", allocate(ada_)), "Room is full");

  put_collection("school_hostel_rooms", R"([{"_id":"r","orgId":")" + company_ + R"(","capacity":2,"occupied":5}])");
  put_collection("school_hostel_allocations", residents_of(1));
  data("hostel_create_allocation_cmd", allocate(ada_));
  EXPECT_EQ(stored_count("school_hostel_rooms", "occupied"), 2);
  EXPECT_EQ(error("hostel_create_allocation_cmd", allocate(ben_)), "Room is full");
}

}  // namespace
}  // namespace oak::testing
