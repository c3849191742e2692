// The reporting period of the reports page: the window its figures count in
// and the calendar months of its trend. Days and months are UTC; both ends of
// a window are included. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "school/school_term/academic_term.hpp"

namespace oak {

struct ReportWindow {
  std::int64_t start = 0;
  std::int64_t end = 0;

  bool contains(std::int64_t instant) const { return instant >= start && instant <= end; }
};

// The window of `range` at `now`: "7d", "30d", "90d", "12m" or "term"; any
// other text is read as "30d". `term` is consulted for "term" only.
ReportWindow report_window(std::string_view range, std::int64_t now, const AcademicTerm& term);

struct MonthBucket {
  std::string label;  // "Mar 25"
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// The calendar months `window` touches, oldest first, each cut to the window,
// so the trend covers exactly the period its figures and its file name say
// (the first and last month of "30d" are part months). None for an empty
// window.
std::vector<MonthBucket> window_months(const ReportWindow& window);

}  // namespace oak
