// The native module check and the pages widen a member's modules through the
// same departments; this keeps the two tables from drifting apart.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "auth/department_modules.hpp"

namespace oak {
namespace {

struct Row {
  std::string id;
  std::string access_key;
  std::vector<std::string> page_keys;
  bool operator==(const Row&) const = default;
};

std::vector<Row> pages_table() {
  std::ifstream in(std::string(OAK_TEST_SOURCE_DIR) + "/ui/src/modules/departments/departmentTable.ts");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::regex department(R"(id: '([^']*)'[^\n]*accessKey: '([^']*)')");
  const std::regex page(R"(page\('[^']*', '[^']*', '([^']*)'\))");
  std::vector<Row> rows;
  auto begin = std::sregex_iterator(source.begin(), source.end(), department);
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    auto next = std::next(it);
    auto block_end = next == std::sregex_iterator() ? source.end() : source.begin() + next->position();
    Row row{(*it)[1], (*it)[2], {}};
    std::string block(source.begin() + it->position(), block_end);
    for (auto p = std::sregex_iterator(block.begin(), block.end(), page); p != std::sregex_iterator(); ++p) {
      row.page_keys.push_back((*p)[1]);
    }
    rows.push_back(std::move(row));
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
