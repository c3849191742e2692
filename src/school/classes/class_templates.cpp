/*
 * Holds three fixed tables of starter classes and picks one by the level's name. The tables last
 * for the whole run, so the span handed out stays valid and callers need not copy the rows.
 */
#include "school/classes/class_templates.hpp"

namespace oak {
namespace {

constexpr ClassTemplate kPrimary[] = {
    {"Grade 1 Blue", "Grade 1", 350}, {"Grade 2 Blue", "Grade 2", 380}, {"Grade 3 Blue", "Grade 3", 400},
    {"Grade 4 Blue", "Grade 4", 420}, {"Grade 5 Blue", "Grade 5", 450}, {"Grade 6 Blue", "Grade 6", 480},
    {"Grade 7 Blue", "Grade 7", 500},
};

constexpr ClassTemplate kHighSchool[] = {
    {"Form 1A", "Form 1", 550},         {"Form 2A", "Form 2", 580},       {"Form 3 Sciences", "Form 3", 620},
    {"Form 4 Sciences", "Form 4", 650}, {"Lower 6 Arts", "Lower 6", 720}, {"Upper 6 Sciences", "Upper 6", 750},
};

constexpr ClassTemplate kTertiary[] = {
    {"Diploma IT \u2014 Year 1", "Year 1", 1200},       {"Diploma Business \u2014 Year 1", "Year 1", 1100},
    {"BSc Computer Science \u2014 Y1", "Year 1", 1800}, {"BSc Accounting \u2014 Y2", "Year 2", 1950},
    {"MBA \u2014 Semester 1", "Semester 1", 2500},
};

}  // namespace

std::span<const ClassTemplate> class_templates_for(std::string_view level) {
  if (level == "high_school") return kHighSchool;
  if (level == "tertiary") return kTertiary;
  // Any text but the two exact names above, an empty one included, gets the primary table, so
  // callers normalise the level first.
  return kPrimary;
}

}  // namespace oak
