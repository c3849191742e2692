// The library catalogue: one record per title with the copies the library
// owns and those on the shelf. Every function works on the caller's
// organisation; failures are the module's messages or the store's text.
// Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"
#include "school/library/library_filters.hpp"

namespace oak {

// The books, by title; a `category` other than "all" keeps that category.
Result<json::array> list_books(const AppState& app, const Caller& caller, const std::optional<BookFilters>& filters);

// The record kind the command rows bind. Create: "Invalid book payload",
// "title is required". Update (copies the patch, the counts follow the open
// loans): "Invalid patch", "Book not found". Delete: "Cannot delete a book
// with active loans" while a loan is open, "Book not found"; loans that
// cannot be read fail the delete.
extern const RecordKind kBookKind;

}  // namespace oak
