/*
 * Sets an item's three stock flags from its quantity and reorder level.
 */
#include "analytics/stock_levels.hpp"

#include <cmath>

#include "analytics/reading_rules.hpp"

namespace oak {

// Reorder level 2 leaves the threshold at 5: quantity 5 is low and on the shelf, 0 is low and out.
template <MemberReader Item>
StockLevel stock_level(const Item& item) {
  constexpr double kLowestThreshold = 5;
  const double quantity = number_field_value(item, "quantity");
  const double reorder_level = number_field_value(item, "reorderLevel");
  // A not-a-number reorder level compares false and so leaves the lowest.
  const double threshold = reorder_level > kLowestThreshold ? reorder_level : kLowestThreshold;
  if (std::isnan(quantity)) return {};
  return {.low = quantity <= threshold, .still_on_shelf = quantity > 0, .out = quantity <= 0};
}

// Both member readers are instantiated here because the body is not in the header.
template StockLevel stock_level(const ValueMembers&);
template StockLevel stock_level(const IndexedMembers&);

}  // namespace oak
