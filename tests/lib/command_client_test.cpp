// The generated page client: every built command is one the pages plan to
// call, pending names are the planned ones not built yet, and every answer
// type a row names is declared in the generated module.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lib/command_manifest.hpp"
#include "lib/command_table.hpp"
#include "lib/planned_commands.hpp"
#include "support/text_shape.hpp"

namespace oak {
namespace {

using testing::is_word_char;

// Lines of the pending-names union: "\n  | 'name'" with a name of a-z and "_".
std::ptrdiff_t pending_name_lines(const std::string& client) {
  constexpr std::string_view opening = "\n  | '";
  std::ptrdiff_t lines = 0;
  for (std::size_t at = client.find(opening); at != std::string::npos; at = client.find(opening, at)) {
    at += opening.size();
    std::size_t end = at;
    while (end < client.size() && ((client[end] >= 'a' && client[end] <= 'z') || client[end] == '_')) ++end;
    if (end > at && end < client.size() && client[end] == '\'') {
      ++lines;
      at = end + 1;
    }
  }
  return lines;
}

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
  EXPECT_EQ(pending_name_lines(client), static_cast<std::ptrdiff_t>(pending));
}

TEST(CommandClient, AnswerTypesNameDeclaredTypes) {
  const std::string client = command_client_typescript(command_table());
  std::set<std::string> known = {"null", "boolean", "number", "string", "unknown", "JsonObject", "JsonValue"};
  constexpr std::string_view declaration = "export type ";
  for (std::size_t at = client.find(declaration); at != std::string::npos; at = client.find(declaration, at)) {
    at += declaration.size();
    std::size_t end = at;
    while (end < client.size() && is_word_char(client[end])) ++end;
    if (end > at) known.insert(client.substr(at, end - at));
  }
  for (const auto& command : command_table().entries()) {
    for (std::string_view word : testing::words_of(command->answer_type)) {
      EXPECT_TRUE(known.contains(std::string(word))) << command->name << " answers the undeclared type " << word;
    }
  }
}

}  // namespace
}  // namespace oak
