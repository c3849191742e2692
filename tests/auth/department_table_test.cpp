// The native module check and the pages widen a member's modules through the
// same departments; this keeps the two tables from drifting apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "auth/department_modules.hpp"

namespace oak {
namespace {

struct Row {
  std::string id;
  std::string access_key;
  std::vector<std::string> page_keys;
  bool operator==(const Row&) const = default;
};

// The text from `at` up to the next quote, or nothing when no quote closes it.
std::optional<std::string> quoted_until(const std::string& source, std::size_t at) {
  const std::size_t close = source.find('\'', at);
  if (close == std::string::npos) return std::nullopt;
  return source.substr(at, close - at);
}

// A department opens with "id: '...'" and, later on the same line,
// "accessKey: '...'" (the last one when the line holds several). Sets `at`
// past the closing quote of the access key.
std::optional<Row> department_at(const std::string& source, std::size_t& at) {
  constexpr std::string_view id_marker = "id: '", key_marker = "accessKey: '";
  auto id = quoted_until(source, at + id_marker.size());
  if (!id) return std::nullopt;
  const std::size_t id_end = at + id_marker.size() + id->size() + 1;
  const std::size_t line_end = std::min(source.find('\n', id_end), source.size());
  const std::size_t key = source.rfind(key_marker, line_end);
  if (key == std::string::npos || key < id_end) return std::nullopt;
  auto access_key = quoted_until(source, key + key_marker.size());
  if (!access_key) return std::nullopt;
  at = key + key_marker.size() + access_key->size() + 1;
  return Row{*id, *access_key, {}};
}

// "page('title', 'path', 'key')" gives its key. Sets `at` past the call.
std::optional<std::string> page_key_at(const std::string& source, std::size_t& at) {
  std::size_t cursor = at + std::string_view("page('").size();
  std::optional<std::string> argument;
  for (std::string_view after : {"', '", "', '", "')"}) {
    argument = quoted_until(source, cursor);
    if (!argument || source.compare(cursor + argument->size(), after.size(), after) != 0) return std::nullopt;
    cursor += argument->size() + after.size();
  }
  at = cursor;
  return argument;
}

// Each department of the pages' table with the module keys of the pages
// listed after it, up to the next department.
std::vector<Row> pages_table() {
  std::ifstream in(std::string(OAK_TEST_SOURCE_DIR) + "/ui/src/modules/departments/departmentTable.ts");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  std::vector<Row> rows;
  for (std::size_t at = 0; at < source.size();) {
    if (source.compare(at, 5, "id: '") == 0) {
      if (auto row = department_at(source, at)) {
        rows.push_back(std::move(*row));
        continue;
      }
    } else if (!rows.empty() && source.compare(at, 6, "page('") == 0) {
      if (auto key = page_key_at(source, at)) {
        rows.back().page_keys.push_back(*key);
        continue;
      }
    }
    ++at;
  }
  return rows;
}

TEST(DepartmentTable, NativeRowsMatchThePages) {
  std::vector<Row> native;
  for (const DepartmentModules& department : department_modules()) {
    native.push_back({department.id, department.access_key,
                      std::vector<std::string>(department.page_module_keys.begin(), department.page_module_keys.end())});
  }
  std::vector<Row> pages = pages_table();
  ASSERT_EQ(pages.size(), 15u);
  EXPECT_EQ(native, pages);
}

TEST(DepartmentTable, ExpansionIsOneStepFromTheGivenKeys) {
  using Keys = std::set<std::string>;
  struct Case {
    std::vector<std::string> given;
    Keys granted;
  };
  const Case cases[] = {
      // A department by access key or by id gives its pages, nothing beyond.
      {{"finance"}, {"finance", "fees", "cashier", "payroll"}},
      {{"hr"}, {"hr", "staff", "payroll"}},
      // The approval's default grant reaches the dashboard's pages only, not
      // the audit pages of the Reports department behind "reports".
      {{"dashboard"}, {"dashboard", "reports", "notifications"}},
      {{"reports"}, {"reports", "audit", "logs"}},
      // A page's key never opens its department.
      {{"attendance"}, {"attendance"}},
      {{"fees"}, {"fees"}},
      {{"attendance", "Fees"}, {"attendance", "Fees"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expand_allowed_modules(c.given), c.granted) << ::testing::PrintToString(c.given);
  }
}

}  // namespace
}  // namespace oak
