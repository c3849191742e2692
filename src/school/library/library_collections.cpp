#include <algorithm>

#include "core/ids.hpp"
#include "school/library/library_collections.hpp"
#include "json/json_members.hpp"

namespace oak {

void normalise_book_counts(json::object& book) {
  const std::int64_t copies = std::max<std::int64_t>(integer_member(book, "copies").value_or(1), 1);
  const std::int64_t available = std::clamp<std::int64_t>(integer_member(book, "available").value_or(copies), 0, copies);
  book["copies"] = copies;
  book["available"] = available;
}

void give_copy_back(json::object& book) {
  const std::int64_t copies = integer_member(book, "copies").value_or(1);
  const std::int64_t on_shelf = integer_member(book, "available").value_or(0);
  // on_shelf + 1 cannot overflow once it is below copies.
  book["available"] = on_shelf < copies ? on_shelf + 1 : copies;
  book["updatedAt"] = now_iso_string();
}

}  // namespace oak
