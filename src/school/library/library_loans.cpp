#include "school/library/library_loans.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "lists/filters.hpp"
#include "lists/iso_time.hpp"
#include "lists/orderings.hpp"
#include "money/cents.hpp"
#include "money/money_amount.hpp"
#include "record_life/record_fields.hpp"
#include "school/library/library_collections.hpp"
#include "json/json_members.hpp"
#include "school/lookups/org_lookup.hpp"
#include "org_documents/school_changes.hpp"
#include "record_life/stored_counts.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

struct Borrower {
  std::string name;
  std::string number;
};

// A student borrower's name and number; any other borrower is named by its id.
// A student borrower must be a pupil of the school: "Student not found".
Result<Borrower> borrower_of(const AppState& app, const Caller& caller, std::string_view type, std::string_view id) {
  if (type != "student") return Borrower{std::string(id), ""};
  std::optional<StudentSnapshot> student = lookup_student_snapshot(app, caller.company_id, id);
  if (!student) return fail("Student not found");
  return Borrower{std::move(student->name), std::move(student->number)};
}

json::object build_loan(const Caller& caller, const json::object& input, const json::object& book,
                        const Borrower& borrower) {
  json::object loan = new_school_record(caller);
  loan["bookId"] = input.at("bookId");
  loan["bookTitle"] = text_member_or(book, "title", "");
  loan["borrowerId"] = input.at("borrowerId");
  loan["borrowerType"] = text_member_or(input, "borrowerType", "student");
  loan["borrowerName"] = borrower.name;
  loan["borrowerNumber"] = borrower.number;
  loan["loanDate"] = text_member_or(input, "loanDate", today_date_text());
  loan["dueDate"] = input.at("dueDate");
  loan["status"] = "active";
  loan["fine"] = 0.0;
  stamp_recorded_now(loan, caller);
  copy_given(loan, input, {"notes"});
  return loan;
}

// The members the holds read: a book and a loan are found by `_id`, the
// copies out are counted from the loans' kOpenLoanFields.
constexpr std::string_view kBookFields[] = {"_id"};
constexpr std::string_view kLoanFields[] = {"_id", "bookId", "status"};

// The position of the book a loan names, in the organisation, when it still exists.
std::optional<std::size_t> org_book(const CollectionText& books, const Caller& caller, std::string_view book_id) {
  if (book_id.empty()) return std::nullopt;
  return org_position_by_id(books, caller.company_id, book_id);
}

// What a change of one loan did: the loan's book, the loans it replaced or
// removed, and the loan as it now stands (none when removed).
struct LoanChange {
  std::string book_id;
  std::vector<std::size_t> positions;
  std::optional<json::object> loan;
};

// Changes one loan while the books are held (books come first in the lock
// order), then sets its book's copies on the shelf from the loans left open:
// the loan and the book commit together. A book deleted meanwhile is left as
// it is. Both files are written from their old text.
Status change_loan_then_book(const AppState& app, const Caller& caller,
                             const std::function<Result<LoanChange>(const CollectionText& loans)>& change,
                             const std::function<void()>& queue_loan) {
  LoanChange changed;
  std::int64_t open_loans = 0;
  json::object book_written;
  return modify_collection(
      app.db_dir(), kSchoolLibraryBooks, kBookFields,
      [&](const CollectionText& books, DocumentEdits& book_edits) -> Result<WriteBack> {
        OAK_TRY(modify_collection(
            app.db_dir(), kSchoolLibraryLoans, kLoanFields,
            [&](const CollectionText& loans, DocumentEdits& edits) -> Result<WriteBack> {
              OAK_ASSIGN_OR_RETURN(changed, change(loans));
              open_loans = open_loans_of(loans, caller.company_id, changed.book_id, changed.positions);
              if (changed.loan && is_open_loan_of(json::value(*changed.loan), changed.book_id) &&
                  belongs_to_org(json::value(*changed.loan), caller.company_id)) {
                ++open_loans;
              }
              for (std::size_t position : changed.positions) edits.remove(position);
              if (changed.loan) edits.replace(changed.positions.front(), *changed.loan);
              return WriteBack::yes;
            },
            {.after_write = queue_loan}));
        const std::optional<std::size_t> position = org_book(books, caller, changed.book_id);
        if (!position) return WriteBack::no;
        book_written = books.document(*position).get_object();
        set_available_from(book_written, open_loans);
        book_edits.replace(*position, book_written);
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolLibraryBooks, book_written); }});
}

}  // namespace

bool is_past_due(const json::value& loan, std::string_view today) {
  const std::optional<std::string_view> due = day_of_stored_date(text_member(loan, "dueDate").value_or(""));
  return due && *due < today;
}

bool is_overdue_loan(const json::value& loan, std::string_view today) {
  return text_field_equals(loan, "status", "active") && is_past_due(loan, today);
}

Result<json::array> list_loans(const AppState& app, const Caller& caller, const std::optional<LoanFilters>& filters) {
  OAK_ASSIGN_OR_RETURN(json::array loans, list_org_documents(app, kSchoolLibraryLoans, caller.company_id));
  const std::string today = today_date_text();
  for (json::value& loan : loans) {
    if (is_overdue_loan(loan, today)) loan.get_object()["status"] = "overdue";
  }
  return filtered_on_field_in_order(std::move(loans), filters, sort_by_due_date_asc, "status", &LoanFilters::status);
}

