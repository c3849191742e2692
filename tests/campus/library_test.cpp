// The library through the command table: the catalogue's integer readings,
// lending and returning with the book's counts kept, the overdue view at the
// date boundary, and what an unreadable collection does to each command.
#include "campus/campus_fixture.hpp"
#include "school/library/library_loans.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Follows books and loans through the library commands, with the book's stored `available` as the
// state they share: a loan takes a copy, and returning or deleting an open loan gives it back. The
// number on the shelf is worked out from the open loans, so a wrong stored count does not block a
// loan. Overdue is a view over active loans, tested directly with a fixed date and then through
// the list and the figures. Further tests fix the order of the lending checks and what an
// unreadable collection does to each command.
class Library : public CampusTest {
 protected:
  // The braces are added here, so the caller passes bare members.
  std::string book(const std::string& fields) { return id_of("library_create_book_cmd", "{" + fields + "}"); }
  // Looks the book up in the stored collection, not through a command. An unknown id gives a JSON
  // null, which holds no counts to read.
  json::value book_doc(const std::string& id) {
    for (const auto& stored : collection("school_library_books")) {
      if (text_of(stored, "_id") == id) return stored;
    }
    return nullptr;
  }
  // Ada is the borrower, and the due date lies far enough ahead that the loan does not turn
  // overdue during a test. `extra`, when given, must start with its own comma.
  std::string lend(const std::string& book_id, const std::string& extra = "") {
    return id_of("library_create_loan_cmd", R"({"bookId":")" + book_id + R"(","borrowerId":")" + ada_ +
                                                R"(","dueDate":"2099-01-01")" + extra + "}");
  }
};

TEST_F(Library, CopiesAndAvailableAreReadAsIntegersAndKeptInRange) {
  // Without counts a book has one copy, and an `available` above `copies` does not survive the
  // create.
  const struct {
    std::string counts;
    std::int64_t copies, available;
  } cases[] = {
      {"", 1, 1},
      // A whole number however written; a fraction or a text is refused (amount limits).
      {R"(,"copies":3.0)", 3, 3},
      {R"(,"copies":1e2)", 100, 100},
      {R"(,"copies":3,"available":7)", 3, 3},
      // A new book has no loans: all its copies are on the shelf, whatever was typed.
      {R"(,"copies":5,"available":2)", 5, 5},
      {R"(,"copies":3,"available":1)", 3, 3},
  };
  for (const auto& c : cases) {
    json::value created = data("library_create_book_cmd", R"({"input":{"title":"T")" + c.counts + "}}");
    EXPECT_EQ(integer_of(created, "copies"), c.copies) << c.counts;
    EXPECT_EQ(integer_of(created, "available"), c.available) << c.counts;
  }
  // The null author leaves no member while the empty isbn is kept. The `orgId` from the input is
  // ignored in favour of the signed-in school's.
  json::value created = data("library_create_book_cmd",
                             R"({"input":{"notes":1,"title":"  Atlas ","author":null,"isbn":"","orgId":"x"}})");
  EXPECT_EQ(keys_in(created), (std::vector<std::string>{"_id", "orgId", "title", "copies", "available", "recordedBy",
                                                        "createdAt", "updatedAt", "isbn", "notes"}));
  EXPECT_EQ(text_of(created, "title"), "Atlas");
  EXPECT_EQ(text_of(created, "orgId"), company_);

  // An update reads the counts after the patch: fewer copies pull `available` down.
  const std::string id = book(R"("title":"B","copies":4)");
  EXPECT_EQ(integer_of(data("library_update_book_cmd", R"({"bookId":")" + id + R"(","input":{"copies":2}})"),
                       "available"),
            2);
  // Unlike the null author at create, a null in an update is stored as null.
  json::value one = data("library_update_book_cmd", R"({"bookId":")" + id + R"(","input":{"copies":1,"title":null}})");
  EXPECT_EQ(integer_of(one, "copies"), 1);
  EXPECT_EQ(integer_of(one, "available"), 1);
  EXPECT_TRUE(one.at("title").is_null());
}

