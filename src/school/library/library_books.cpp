#include "school/library/library_books.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_fields.hpp"
#include "school/library/library_collections.hpp"
#include "school/lookups/org_lookup.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "record_life/stored_counts.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 1> kBookProtected = {"recordedBy"};

// A count given is a whole number at its least or above, else refused, never
// raised to the least or taken as the default: a library owns at least one
// copy of a title, and none on the shelf is the fewest. A whole number written
// with a fraction or an exponent (3.0, 1e2) is kept as that integer; a count
// left out takes its default.
Status check_book_count(json::object& document, std::string_view key, double least) {
  if (!document.contains(key)) return {};
  const std::optional<double> count = number_value(document.if_contains(key));
  if (!count || std::floor(*count) != *count || *count < least) {
    return fail(std::string(key) + " must be a whole number of at least " + (least >= 1 ? "1" : "0"));
  }
  document[key] = static_cast<std::int64_t>(*count);  // within kLargestCount: check_count_members ran first
  return {};
}

Status check_book_counts(json::object& document) {
  OAK_TRY(check_book_count(document, "copies", 1));
  return check_book_count(document, "available", 0);
}

Status prepare_book(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  OAK_TRY(check_count_members(document, {"copies", "available"}));
  OAK_TRY(check_book_counts(document));
  if (change != RecordChange::created) return {};
  const json::object payload = std::move(document);
  const std::optional<std::string> title = trimmed_text(payload, "title");
  if (!title) return fail("title is required");
  document = record_ids_of(payload);
  document["title"] = *title;
  for (std::string_view count : {"copies", "available"}) {
    if (const json::value* given = payload.if_contains(count)) document[count] = *given;
  }
  normalise_book_counts(document);
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  copy_given(document, payload, {"author", "isbn", "barcode", "category", "publisher", "notes"});
  return {};
}

// Loans are written only while the books are held (a lend, a return, a
// delete), so the loans read here are the ones the held books go with.
Result<std::int64_t> open_loans_of_held(const HeldRecords& held) {
  OAK_ASSIGN_OR_RETURN(json::array loans, load_collection(held.app.db_dir(), kSchoolLibraryLoans));
  return open_loans_of(loans, held.caller.company_id, held.id);
}

// The copies on the shelf follow the loans, whatever the patch or the stored
// count said.
Status settle_book_counts(const HeldRecords& held, json::object& book) {
  normalise_book_counts(book);
  OAK_ASSIGN_OR_RETURN(std::int64_t open_loans, open_loans_of_held(held));
  set_available_from(book, open_loans);
  return {};
}

// A new book's copies on the shelf are its copies less its open loans,
// whatever the form sent as available.
Status settle_new_book_counts(const HeldRecords& held, json::object& book) {
  OAK_ASSIGN_OR_RETURN(json::array loans, load_collection(held.app.db_dir(), kSchoolLibraryLoans));
  const std::int64_t copies = integer_member(book, "copies").value_or(1);  // made whole by prepare_book
  const std::int64_t open_loans = open_loans_of(loans, held.caller.company_id, text_member(book, "_id").value_or(""));
  book["available"] = std::max<std::int64_t>(copies - open_loans, 0);
  return {};
}

Status check_no_open_loans(const HeldRecords& held, const json::value&) {
  OAK_ASSIGN_OR_RETURN(std::int64_t open_loans, open_loans_of_held(held));
  if (open_loans > 0) return fail("Cannot delete a book with active loans");
  return {};
}


}  // namespace

const RecordKind kBookKind{
    .collection = kSchoolLibraryBooks,
    .word = "book",
    .patch_message = kInvalidPatchText,
    .protected_keys = kBookProtected,
    .prepare = &prepare_book,
    .check_insert = &settle_new_book_counts,
    .after_merge = &settle_book_counts,
    .check_delete = &check_no_open_loans,
};

Result<json::array> list_books(const AppState& app, const Caller& caller, const std::optional<BookFilters>& filters) {
  return filtered_on_field_in_order(list_records(app, caller, kBookKind), filters, sort_by_title_asc, "category",
                                    &BookFilters::category);
}

}  // namespace oak