Result<json::object> create_loan(const AppState& app, const Caller& caller, const json::value& value) {
  if (!value.is_object()) return fail("Invalid loan payload");
  const json::object& input = value.get_object();
  OAK_ASSIGN_OR_RETURN(const std::string book_id, required_text(input, "bookId"));
  OAK_ASSIGN_OR_RETURN(const std::string borrower_id, required_text(input, "borrowerId"));
  OAK_TRY(required_date(input, "dueDate"));
  // The student is looked up before the books are held: the students come
  // first in the lock order.
  OAK_ASSIGN_OR_RETURN(const Borrower borrower,
                       borrower_of(app, caller, text_member_or(input, "borrowerType", "student"), borrower_id));

  json::object loan;
  json::object book_written;
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolLibraryBooks, kBookFields,
      [&](const CollectionText& books, DocumentEdits& book_edits) -> Result<WriteBack> {
        const std::optional<std::size_t> position = org_book(books, caller, book_id);
        if (!position) return fail("Book not found");
        json::object book = books.document(*position).get_object();
        const std::int64_t copies = std::max<std::int64_t>(integer_member(book, "copies").value_or(1), 1);
        std::int64_t open_loans = 0;
        // The loan is stored first, inside the books' hold: when it cannot be
        // stored, the book is not written. The copies left are counted from
        // the loans held here, never read from the book's stored count.
        OAK_TRY(modify_collection(
            app.db_dir(), kSchoolLibraryLoans, kLoanFields,
            [&](const CollectionText& loans, DocumentEdits& edits) -> Result<WriteBack> {
              open_loans = open_loans_of(loans, caller.company_id, book_id);
              if (open_loans >= copies) return fail("No copies available");
              loan = build_loan(caller, input, book, borrower);
              edits.append(loan);
              ++open_loans;
              return WriteBack::yes;
            },
            {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolLibraryLoans, loan); }}));
        set_available_from(book, open_loans);
        book_written = book;
        book_edits.replace(*position, std::move(book));
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolLibraryBooks, book_written); }}));
  return loan;
}

Result<json::object> return_loan(const AppState& app, const Caller& caller, std::string_view loan_id,
                                 std::optional<double> fine) {
  if (fine) {
    OAK_TRY(check_money_amount("fine", *fine));
    if (*fine < 0) return fail("fine must not be negative");
  }
  json::object returned;
  OAK_TRY(change_loan_then_book(
      app, caller,
      [&](const CollectionText& loans) -> Result<LoanChange> {
        std::optional<std::size_t> position = org_position_by_id(loans, caller.company_id, loan_id);
        if (!position) return fail("Loan not found");
        json::value stored = loans.document(*position);
        if (!stored.is_object()) return fail("Loan not found");
        json::object& loan = stored.get_object();
        if (text_field_equals(stored, "status", "returned")) return fail("Already returned");
        loan["status"] = "returned";
        loan["returnDate"] = today_date_text();
        if (fine) loan["fine"] = round_to_cents(*fine);
        loan["updatedAt"] = now_iso_string();
        returned = loan;
        return LoanChange{text_member_or(returned, "bookId"), {*position}, returned};
      },
      [&] { queue_upsert(app, caller.company_id, kSchoolLibraryLoans, returned); }));
  return returned;
}

// An open loan's copy comes back, as a return would give it; the count is
// set from the loans left either way.
Status delete_loan(const AppState& app, const Caller& caller, std::string_view loan_id) {
  return change_loan_then_book(
      app, caller,
      [&](const CollectionText& loans) -> Result<LoanChange> {
        const std::optional<std::size_t> position = org_position_by_id(loans, caller.company_id, loan_id);
        if (!position) return fail("Loan not found");
        std::string book_id = text_member_or(loans.document(*position), "bookId");
        // Every one of the school's loans with the id goes.
        return LoanChange{std::move(book_id), org_document_positions(loans, caller.company_id, loan_id), std::nullopt};
      },
      [&] { queue_delete(app, caller.company_id, kSchoolLibraryLoans, loan_id); });
}

Result<json::object> library_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array books, list_org_documents(app, kSchoolLibraryBooks, caller.company_id));
  OAK_ASSIGN_OR_RETURN(json::array loans, list_org_documents(app, kSchoolLibraryLoans, caller.company_id));
  const CountSum catalogue = count_sum_of(books, "copies");
  const CountSum available = count_sum_of(books, "available");
  const std::string today = today_date_text();
  std::int64_t active_loans = 0;
  std::int64_t overdue = 0;
  double fines = 0;
  for (const json::value& loan : loans) {
    const json::object* object = loan.if_object();
    if (object == nullptr) continue;
    const bool open = text_field_equals(loan, "status", "active") || text_field_equals(loan, "status", "overdue");
    if (open) ++active_loans;
    if (!text_field_equals(loan, "status", "returned")) {
      if (is_past_due(loan, today) || text_field_equals(loan, "status", "overdue")) ++overdue;
    }
    fines += money_member(*object, "fine");
  }
  json::object figures;
  figures["catalogue"] = catalogue.value();
  figures["titles"] = static_cast<std::int64_t>(books.size());
  figures["available"] = available.value();
  figures["activeLoans"] = active_loans;
  figures["overdue"] = overdue;
  figures["fines"] = fines;
  return figures;
}

}  // namespace oak
