// The generated page client: every built command is one the pages plan to
// call, pending names are the planned ones not built yet, and every answer
// type a row names is declared in the generated module.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "lib/command_manifest.hpp"
#include "lib/command_table.hpp"
#include "lib/planned_commands.hpp"

namespace oak {
namespace {

TEST(CommandClient, BuiltCommandsArePlannedAndPendingOnesAreNot) {
  const auto planned = planned_command_names();
  EXPECT_TRUE(std::is_sorted(planned.begin(), planned.end()));
  EXPECT_EQ(std::set<std::string_view>(planned.begin(), planned.end()).size(), planned.size());
  const std::string client = command_client_typescript(command_table());
  for (const auto& command : command_table().entries()) {
    SCOPED_TRACE(command->name);
    EXPECT_TRUE(std::binary_search(planned.begin(), planned.end(), command->name));
    EXPECT_EQ(client.find("| '" + command->name + "'"), std::string::npos);
  }
  std::size_t pending = 0;
  for (std::string_view name : planned) pending += command_table().find(name) == nullptr;
  const std::regex member(R"(\n  \| '[a-z_]+')");
  EXPECT_EQ(std::distance(std::sregex_iterator(client.begin(), client.end(), member), std::sregex_iterator()),
            static_cast<std::ptrdiff_t>(pending));
}

TEST(CommandClient, AnswerTypesNameDeclaredTypes) {
  const std::string client = command_client_typescript(command_table());
  std::set<std::string> known = {"null", "boolean", "number", "string", "unknown", "JsonObject", "JsonValue"};
  const std::regex declared(R"(export type (\w+))");
  for (auto it = std::sregex_iterator(client.begin(), client.end(), declared); it != std::sregex_iterator(); ++it) {
    known.insert((*it)[1]);
  }
  const std::regex word(R"(\w+)");
  for (const auto& command : command_table().entries()) {
    const std::string& type = command->answer_type;
    for (auto it = std::sregex_iterator(type.begin(), type.end(), word); it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(known.contains(it->str())) << command->name << " answers the undeclared type " << it->str();
    }
  }
}

}  // namespace
}  // namespace oak
