// Stock state of an inventory item: its quantity against a low-stock
// threshold of its reorder level, but never below 5. The overview figures
// count an empty item as low as well; the inventory figures count low only
// what is still on the shelf. Pure; thread-safe.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

struct StockLevel {
  bool low = false;           // quantity at or below the threshold (an empty item too)
  bool still_on_shelf = false;  // above zero
  bool out = false;           // at or below zero
};

// An item whose quantity is not a number is neither low nor out. On any
// member reader; an index names kStockLevelFields.
template <MemberReader Item>
StockLevel stock_level(const Item& item);
inline StockLevel stock_level(const json::object& item) { return stock_level(ValueMembers(item)); }
inline constexpr std::string_view kStockLevelFields[] = {"quantity", "reorderLevel"};

}  // namespace oak
