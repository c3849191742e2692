// The generated page client: every command row has its one typed call
// function, every mark of the template is filled, and every answer type a row
// names is declared in the generated module.
#include <gtest/gtest.h>

#include <set>

#include "lib/command_manifest.hpp"
#include "lib/command_table.hpp"
#include "support/text_shape.hpp"

namespace oak {
namespace {

using testing::is_word_char;

// Hits don't overlap: the search resumes part.size() bytes after each one, so "aa" is found once
// in "aaa". The part must not be empty, since the search would then stand still and never end.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
  return found;
}

TEST(CommandClient, EveryCommandRowHasOneCallFunction) {
  const std::string client = command_client_typescript(command_table());
  for (const auto& command : command_table().entries()) {
    // The closing quote and comma belong to the pattern, so a command whose name merely begins
    // with this one is not counted.
    EXPECT_EQ(occurrences(client, "  return callCommand('" + command->name + "', "), 1u)
        << command->name << " has no generated call function of its own";
  }
  // Together with the check per row, equal totals rule out an exported function that belongs to no
  // row.
  EXPECT_EQ(occurrences(client, "\nexport function "), command_table().entries().size());
}

TEST(CommandClient, EveryMarkOfTheTemplateIsFilled) {
  const std::string client = command_client_typescript(command_table());
  // The message is built only when the check fails, so substr is not reached with npos, which
  // would throw.
  EXPECT_EQ(client.find("{{"), std::string::npos) << client.substr(client.find("{{"), 40);
  EXPECT_TRUE(client.starts_with("// Generated from the native command table")) << "the template's own note was written out";
}

TEST(CommandClient, AnswerTypesNameDeclaredTypes) {
  const std::string client = command_client_typescript(command_table());
  // Names an answer type may use without an `export type ` declaration in the client.
  std::set<std::string> known = {"null", "boolean", "number", "string", "unknown", "JsonObject", "JsonValue"};
  constexpr std::string_view declaration = "export type ";
  for (std::size_t at = client.find(declaration); at != std::string::npos; at = client.find(declaration, at)) {
    // Stepping past the keyword also moves the next search forward; without it the loop would find
    // the same declaration again.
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