// The date is an argument, so the boundary can be tested without the clock: due on 2025-03-03 is
// not overdue on that day, due the day before is. A time after the date does not move the
// boundary, but it must be well formed, as the +99:00 case shows. The function answers for active
// loans; a stored status of "overdue" gives false.
TEST_F(Library, OverdueIsAnActiveLoanDueBeforeTheUtcDate) {
  const struct {
    std::string loan;
    bool overdue;
  } cases[] = {
      {R"({"status":"active","dueDate":"2025-03-02"})", true},
      {R"({"status":"active","dueDate":"2025-03-03"})", false},
      {R"({"status":"active","dueDate":"2025-03-03T08:00"})", false},
      {R"({"status":"active","dueDate":"2025-03-02T23:59:59Z"})", true},
      // A due date that names no day (old data, a sync) is never past due.
      {R"({"status":"active","dueDate":"2025-03"})", false},
      {R"({"status":"active","dueDate":"2025-02-30"})", false},
      {R"({"status":"active","dueDate":"2025-03-02 x"})", false},
      {R"({"status":"active","dueDate":"0000-garbage"})", false},
      {R"({"status":"active","dueDate":"garbage"})", false},
      {R"({"status":"active","dueDate":"2025-03-01T00:00:00+99:00"})", false},
      {R"({"status":"returned","dueDate":"2025-03-02"})", false},
      {R"({"status":"overdue","dueDate":"2025-03-02"})", false},
      {R"({"dueDate":"2025-03-02"})", false},
      {R"({"status":"active","dueDate":20250302})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_overdue_loan(*parse_json(c.loan), "2025-03-03"), c.overdue) << c.loan;
  }
}

TEST_F(Library, TheLoanListShowsOverdueLoansAndFiltersAfterward) {
  // Loan b is due today by the same clock the command reads, which puts it on the near side of the
  // boundary.
  const std::string today = today_date_text();
  put_collection("school_library_loans",
                 R"([{"_id":"a","orgId":")" + company_ + R"(","status":"active","dueDate":"2000-01-01"},)"
                 R"({"_id":"b","orgId":")" + company_ + R"(","status":"active","dueDate":")" + today + R"("},)"
                 R"({"_id":"c","orgId":")" + company_ + R"(","status":"returned","dueDate":"2000-01-01"},)"
                 R"({"_id":"d","orgId":")" + company_ + R"(","status":"active"},)"
                 R"({"_id":"e","orgId":"elsewhere","status":"active","dueDate":"2000-01-01"}])");
  // The loan without a due date comes first, then the earlier dates before the later ones; a and c
  // share a date and keep their stored order. Since the filter runs after the overdue view, loan a
  // is missing from "active" although that is its stored status. The array form picks out the
  // overdue loan too.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"null", {"d", "a", "c", "b"}},
      {R"({"status":"all"})", {"d", "a", "c", "b"}},
      {R"({"status":"active"})", {"d", "b"}},
      {R"(["overdue"])", {"a"}},
  };
  // The filters are raw JSON, so the text null is sent as a real null.
  for (const auto& [filters, ids] : cases) {
    std::vector<std::string> listed;
    const json::value loans = data("library_get_loans_cmd", R"({"filters":)" + filters + "}");
    for (const auto& loan : loans.as_array()) {
      listed.push_back(text_of(loan, "_id"));
      if (listed.back() == "a") EXPECT_EQ(text_of(loan, "status"), "overdue");
    }
    EXPECT_EQ(listed, ids) << filters;
  }
  EXPECT_EQ(text_of(collection("school_library_loans")[0], "status"), "active");  // only the answer shows it
}

