/*
 * Pins the numbers that new students receive, from the calculation up to the stored record. A
 * candidate depends only on the time, the attempt and the year, so fixed inputs give fixed
 * numbers. The generator tries the candidates of the moment first, then takes the first free
 * number of the year, and gives nothing once the year is full. The last tests enrol students
 * through the real create against a store filled with taken numbers.
 */
#include "school/students/student_number.hpp"

#include <gtest/gtest.h>

#include "student_number_shape.hpp"

#include "school/students/students.hpp"
#include "school_fixture.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"

namespace oak {
namespace {

TEST(StudentNumber, WorkedExample) {
  EXPECT_EQ(student_number_candidate(1'700'000'000'000, 0, 23), "ST236487R");
  EXPECT_EQ(student_number_candidate(1'700'000'000'000, 1, 23), "ST238332N");
  // A one-digit year is padded, so 5 appears as "05".
  EXPECT_EQ(student_number_candidate(0, 0, 5), "ST054345K");
  // A clock before 1970 counts as 0.
  EXPECT_EQ(student_number_candidate(-5, 0, 5), "ST054345K");
}

TEST(StudentNumber, AlwaysNineCharactersWithoutIOrO) {
  // The times run from 0 to the largest 64-bit value, where careless arithmetic would overflow and
  // spoil the digits.
  for (std::int64_t t : {0LL, 1LL, 1'700'000'000'000LL, 9'223'372'036'854'775'807LL, 8'372'036'854'775'807LL}) {
    for (int attempt : {0, 1, 250, 499}) {
      const std::string number = student_number_candidate(t, attempt, 26);
      EXPECT_TRUE(testing::has_student_number_shape(number)) << number;
    }
  }
}

// Collects what every attempt at one moment can yield. The set merges repeats, so it can be much
// smaller than the number of attempts.
std::unordered_set<std::string> candidates_at(std::int64_t now_ms, int yy) {
  std::unordered_set<std::string> numbers;
  for (int attempt = 0; attempt < kStudentNumberAttempts; ++attempt) {
    numbers.insert(student_number_candidate(now_ms, attempt, yy));
  }
  return numbers;
}

TEST(StudentNumber, SkipsTakenCandidatesThenTakesTheYearsFirstFreeNumber) {
  // A frozen clock makes the candidates predictable, so exact numbers can be expected.
  const auto fixed_clock = [] { return std::int64_t{1'700'000'000'000}; };
  EXPECT_EQ(generate_student_number({}, 23, fixed_clock), "ST236487R");
  EXPECT_EQ(generate_student_number({"ST236487R"}, 23, fixed_clock), "ST238332N");

  // The 500 candidates of one moment are only 200 distinct numbers.
  std::unordered_set<std::string> taken = candidates_at(1'700'000'000'000, 23);
  EXPECT_EQ(taken.size(), 200u);
  // With all candidates taken, the search starts at the lowest number of the year, digits 1000 and
  // letter A. The letter moves before the digits, so once A and B are taken the next is C.
  EXPECT_EQ(generate_student_number(taken, 23, fixed_clock), "ST231000A");
  taken.insert({"ST231000A", "ST231000B"});
  EXPECT_EQ(generate_student_number(taken, 23, fixed_clock), "ST231000C");
}

TEST(StudentNumber, FailsOnlyWhenTheWholeYearIsTaken) {
  const auto fixed_clock = [] { return std::int64_t{1'700'000'000'000}; };
  std::unordered_set<std::string> year;
  // 9000 digit groups times 24 letters make 216,000 numbers, which must match the constant.
  for (int digits = 1000; digits <= 9999; ++digits) {
    for (char letter : std::string("ABCDEFGHJKLMNPQRSTUVWXYZ")) {
      year.insert("ST23" + std::to_string(digits) + letter);
    }
  }
  ASSERT_EQ(year.size(), static_cast<std::size_t>(kStudentNumbersPerYear));
  // Frees the last number in search order, so the generator has to walk the whole year to find it.
  year.erase("ST239999Z");
  EXPECT_EQ(generate_student_number(year, 23, fixed_clock), "ST239999Z");
  year.insert("ST239999Z");
  EXPECT_EQ(generate_student_number(year, 23, fixed_clock), std::nullopt);
  // Another year's numbers are free.
  EXPECT_EQ(generate_student_number(year, 24, fixed_clock), student_number_candidate(1'700'000'000'000, 0, 24));
}

// Enrolments through the create, with the organisation already holding
// every number the candidates of this moment can reach.
class StudentNumberEnrolment : public testing::SchoolStoreTest {
 protected:
  static int this_year() { return std::stoi(now_iso_string().substr(2, 2)); }

  // Replaces all stored students with one bare record per number, all in the same organisation.
  void seed_students(const std::vector<std::string>& numbers) {
    json::array students;
    for (const std::string& number : numbers) {
      students.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", "org1"}, {"studentNumber", number}});
    }
    ASSERT_TRUE(store_collection(app_.db_dir(), "school_students", students));
  }

  // Creates a student with names only, so the number must come from the create itself. It returns
  // an empty string on failure, which then fails the shape checks.
  std::string enrol() {
    auto created = create_record(app_, organisation_caller("org1"), kStudentKind, json::object{{"firstName", "New"}, {"lastName", "Pupil"}});
    EXPECT_TRUE(created) << (created ? "" : created.error());
    return created ? std::string(created->at("studentNumber").as_string()) : std::string();
  }
};

TEST_F(StudentNumberEnrolment, The201stAndThe1001stEnrolmentsGetNewNumbers) {
  const int yy = this_year();
  // Fills the store with every candidate of this moment, so an enrolment at the same moment has to
  // go beyond them.
  const std::unordered_set<std::string> reachable = candidates_at(now_millis(), yy);
  seed_students(std::vector<std::string>(reachable.begin(), reachable.end()));

  const std::string year_digits = now_iso_string().substr(2, 2);
  const auto has_this_years_shape = [&](const std::string& number) {
    return testing::has_student_number_shape(number) && number.substr(2, 2) == year_digits;
  };
  const std::string the_201st = enrol();
  EXPECT_TRUE(has_this_years_shape(the_201st)) << the_201st;
  // Asks for any unused number and not a certain one, because the clock may move between the two
  // steps.
  EXPECT_FALSE(reachable.contains(the_201st));

  // Tops the set up to 1000 numbers, taking the first free one each time. The year holds far more,
  // so there is always a value to read.
  std::unordered_set<std::string> taken(reachable);
  taken.insert(the_201st);
  while (taken.size() < 1000) taken.insert(*first_free_student_number(taken, yy));
  // This replaces the earlier collection along with the student just enrolled, whose number stays
  // in the set.
  seed_students(std::vector<std::string>(taken.begin(), taken.end()));
  const std::string the_1001st = enrol();
  EXPECT_TRUE(has_this_years_shape(the_1001st)) << the_1001st;
  EXPECT_FALSE(taken.contains(the_1001st));
  // The 1000 seeded students and the one just enrolled.
  EXPECT_EQ(stored("school_students").size(), 1001u);
}

}  // namespace
}  // namespace oak
