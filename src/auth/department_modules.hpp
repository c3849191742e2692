// The departments of the side menu as module keys: the one table from which
// both the pages and the native checks widen a member's allowed modules, so a
// member granted a department may use the commands of the pages it lists.
// The pages hold the same rows in ui/src/modules/shell (department table);
// the two must list the same ids, access keys and page module keys.
// Read-only; thread-safe.
#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

namespace oak {

struct DepartmentModules {
  const char* id;
  const char* access_key;
  std::vector<const char*> page_module_keys;
};

// The fifteen departments in menu order.
std::span<const DepartmentModules> department_modules();

// The modules a member's allowed keys grant: each key itself, and for a key
// that names a department (by its id or access key) that department's access
// key and its pages' module keys. One step from the given keys only: a key
// granted on the way grants nothing further, so "dashboard" gives the
// dashboard's pages ("reports" among them) but not the Reports department's
// audit pages, and a page's key never opens its whole department.
// The module keys of the pages that offer students to pick from (attendance,
// library, hostel and the like): a member granted any of them may read the
// active student list and the classes without the school core's own key.
// Writing students still needs "school".
const std::vector<std::string>& student_list_page_modules();

// The module keys of the pages that stand on the school's levels and terms
// (those that offer students, and timetable, academics, learning and alumni):
// a member granted any of them may read the school's settings. Saving them
// still needs "school".
const std::vector<std::string>& school_level_page_modules();

std::set<std::string> expand_allowed_modules(const std::vector<std::string>& allowed);

}  // namespace oak
