// Every library command checks the module "library" and answers the envelope.
#include "school/library/library_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/library/library_filters.hpp"
#include "school/library/library_books.hpp"
#include "school/library/library_loans.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> library_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_books>("library_get_books_cmd", module("library"), envelope("StoredDocument[]"), app, caller,
                        optional_record<kBookFiltersShape>("filters")),
      stored_record_rows<kBookKind>(module("library"),
          {"library_create_book_cmd", "library_update_book_cmd", "library_delete_book_cmd", "bookId"}),
      bind<&list_loans>("library_get_loans_cmd", module("library"), envelope("StoredDocument[]"), app, caller,
                        optional_record<kLoanFiltersShape>("filters")),
      bind<&create_loan>("library_create_loan_cmd", module("library"), envelope("StoredDocument"), app, caller,
                         json_value("input")),
      bind<&return_loan>("library_return_loan_cmd", module("library"), envelope("StoredDocument"), app, caller,
                         text("loanId"), optional_number("fine")),
      bind<&delete_loan>("library_delete_loan_cmd", module("library"), envelope("null"), app, caller,
                         text("loanId")),
      bind<&library_stats>("library_get_stats_cmd", module("library"), envelope("LibraryStats"), app, caller)
  );
  return kRows;
}

}  // namespace oak
