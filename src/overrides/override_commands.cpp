// Every row answers the envelope. The bodies check the caller themselves:
// resolve answers the default to anyone, signed in or not, and the shell
// command needs no caller at all.
#include "overrides/override_commands.hpp"

#include "core/command_row.hpp"
#include "overrides/override_files.hpp"

namespace oak {

using namespace row;

std::span<const CommandSpec> override_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&ensure_overrides_project>("overrides_ensure_project_cmd", open(), envelope("OverridesProject"), app,
                                      session),
      bind<&list_override_files>("overrides_list_files_cmd", open(), envelope("OverrideFileList"), app, session),
      bind<&get_override_file>("overrides_get_file_cmd", open(), envelope("OverrideFileAnswer"), app, session,
                               text("path")),
      bind<&upsert_override_file>("overrides_upsert_file_cmd", open(), envelope("null"), app, session,
                                  input_record<kUpsertOverrideFileInputShape>("input")),
      bind<&delete_override_file>("overrides_delete_file_cmd", open(), envelope("null"), app, session, text("path")),
      bind<&resolve_override_or_default>("overrides_resolve_or_default_cmd", open(), envelope("ResolvedOverride"),
                                         app, session, text("path"), text("defaultContent")),
      bind<&refuse_shell_command>("overrides_run_shell_command_cmd", open(), envelope("ShellOutput"),
                                  text("input")),
  };
  return kRows;
}

}  // namespace oak
