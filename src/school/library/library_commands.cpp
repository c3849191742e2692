// Every library command checks the module "library" and answers the envelope.
#include "school/library/library_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/library/library_filters.hpp"
#include "school/library/library_books.hpp"
#include "school/library/library_loans.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// Builds the rows on the first call and returns a view of them; the static vector keeps that span
// valid afterwards.
std::span<const CommandSpec> library_commands() {
  using namespace row;
  // Books use the generic stored-record rows, while loans have functions of their own because
  // lending, returning or deleting one also rewrites its book's count. `fine` is optional: without
  // it, return_loan leaves the loan's stored fine as it was.
  static const std::vector<CommandSpec> kRows = module_rows("library",
      filtered_list<&list_books, kBookFiltersShape>("library_get_books_cmd"),
      stored_record_rows<kBookKind>(
          {"library_create_book_cmd", "library_update_book_cmd", "library_delete_book_cmd", "bookId"}),
      filtered_list<&list_loans, kLoanFiltersShape>("library_get_loans_cmd"),
      command<&create_loan>("library_create_loan_cmd", "StoredDocument", json_value("input")),
      command<&return_loan>("library_return_loan_cmd", "StoredDocument", text("loanId"), optional_number("fine")),
      command<&delete_loan>("library_delete_loan_cmd", "null", text("loanId")),
      command<&library_stats>("library_get_stats_cmd", "LibraryStats"));
  return kRows;
}

}  // namespace oak
