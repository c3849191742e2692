// The store's process-wide lock: an operation abandoned by an exception while
// holding it poisons it, so no later read or write can see a half-done file
// operation as finished. Run in a child process, since the poison lasts for
// the rest of the process.
#include "store/store_lock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace oak {
namespace {

TEST(StoreLockDeathTest, AnExceptionWhileHeldPoisonsEveryLaterTake) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Taken and given back normally: the next take succeeds.
        { auto guard = take_store_lock(); if (!guard) std::exit(1); }
        if (!take_store_lock()) std::exit(2);
        try {
          auto guard = take_store_lock();
          throw std::runtime_error("abandoned");
        } catch (const std::runtime_error&) {
        }
        auto after = take_store_lock();
        std::exit(!after && after.error() == "database lock poisoned" ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace oak
