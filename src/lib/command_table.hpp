// The fixed table of commands, looked up by exact name. Built once at start-up
// by build_command_table(); read-only afterwards, so it is shared freely.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/command.hpp"

namespace oak {

// Runs an entry's access rule before its handler and gives the caller; a
// failure is answered in the command's answer form (the envelope's failure
// form, or a rejection). Installed from the identity area by lib/commands.cpp.
using AccessGuard = std::function<Result<Caller>(const AppState&, SessionState&, const Access&)>;

class CommandTable {
 public:
  // Adds one entry; a duplicate name is a programming error.
  void add(CommandSpec spec);
  const CommandSpec* find(std::string_view name) const;
  // Entries in the order they were added.
  const std::vector<std::unique_ptr<CommandSpec>>& entries() const { return entries_; }

  void set_access_guard(AccessGuard guard) { access_guard_ = std::move(guard); }
  const AccessGuard& access_guard() const { return access_guard_; }

 private:
  std::vector<std::unique_ptr<CommandSpec>> entries_;
  std::map<std::string, const CommandSpec*, std::less<>> by_name_;
  AccessGuard access_guard_;
};

// The table of every command the program answers, from each area's
// registration function.
const CommandTable& command_table();

}  // namespace oak
