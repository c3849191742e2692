// The one rule of stored dates: the day a text names, a day alone as the
// commands store it, and what names no day at all.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "lists/iso_time.hpp"

namespace oak {
namespace {

TEST(StoredDate, ADayAloneOrADayWithATimeNamesItsDayAndNothingElseDoes) {
  const struct {
    std::string_view text;
    std::optional<std::string_view> day;  // none: names no day
    bool day_alone;
  } cases[] = {
      {"2026-12-17", "2026-12-17", true},
      {"2024-02-29", "2024-02-29", true},
      {"2000-02-29", "2000-02-29", true},
      {"2026-12-17T08:30:00", "2026-12-17", false},
      {"2026-12-17T08:30:00.000Z", "2026-12-17", false},
      {"2026-12-17T23:59:59.5+02:00", "2026-12-17", false},
      {"2026-12-00", std::nullopt, false},
      {"2026-12-32", std::nullopt, false},
      {"2026-13-01", std::nullopt, false},
      {"2026-02-29", std::nullopt, false},  // a common year
      {"2100-02-29", std::nullopt, false},  // a century that is not a leap year
      {"2026-12-17 x", std::nullopt, false},
      {"2026-12-17 ", std::nullopt, false},
      {" 2026-12-17", std::nullopt, false},
      {"2026-12-17T", std::nullopt, false},
      {"2026-12-17T24:00:00Z", std::nullopt, false},
      {"2026-12-17T08:30:00 x", std::nullopt, false},
      {"2026-12-17T08:30:00.Z", std::nullopt, false},
      {"2026-12-17T08:30:00+2:00", std::nullopt, false},
      {"2026-12-17T08:30:00-23:59", "2026-12-17", false},
      {"2026-12-17T00:00:00+99:00", std::nullopt, false},  // no such zone
      {"2026-12-17T00:00:00+24:00", std::nullopt, false},
      {"2026-12-17T00:00:00-05:60", std::nullopt, false},
      {"2026-12-17 08:30:00", std::nullopt, false},
      {"+026-12-17", std::nullopt, false},
      {"2026-1-17", std::nullopt, false},
      {"20261217", std::nullopt, false},
      {"garbage", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(day_of_stored_date(c.text), c.day) << c.text;
    EXPECT_EQ(is_date_text(c.text), c.day_alone) << c.text;
  }
}

}  // namespace
}  // namespace oak
