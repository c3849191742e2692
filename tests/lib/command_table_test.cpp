// Checks over the whole command table: names, parameter lists, answer forms,
// and that every command with an access rule refuses a caller who is not
// signed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "json/json_reader.hpp"
#include "core/app_state.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "core/session_state.hpp"

namespace oak {
namespace {

// The commands that answer a bare value instead of the envelope.
const std::set<std::string> kBareCommands = {
    "auth_login", "auth_register_owner", "auth_register_join", "auth_logout", "auth_has_users",
    "auth_get_current_user", "auth_list_public_profiles", "auth_list_companies", "auth_list_offline_users",
    "user_profile_get_display_name_cmd", "school_build_fee_snapshot_cmd", "admin_load_panel_cmd",
    "read_collection", "write_collection", "list_db_collections", "get_app_paths", "health_check"};

bool is_snake_case(const std::string& name) {
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return !name.empty() && name.front() != '_' && name.back() != '_';
}

TEST(CommandTable, EntriesAreWellFormed) {
  const auto& entries = command_table().entries();
  ASSERT_FALSE(entries.empty());
  for (const auto& command : entries) {
    SCOPED_TRACE(command->name);
    EXPECT_TRUE(is_snake_case(command->name));
    EXPECT_GE(command->name.size(), 10u);
    EXPECT_LE(command->name.size(), 51u);
    EXPECT_TRUE(static_cast<bool>(command->handler));
    EXPECT_EQ(command->answer == AnswerKind::bare, kBareCommands.count(command->name) == 1);
    std::set<std::string> keys;
    for (const auto& param : command->params) EXPECT_TRUE(keys.insert(param.key).second) << param.key;
    if (command->access.kind == Access::Kind::module) {
      EXPECT_FALSE(command->access.module.empty());
    }
  }
}

// Arguments of the right kind for every parameter, so that the call gets past
// argument reading where the records allow it.
json::object sample_args(const CommandSpec& command) {
  json::object args;
  for (const auto& param : command.params) {
    switch (param.kind) {
      case ParamKind::text: args[param.key] = "000000000000000000000000"; break;
      case ParamKind::number: args[param.key] = 1.0; break;
      case ParamKind::flag: args[param.key] = true; break;
      case ParamKind::json_value:
      case ParamKind::input_record: args[param.key] = json::object{}; break;
      case ParamKind::list: args[param.key] = json::array{}; break;
      default: break;
    }
  }
  return args;
}

TEST(CommandTable, GuardedCommandsRefuseWhenNobodyIsSignedIn) {
  const auto root = std::filesystem::temp_directory_path() / ("oak-table-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "db" / "starlingoak");
  std::filesystem::create_directories(root / "secrets");
  AppState app{root};
  SessionState session;
  Dispatcher dispatcher(command_table(), &app, &session);
  for (const auto& command : command_table().entries()) {
    if (command->access.kind == Access::Kind::open) continue;
    SCOPED_TRACE(command->name);
    CommandReply reply = dispatcher.dispatch(command->name, sample_args(*command));
    if (!reply.resolved && reply.text.rfind("invalid args", 0) == 0) continue;  // a record needs real fields
    if (command->answer == AnswerKind::bare || command->access.denied == Access::Denied::rejected) {
      EXPECT_FALSE(reply.resolved);
      EXPECT_EQ(reply.text, "Not signed in");
    } else {
      EXPECT_EQ(reply.text, R"({"success":false,"error":"Not signed in"})");
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace oak
