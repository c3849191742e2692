// Grades by the school's stored scale, its fallbacks and the letter scale.
#include <gtest/gtest.h>

#include "json/json_reader.hpp"
#include "school/exams/grading.hpp"

namespace oak {
namespace {

json::object settings_of(const std::string& text) { return parse_json(text)->as_object(); }

struct GradeCase {
  const char* settings;  // nullptr: the school stored none
  double score;
  double max_score;
  const char* grade;
};

constexpr const char* kGpaBands =
    R"({"gradingSystem":"gpa_4","gradingScale":[{"grade":"B","min":70,"max":80,"points":3},
                                                  {"grade":"A","min":80,"max":100,"points":4}]})";

TEST(Grading, LetterScaleEdgesWithoutSettings) {
  const std::pair<double, const char*> edges[] = {{80, "A"}, {79.9999, "B"}, {70, "B"}, {69.99, "C"}, {60, "C"},
                                                  {50, "D"}, {49.99, "F"},   {0, "F"},  {120, "A"},   {-5, "F"}};
  for (const auto& [score, grade] : edges) EXPECT_EQ(grade_for_percentage_of(nullptr, score, 100), grade) << score;
  // 79.99995 % is a B on the fixed scale: no tolerance there.
  EXPECT_EQ(grade_for_percentage_of(nullptr, 79.99995, 100), "B");
}

TEST(Grading, StoredScalesAndTheirFallbacks) {
  const GradeCase cases[] = {
      // the first band that holds the percentage wins; bands have a tolerance of 0.0001
      {kGpaBands, 80, 100, "B (3.0)"},
      {kGpaBands, 79.99995, 100, "B (3.0)"},
      {kGpaBands, 100.00005, 100, "A (4.0)"},
      {kGpaBands, 69.9998, 100, "2.0"},  // below every band: the gpa_4 fallback
      {kGpaBands, 101, 100, "4.0"},      // above every band's max of 100
      {R"({"gradingSystem":"gpa","gradingScale":[{"grade":"P","min":50}]})", 75, 100, "P"},  // no points
      {R"({"gradingSystem":"gpa","gradingScale":[{"grade":"P","min":50,"points":3.25}]})", 75, 100, "P (3.2)"},
      {R"({"gradingSystem":"gpa","gradingScale":[{"grade":"P","min":90}]})", 75, 100, "B"},  // no band: letters
      {R"({"gradingSystem":"letter","gradingScale":[{"min":0}]})", 40, 100, "?"},  // grade not a text
      {R"({"gradingScale":[{"grade":"Top","min":"x","max":100,"points":4}]})", 10, 100, "Top"},  // min not a number
      {R"({"gradingSystem":"GPA_4","gradingScale":[{"grade":"A","min":80,"points":4}]})", 90, 100, "A"},
      // fallback scales when no scale is stored
      {R"({"gradingSystem":"gpa_4"})", 70, 100, "3.0"},
      {R"({"gradingSystem":"gpa_4"})", 49, 100, "0.0"},
      {R"({"gradingSystem":"gpa_5"})", 40, 100, "1.0"},
      {R"({"gradingSystem":"gpa_5"})", 80, 100, "5.0"},
      {R"({"gradingSystem":"gpa_5","gradingScale":[]})", 39, 100, "0.0"},
      {R"({"gradingSystem":"percentage"})", 86.5, 100, "86%"},
      {R"({"gradingSystem":"percentage"})", 87.5, 100, "88%"},
      {R"({"gradingSystem":"percentage"})", -10, 100, "-10%"},
      {R"({"gradingSystem":"percentage"})", 1, 3, "33%"},
      {R"({"gradingSystem":"Percentage"})", 75, 100, "B"},
      {R"({"gradingSystem":7})", 75, 100, "B"},
      // no maximum to grade against
      {R"({"gradingSystem":"percentage"})", 10, 0, "N/A"},
      {nullptr, 10, -1, "N/A"},
      // the percentage is of the exam's maximum
      {nullptr, 40, 50, "A"},
  };
  for (const GradeCase& c : cases) {
    std::optional<json::object> settings;
    if (c.settings != nullptr) settings = settings_of(c.settings);
    EXPECT_EQ(grade_for_percentage_of(settings ? &*settings : nullptr, c.score, c.max_score), c.grade)
        << (c.settings ? c.settings : "no settings") << " score " << c.score << "/" << c.max_score;
  }
}

}  // namespace
}  // namespace oak
