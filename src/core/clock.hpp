// The clock and the time texts the store keeps ("YYYY-MM-DDTHH:MM:SS.000Z",
// UTC). Thread-safe.
#pragma once

#include <cstdint>
#include <string>

namespace oak {

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.000Z".
std::string now_iso_string();
// Milliseconds since 1970-01-01T00:00:00 UTC; 0 when the clock reads earlier.
// Every reading of the program's clock comes from here.
std::int64_t now_millis();
// Moves every later reading by `offset` milliseconds from the system clock
// (0: the system clock itself). For tests that turn terms and years, or play
// a device whose clock is wrong; the program sets it only from
// OAK_CLOCK_OFFSET_SECONDS at start-up.
void set_clock_offset_millis(std::int64_t offset);
std::int64_t clock_offset_millis();
// The first ten characters (YYYY-MM-DD) of now_iso_string().
std::string today_date_text();
// The time text of `millis` (proleptic Gregorian, exact for every input;
// milliseconds are dropped toward zero and always written as ".000Z").
std::string millis_to_iso_string(std::int64_t millis);

}  // namespace oak
