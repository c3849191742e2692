// A signed-in school owner whose test moves the program's clock through
// terms and years; the clock is put back after each test.
#pragma once

#include <cstdint>

#include "core/clock.hpp"
#include "school/school_term/calendar_math.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class SchoolClockTest : public SchoolOwnerTest {
 protected:
  void TearDown() override {
    set_clock_offset_millis(0);
    SchoolOwnerTest::TearDown();
  }

  // Moves the program's clock to the day, 10:00 UTC, and signs in again.
  void move_to(int year, int month, int day) {
    const std::int64_t target = *first_millisecond_of({year, month, day}) + 10 * 3'600'000;
    set_clock_offset_millis(0);
    set_clock_offset_millis(target - now_millis());
    sign_in("head@oak.example", "pw-owner");
  }
};

}  // namespace oak::testing
