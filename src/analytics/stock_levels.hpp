// Stock state of an inventory item: its quantity against a low-stock
// threshold of its reorder level, but never below 5. The overview figures
// count an empty item as low as well; the inventory figures count low only
// what is still on the shelf. Pure; thread-safe.
#pragma once

#include "json/json.hpp"

namespace oak {

struct StockLevel {
  bool low = false;           // quantity at or below the threshold (an empty item too)
  bool still_on_shelf = false;  // above zero
  bool out = false;           // at or below zero
};

// An item whose quantity is not a number is neither low nor out.
StockLevel stock_level(const json::object& item);

}  // namespace oak
