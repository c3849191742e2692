// The table of an area whose every command checks one module, answers the
// envelope and hands its function the application and the caller first. Each
// part is written without that access rule; `module_rows` gives it to every
// one, so the table names its module once and each part says only what is
// its own:
//
//   module_rows("library",
//       filtered_list<&list_books, kBookFiltersShape>("library_get_books_cmd"),
//       stored_record_rows<kBookKind>({"library_create_book_cmd", ..., "bookId"}),
//       command<&return_loan>("library_return_loan_cmd", "StoredDocument", text("loanId"), optional_number("fine")),
//       command<&library_stats>("library_get_stats_cmd", "LibraryStats"))
//
// A part is a function of the access rule giving one row or a group of rows
// (`stored_record_rows` in record_life/record_rows.hpp gives three); the rows
// come out in the order of their parts. Only `*_commands.cpp` files include
// this header: it brings the row kit.
#pragma once

#include <concepts>
#include <string>
#include <utility>
#include <vector>

#include "core/command_row.hpp"

namespace oak {
namespace row {

// A command of the module answering the envelope with `answer_type` (its
// TypeScript type): the function takes the application, the caller, then one
// parameter per source.
template <auto Function, class... Sources>
auto command(std::string name, std::string answer_type, Sources... sources) {
  return [=](const Access& access) {
    return bind<Function>(name, access, envelope(answer_type), app, caller, sources...);
  };
}

// The caller's school's records of one kind, narrowed by the optional
// "filters" record and answered as they are stored.
template <auto Function, const auto& FiltersShape>
auto filtered_list(std::string name) {
  return command<Function>(std::move(name), "StoredDocument[]", optional_record<FiltersShape>("filters"));
}

// The part's row commits each of its changes on its own, for `reason`.
template <class Part>
  requires std::invocable<const Part&, const Access&>
auto commits_in_steps(std::string reason, Part part) {
  return [reason = std::move(reason), part = std::move(part)](const Access& access) {
    return commits_in_steps(reason, part(access));
  };
}

// The rows of the parts, in order, each checking the module `module_key`.
template <class... Parts>
std::vector<CommandSpec> module_rows(std::string module_key, const Parts&... parts) {
  const Access access = module(std::move(module_key));
  return rows_of(parts(access)...);
}

}  // namespace row
}  // namespace oak
