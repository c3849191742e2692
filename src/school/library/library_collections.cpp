/*
 * Keeps a book's stored counts in range and recomputes them from its loans. A caller counts the
 * open loans with open_loans_of, allows for the loan it is changing, then passes the figure to
 * set_available_from, which overwrites the stored count. Both counting overloads apply the same
 * open-loan test, one to parsed values and the other to indexed text.
 */
#include <algorithm>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "lists/filters.hpp"
#include "school/library/library_collections.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

void normalise_book_counts(json::object& book) {
  const std::int64_t copies = std::max<std::int64_t>(integer_member(book, "copies").value_or(1), 1);
  // `copies` is settled first, being both the upper bound and the fallback: copies 3 with
  // available 5 stores 3 and 3.
  const std::int64_t available = std::clamp<std::int64_t>(integer_member(book, "available").value_or(copies), 0, copies);
  book["copies"] = copies;
  book["available"] = available;
}

bool is_open_loan_of(const json::value& loan, std::string_view book_id) {
  return is_open_loan_of(ValueMembers(loan), book_id);
}

std::int64_t open_loans_of(const json::array& loans, std::string_view org_id, std::string_view book_id) {
  std::int64_t open = 0;
  for (const json::value& loan : loans) {
    if (belongs_to_org(loan, org_id) && is_open_loan_of(loan, book_id)) ++open;
  }
  return open;
}

std::int64_t open_loans_of(const CollectionText& read, std::string_view org_id, std::string_view book_id,
                           std::span<const std::size_t> left_out) {
  std::int64_t open = 0;
  for (std::size_t position = 0; position < read.size(); ++position) {
    if (!is_open_loan_of(IndexedMembers(read.index(), read.text(), position), book_id)) continue;
    // `left_out` holds positions within this same `read`, not loan ids.
    if (belongs_to_org(read, position, org_id) && std::ranges::find(left_out, position) == left_out.end()) ++open;
  }
  return open;
}

void set_available_from(json::object& book, std::int64_t open_loans) {
  const std::int64_t copies = std::max<std::int64_t>(integer_member(book, "copies").value_or(1), 1);
  // With 2 copies and 3 open loans this stores 0, not -1.
  book["available"] = std::max<std::int64_t>(copies - open_loans, 0);
  book["updatedAt"] = now_iso_string();
}

}  // namespace oak
