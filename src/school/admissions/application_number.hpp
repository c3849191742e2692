// Application numbers: "APP", the two-digit year, four digits and one letter
// of "ABCDEFGHJKLMNPQRSTUVWXYZ" (APP260427K), drawn at random and different,
// ignoring the case of ASCII letters, from every number the organisation's
// applications hold. The draws come from a generator the caller hands in;
// thread_number_generator() is the per-thread one the commands use.
#pragma once

#include <random>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

inline constexpr int kApplicationNumberDraws = 100;

// The third and fourth characters of now_iso_string(); "26" when it is shorter.
std::string current_year_suffix();

// The first drawn candidate that no application's `applicationNumber` text
// equals; after kApplicationNumberDraws taken candidates, "APP<year>0000A"
// without any comparison. An organisation without applications takes the
// first candidate.
std::string generate_application_number(std::string_view year, const json::array& applications,
                                        std::mt19937_64& random);

// This thread's generator, seeded once from the operating system's random source.
std::mt19937_64& thread_number_generator();

}  // namespace oak
