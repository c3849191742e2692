// The library's collections and the readings of a book's counts that
// lending, returning and the catalogue share. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "store/collection_text.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "store/collection_names.hpp"

namespace oak {


// Brings `copies` to at least 1 (1 when not an integer) and `available` into
// 0 .. copies (copies when not an integer), as every catalogue write leaves them.
void normalise_book_counts(json::object& book);

// Whether `loan` is an open loan of `book_id` ("active" or "overdue"), on
// any member reader (json/member_readers.hpp); it reads these members.
inline constexpr std::string_view kOpenLoanFields[] = {"bookId", "status"};
template <MemberReader Loan>
bool is_open_loan_of(const Loan& loan, std::string_view book_id) {
  const std::optional<std::string_view> status = loan.text("status");
  return loan.text("bookId") == book_id && (status == "active" || status == "overdue");
}
bool is_open_loan_of(const json::value& loan, std::string_view book_id);

// The open loans of `book_id` among the organisation's `loans`.
std::int64_t open_loans_of(const json::array& loans, std::string_view org_id, std::string_view book_id);
// The same among the loans of `read` (which indexes kOpenLoanFields), the
// documents at `left_out` not counted.
std::int64_t open_loans_of(const CollectionText& read, std::string_view org_id, std::string_view book_id,
                           std::span<const std::size_t> left_out = {});

// Sets `available` to copies less `open_loans` (never below 0), renewing
// `updatedAt`: the stored count follows the loans, whatever it said before.
void set_available_from(json::object& book, std::int64_t open_loans);

}  // namespace oak
