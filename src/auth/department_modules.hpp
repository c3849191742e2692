// The departments of the side menu as module keys: the one table from which
// both the pages and the native checks widen a member's allowed modules, so a
// member granted a department may use the commands of every page it shows.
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

// A member's allowed modules widened through the departments, in two passes:
// a department named by its id or access key adds its access key and its
// pages' keys; then a department with a page key in the list (as grown) adds
// its access key and its id.
std::set<std::string> expand_allowed_modules(const std::vector<std::string>& allowed);

}  // namespace oak