TEST_F(Library, LendingTakesACopyAndReturningGivesItBack) {
  // The stored count says one is out; no loan says so: both copies can go.
  const std::string id = book(R"("title":"Atlas","copies":2,"available":1)");
  // Ben's loan takes the one copy the stored count admits to; Ada's loan after it shows that the
  // second copy can go too.
  data("library_create_loan_cmd", R"({"input":{"bookId":")" + id + R"(","borrowerId":")" + ben_ + R"(","dueDate":"2999-12-31"}})");
  json::value loan = data("library_create_loan_cmd", R"({"input":{"bookId":")" + id + R"(","borrowerId":")" + ada_ +
                                                         R"(","dueDate":"2099-01-01","notes":null,"status":"x"}})");
  // The null notes leave no member, and the borrower's name and number are copied in from the
  // student.
  EXPECT_EQ(keys_in(loan), (std::vector<std::string>{"_id", "orgId", "bookId", "bookTitle", "borrowerId",
                                                     "borrowerType", "borrowerName", "borrowerNumber", "loanDate",
                                                     "dueDate", "status", "fine", "recordedBy", "createdAt",
                                                     "updatedAt"}));
  EXPECT_EQ(text_of(loan, "borrowerName"), "Ada Moyo");
  EXPECT_EQ(text_of(loan, "borrowerNumber"), "ST1");
  EXPECT_EQ(text_of(loan, "loanDate"), today_date_text());
  // Two copies less two open loans leaves none, so the next loan is refused.
  EXPECT_EQ(integer_of(book_doc(id), "available"), 0);
  EXPECT_EQ(error("library_create_loan_cmd", R"({"input":{"bookId":")" + id + R"(","borrowerId":")" + ben_ + R"(","dueDate":"2999-12-31"}})"),
            "No copies available");

  const std::string loan_id = text_of(loan, "_id");
  // The fines are raw JSON numbers. Each is refused before anything is written, so the loan is
  // still open for the accepted return further down.
  const std::pair<const char*, const char*> refused_fines[] = {
      {"-5", "fine must not be negative"},
      {"-0.01", "fine must not be negative"},
      {"0.001", "fine must be a whole number of cents"},
      {"2.505", "fine must be a whole number of cents"},
  };
  for (const auto& [fine, message] : refused_fines) {
    EXPECT_EQ(error("library_return_loan_cmd", R"({"loanId":")" + loan_id + R"(","fine":)" + fine + "}"), message)
        << fine;
  }
  // The refused returns must not have given the copy back.
  EXPECT_EQ(integer_of(book_doc(id), "available"), 0);
  // This is what 0.1 + 0.2 gives in doubles. It is close enough to 30 cents to be accepted, and it
  // is stored as 0.3, while 0.001 above is refused.
  json::value returned =
      data("library_return_loan_cmd", R"({"loanId":")" + loan_id + R"(","fine":0.30000000000000004})");
  EXPECT_EQ(text_of(returned, "status"), "returned");
  EXPECT_EQ(returned.at("fine").as_double(), 0.3);
  EXPECT_EQ(keys_in(returned).back(), "returnDate");
  EXPECT_EQ(integer_of(book_doc(id), "available"), 1);  // the other loan is still open
  EXPECT_EQ(error("library_return_loan_cmd", R"({"loanId":")" + loan_id + R"("})"), "Already returned");

  // A return never lifts `available` above `copies`, and keeps a fine it is not given.
  const std::string full = book(R"("title":"Full","copies":1)");
  // Replaces the loans with a single one stored as "overdue", which can still be returned. It was
  // written past the lend command, so the book's `available` is already at its one copy.
  put_collection("school_library_loans", R"([{"_id":"l1","orgId":")" + company_ + R"(","bookId":")" + full +
                                             R"(","status":"overdue","fine":2}])");
  json::value again = data("library_return_loan_cmd", R"({"loanId":"l1","fine":null})");
  // The stored fine is the JSON integer 2, so it is converted here instead of being read as a
  // double.
  EXPECT_EQ(again.at("fine").to_number<double>(), 2.0);
  EXPECT_EQ(integer_of(book_doc(full), "available"), 1);
}

// The cases walk through the checks: the payload, the three required members, the borrower, the
// book and last the copies. The unknown student is reported although b0 has no copy left, so the
// borrower comes before the copies. Book bx belongs to another school and is not found, whatever
// its count.
TEST_F(Library, LendingChecksInOrder) {
  put_collection("school_library_books", R"([{"_id":"b0","orgId":")" + company_ +
                                             R"(","title":"T","available":1.0},{"_id":"bx","orgId":"elsewhere","available":3}])");
  // b0's one copy is out, whatever its stored count says.
  put_collection("school_library_loans",
                 R"([{"_id":"out","orgId":")" + company_ + R"(","bookId":"b0","status":"active"}])");
  const std::string ada = ada_;
  const std::pair<std::string, std::string> cases[] = {
      {R"([])", "Invalid loan payload"},
      {R"({"borrowerId":"s","dueDate":"2999-12-31"})", "bookId is required"},
      {R"({"bookId":"b0","borrowerId":"","dueDate":"2999-12-31"})", "borrowerId is required"},
      {R"({"bookId":"b0","borrowerId":"s","dueDate":""})", "dueDate is required"},
      {R"({"bookId":"b0","borrowerId":"nobody","dueDate":"2999-12-31"})", "Student not found"},
      {R"({"bookId":"bx","borrowerId":")" + ada + R"(","dueDate":"2999-12-31"})", "Book not found"},
      {R"({"bookId":"b0","borrowerId":")" + ada + R"(","dueDate":"2999-12-31"})", "No copies available"},
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("library_create_loan_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // The one loan is the one placed above; no refused request added another.
  EXPECT_EQ(collection("school_library_loans").size(), 1u);

  // Another borrower type is named by its id.
  const std::string id = book(R"("title":"T","copies":5)");
  // "Student" with a capital is not the type that is looked up, so the borrower needs no student
  // record and its id serves as the name.
  json::value staff = data("library_create_loan_cmd", R"({"input":{"bookId":")" + id +
                                                          R"(","borrowerId":"Mr K","borrowerType":"Student","dueDate":"2999-12-31","loanDate":""}})");
  EXPECT_EQ(text_of(staff, "borrowerName"), "Mr K");
  // An empty loan date that was given is kept; today's date fills in when the member is absent, as
  // in the lending test.
  EXPECT_EQ(text_of(staff, "loanDate"), "");
}

