/*
 * Holds the department table and the page key lists, and widens a member's allowed keys with the
 * table. The tables are built once on first use and handed out by reference or span, so callers
 * share one copy.
 */
#include "auth/department_modules.hpp"

#include <algorithm>

namespace oak {

// A department's id and access key may differ: "students" has the access key "school".
// expand_allowed_modules() matches on both, so changing either one changes which stored keys open
// the department.
std::span<const DepartmentModules> department_modules() {
  static const std::vector<DepartmentModules> kDepartments = {
      {"dashboard", "dashboard", {"dashboard", "reports", "notifications"}},
      {"admissions", "admissions", {"admissions"}},
      {"students", "school", {"school", "attendance", "discipline", "health", "security"}},
      {"academics", "academics", {"academics", "timetable", "lms"}},
      {"examinations", "exams", {"exams", "graduation", "alumni"}},
      {"finance", "finance", {"finance", "fees", "cashier", "payroll"}},
      {"hr", "staff", {"staff", "staff", "payroll"}},
      {"library", "library", {"library"}},
      {"hostel", "hostel", {"hostel"}},
      {"transport", "transport", {"transport"}},
      {"assets", "assets", {"assets"}},
      {"communication", "communications", {"communications", "notifications"}},
      {"reports", "reports", {"reports", "audit", "logs"}},
      {"administration", "admin", {"admin", "audit", "settings"}},
      {"settings", "settings", {"settings", "profile"}},
  };
  return kDepartments;
}

const std::vector<std::string>& student_list_page_modules() {
  static const std::vector<std::string> kKeys = {"attendance", "library",   "discipline", "health",
                                                 "security",   "hostel",    "transport",  "exams",
                                                 "graduation", "admissions", "fees",      "cashier"};
  return kKeys;
}

const std::vector<std::string>& school_level_page_modules() {
  // Built from the student list, so a key added there also lets its holders read the school's
  // settings.
  static const std::vector<std::string> kKeys = [] {
    std::vector<std::string> keys = student_list_page_modules();
    keys.insert(keys.end(), {"timetable", "academics", "lms", "alumni"});
    return keys;
  }();
  return kKeys;
}

// Given {"students"}, the result is students, school, attendance, discipline, health and security.
// Given {"school"}, it is the same without "students", because the id itself is not added. Keys
// that match no department are kept, and the set merges repeats such as "payroll", which both
// finance and hr bring.
std::set<std::string> expand_allowed_modules(const std::vector<std::string>& allowed) {
  std::set<std::string> modules(allowed.begin(), allowed.end());
  for (const DepartmentModules& department : department_modules()) {
    // Tested against the given keys, never against what this loop added.
    const bool named = std::find(allowed.begin(), allowed.end(), department.id) != allowed.end() ||
                       std::find(allowed.begin(), allowed.end(), department.access_key) != allowed.end();
    if (!named) continue;
    modules.insert(department.access_key);
    modules.insert(department.page_module_keys.begin(), department.page_module_keys.end());
  }
  return modules;
}

}  // namespace oak
