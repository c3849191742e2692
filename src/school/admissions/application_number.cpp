/*
 * Draws random application numbers and checks them against those already in use. The generator is
 * passed in, so the same seed and applications give the same number. Uniqueness holds only against
 * the array handed over, so the caller must keep that collection held until the number is stored.
 */
#include "school/admissions/application_number.hpp"

#include <cstdint>
#include <cstdio>

#include "core/clock.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";

// Digits are drawn before the letter. For year "26", digits 427 and letter index 9, the padding
// gives "0427" and the result is "APP260427K".
std::string draw_candidate(std::string_view year, std::mt19937_64& random) {
  const auto digits = static_cast<std::uint16_t>(random()) % 10000;
  const std::uint64_t letter = random() % kLetters.size();
  // Room for four digits and the terminator; the remainder above is at most 9999.
  char four[5];
  std::snprintf(four, sizeof four, "%04u", static_cast<unsigned>(digits));
  return "APP" + std::string(year) + four + kLetters[letter];
}


// Entries that are not objects, or whose number is missing or not text, block nothing.
bool is_taken(std::string_view candidate, const json::array& applications) {
  for (const json::value& application : applications) {
    const json::object* object = application.if_object();
    const json::value* number = object != nullptr ? object->if_contains("applicationNumber") : nullptr;
    if (number != nullptr && number->is_string() && equals_ignoring_ascii_case(number->get_string(), candidate)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string current_year_suffix() {
  const std::string now = now_iso_string();
  // "2026-04-27" gives "26": two characters from index 2.
  return now.size() < 4 ? std::string("26") : now.substr(2, 2);
}

std::string generate_application_number(std::string_view year, const json::array& applications,
                                        std::mt19937_64& random) {
  // The bound makes the call end even when nearly every number is taken.
  for (int draw = 0; draw < kApplicationNumberDraws; ++draw) {
    std::string candidate = draw_candidate(year, random);
    if (applications.empty() || !is_taken(candidate, applications)) return candidate;
  }
  return "APP" + std::string(year) + "0000A";
}

std::mt19937_64& thread_number_generator() {
  // Each thread has its own engine, so drawing needs no lock; do not pass the reference to another
  // thread.
  thread_local std::mt19937_64 generator = [] {
    std::random_device source;
    std::seed_seq seed{source(), source(), source(), source()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

}  // namespace oak