// Both copies go out and one comes back, so `available` is 1 before the deletes. Deleting the
// returned loan must leave it there, and deleting the open one raises it to 2; giving a copy back
// twice would show as a count one too high.
TEST_F(Library, DeletingAnOpenLoanGivesItsCopyBack) {
  const std::string id = book(R"("title":"Atlas","copies":2)");
  const std::string open = lend(id);
  const std::string closed = lend(id);
  data("library_return_loan_cmd", R"({"loanId":")" + closed + R"("})");
  EXPECT_EQ(integer_of(book_doc(id), "available"), 1);
  EXPECT_TRUE(data("library_delete_loan_cmd", R"({"loanId":")" + closed + R"("})").is_null());
  EXPECT_EQ(integer_of(book_doc(id), "available"), 1);  // a returned loan gave its copy back already
  data("library_delete_loan_cmd", R"({"loanId":")" + open + R"("})");
  EXPECT_EQ(integer_of(book_doc(id), "available"), 2);
  EXPECT_EQ(error("library_delete_loan_cmd", R"({"loanId":")" + open + R"("})"), "Loan not found");
}

// The guard looks at open loans: once the loan is returned the book can be deleted, although the
// loan's record is still there.
TEST_F(Library, ABookWithAnOpenLoanStays) {
  const std::string id = book(R"("title":"Atlas","copies":2)");
  const std::string loan = lend(id);
  EXPECT_EQ(error("library_delete_book_cmd", R"({"bookId":")" + id + R"("})"), "Cannot delete a book with active loans");
  data("library_return_loan_cmd", R"({"loanId":")" + loan + R"("})");
  const json::value reply = answer("library_delete_book_cmd", R"({"bookId":")" + id + R"("})");
  EXPECT_EQ(to_compact_json(reply), R"({"success":true,"data":null})");
  EXPECT_EQ(error("library_delete_book_cmd", R"({"bookId":")" + id + R"("})"), "Book not found");
}

TEST_F(Library, UnreadableCollectionsFailAndChangeNothing) {
  // Switched on before the book and the loan exist, so their changes are queued and the count
  // taken below is a baseline that failed commands must not raise.
  queue_changes();
  const std::string id = book(R"("title":"Atlas","copies":2)");
  const std::string loan = lend(id);
  // Kept so that the damaged collection can be put back for the second half of the test.
  const json::array books_before = collection("school_library_books");
  const std::size_t queued = queued_collections().size();

  // The return reads the books before it writes the loan.
  damage("school_library_books");
  EXPECT_FALSE(error("library_return_loan_cmd", R"({"loanId":")" + loan + R"("})").empty());
  // Had the loan been written before the books were read, it would now be marked returned with no
  // copy given back.
  EXPECT_EQ(text_of(collection("school_library_loans")[0], "status"), "active");
  EXPECT_FALSE(error("library_get_stats_cmd").empty());
  // The books must be readable again, or the failures below could not be put down to the loans.
  put_collection("school_library_books", to_compact_json(books_before));

  // A lend whose loan cannot be stored leaves the book's copy on the shelf.
  damage("school_library_loans");
  EXPECT_FALSE(error("library_create_loan_cmd", R"({"input":{"bookId":")" + id + R"(","borrowerId":"s","dueDate":"2999-12-31"}})")
                   .empty());
  // Two copies less the loan made at the start; the failed lend must not take another.
  EXPECT_EQ(integer_of(book_doc(id), "available"), 1);
  // The delete guard cannot read the loans, so the book stays.
  EXPECT_FALSE(error("library_delete_book_cmd", R"({"bookId":")" + id + R"("})").empty());
  EXPECT_EQ(collection("school_library_books").size(), 1u);
  EXPECT_FALSE(error("library_get_stats_cmd").empty());
  // The queue is as long as before, so no failed command announced a change to other devices.
  EXPECT_EQ(queued_collections().size(), queued);
}

