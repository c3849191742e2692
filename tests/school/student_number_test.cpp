#include "school/service/student_number.hpp"

#include <gtest/gtest.h>

#include "student_number_shape.hpp"

namespace oak {
namespace {

TEST(StudentNumber, WorkedExample) {
  EXPECT_EQ(student_number_candidate(1'700'000'000'000, 0, 23), "ST236487R");
  EXPECT_EQ(student_number_candidate(1'700'000'000'000, 1, 23), "ST238332N");
  EXPECT_EQ(student_number_candidate(0, 0, 5), "ST054345K");
  // A clock before 1970 counts as 0.
  EXPECT_EQ(student_number_candidate(-5, 0, 5), "ST054345K");
}

TEST(StudentNumber, AlwaysNineCharactersWithoutIOrO) {
  for (std::int64_t t : {0LL, 1LL, 1'700'000'000'000LL, 9'223'372'036'854'775'807LL, 8'372'036'854'775'807LL}) {
    for (int attempt : {0, 1, 250, 499}) {
      const std::string number = student_number_candidate(t, attempt, 26);
      EXPECT_TRUE(testing::has_student_number_shape(number)) << number;
    }
  }
}

TEST(StudentNumber, SkipsTakenNumbersAndGivesUpAfter500) {
  const auto fixed_clock = [] { return std::int64_t{1'700'000'000'000}; };
  EXPECT_EQ(generate_student_number({}, 23, fixed_clock), "ST236487R");
  EXPECT_EQ(generate_student_number({"ST236487R"}, 23, fixed_clock), "ST238332N");

  std::unordered_set<std::string> all;
  for (int attempt = 0; attempt < kStudentNumberAttempts; ++attempt) {
    all.insert(student_number_candidate(1'700'000'000'000, attempt, 23));
  }
  EXPECT_EQ(generate_student_number(all, 23, fixed_clock), std::nullopt);
}

}  // namespace
}  // namespace oak