// A loan is lent until a day alone; a stored due date that names no day (old
// data, a sync) is past due in no figure and no list.
TEST_F(Library, ADueDateThatIsNoDayIsRefusedAndNeverPastDue) {
  const std::string id = book(R"("title":"T","copies":5)");
  // Day zero, trailing text, no date, 29 February in a common year, and a proper timestamp: a new
  // loan takes a bare day, although a stored due date with a time is understood. The borrower "s"
  // is no student, so the date is checked before the borrower is looked up.
  for (const char* due : {"2000-12-00", "2000-12-17 x", "garbage", "2001-02-29", "2000-12-17T08:00:00Z"}) {
    EXPECT_EQ(error("library_create_loan_cmd", R"({"input":{"bookId":")" + id + R"(","borrowerId":"s","dueDate":")" +
                                                   due + R"("}})"),
              "dueDate must be a date (YYYY-MM-DD)")
        << due;
  }
  EXPECT_TRUE(collection("school_library_loans").empty());

  // Each loan's id is its own due date, so the overdue list at the end says which dates were
  // accepted.
  std::string loans = "[";
  for (const char* due : {"2000-12-00", "2000-12-17 x", "0000-garbage", "2001-02-29", "2000-12-17"}) {
    loans += R"({"_id":")" + std::string(due) + R"(","orgId":")" + company_ + R"(","bookId":")" + id +
             R"(","status":"active","dueDate":")" + due + R"("},)";
  }
  // Each entry ends in a comma; the last one is overwritten to close the array, which works
  // because the list is not empty.
  loans.back() = ']';
  put_collection("school_library_loans", loans);
  // Of the five, 2000-12-17 is the one real day. Compared as plain text, "0000-garbage" and the
  // others would sort before today and be counted as well.
  EXPECT_EQ(integer_of(data("library_get_stats_cmd"), "overdue"), 1);
  std::vector<std::string> overdue;
  const json::value listed = data("library_get_loans_cmd", R"({"filters":{"status":"overdue"}})");
  // The list has to agree with the figure: the same single loan under the overdue filter.
  for (const json::value& loan : listed.as_array()) overdue.push_back(text_of(loan, "_id"));
  EXPECT_EQ(overdue, std::vector<std::string>{"2000-12-17"});
}

TEST_F(Library, FiguresCountCopiesLoansAndFines) {
  // An empty library still answers with each member present, and `fines` is 0.0, a double, even
  // with nothing to add.
  EXPECT_EQ(to_compact_json(data("library_get_stats_cmd")),
            R"({"catalogue":0,"titles":0,"available":0,"activeLoans":0,"overdue":0,"fines":0.0})");
  put_collection("school_library_books", R"([{"_id":"a","orgId":")" + company_ + R"(","copies":3,"available":2},)"
                                             R"({"_id":"b","orgId":")" + company_ + R"(","copies":2.5,"available":-1}])");
  put_collection("school_library_loans",
                 R"([{"_id":"1","orgId":")" + company_ + R"(","status":"active","dueDate":"2000-01-01","fine":1},)"
                 R"({"_id":"2","orgId":")" + company_ + R"(","dueDate":"2000-01-01","fine":"3"},)"
                 R"({"_id":"3","orgId":")" + company_ + R"(","status":"returned","dueDate":"2000-01-01","fine":2.5},)"
                 R"({"_id":"4","orgId":")" + company_ + R"(","status":"overdue","dueDate":"2999-01-01"},)"
                 // Open, so its copy is out, but never overdue: its due date names no day.
                 R"({"_id":"5","orgId":")" + company_ + R"(","status":"active","dueDate":"2000-11-31"}])");
  json::value figures = data("library_get_stats_cmd");
  // The `copies` of 2.5 is no whole number and adds nothing, which leaves the 3 of the first book.
  EXPECT_EQ(integer_of(figures, "catalogue"), 3);
  // Titles count the book records, including the one whose copies could not be read.
  EXPECT_EQ(integer_of(figures, "titles"), 2);
  // 2 and -1 make 1: a negative stored count is added as it stands, not raised to 0.
  EXPECT_EQ(integer_of(figures, "available"), 1);
  EXPECT_EQ(integer_of(figures, "activeLoans"), 3);
  EXPECT_EQ(integer_of(figures, "overdue"), 3);
  // 1 + 2.5; the fine written as the text "3" is left out. A tolerance is used because the figure
  // is a sum of doubles.
  EXPECT_NEAR(figures.at("fines").as_double(), 3.5, 1e-9);
}

}  // namespace
}  // namespace oak::testing
