#include "lib/dispatcher.hpp"

#include <optional>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "core/api_response.hpp"
#include "core/app_state.hpp"
#include "core/param_reader.hpp"
#include "core/session_state.hpp"
#include "store/collection_store.hpp"
#include "store/store_key.hpp"

namespace oak {
namespace {

std::string state_not_managed(std::string_view key, std::string_view command) {
  std::string text = "state not managed for field `";
  text.append(key).append("` on command `").append(command);
  text.append("`. You must call `.manage()` before using this command");
  return text;
}

// A command's answer when it failed: rejected, or the envelope's failure form.
bool answers_failure(const CommandSpec& command, const CommandOutcome& outcome) {
  return !outcome.ok() || (command.answer == AnswerKind::envelope && outcome.is_failure_envelope());
}

// A failure of the store's, in the row's answer form.
CommandOutcome store_failure(const CommandSpec& command, const std::string& text) {
  if (command.answer == AnswerKind::envelope) return fail_response(text);
  return fail(text);
}

// Runs the handler as one change of the store (CommitRule): what it changed is
// written when it answers success, none of it otherwise; a commit that fails
// fails the command with the store's text.
CommandOutcome run_as_one_commit(const CommandSpec& command, const CommandContext& context, const AppState& app) {
  // A writer killed before its commit left temporary copies of secret files.
  if (Status tidied = tidy_after_killed_writers(app.db_dir()); !tidied) return store_failure(command, tidied.error());
  std::optional<CommandOutcome> outcome;
  const Status committed = run_as_one_change(app.db_dir(), [&] {
    outcome.emplace(command.handler(context));
    return answers_failure(command, *outcome) ? KeepChanges::no : KeepChanges::yes;
  });
  if (committed) return std::move(*outcome);
  return store_failure(command, committed.error());
}

}  // namespace

CommandReply send_command_result(CommandOutcome outcome, AnswerForm form) {
  if (!outcome) return CommandReply::reject(outcome.error());
  if (form == AnswerForm::kept) return {true, {}, std::move(outcome)};
  return CommandReply::resolve(outcome.text());
}

CommandReply Dispatcher::dispatch(std::string_view name, const CommandPayload& payload, AnswerForm form) {
  std::unique_lock lock(one_command_at_a_time_);
  const CommandSpec* command = table_.find(name);
  if (command == nullptr) return CommandReply::reject("Command " + std::string(name) + " not found");
  // A folder is read with its own key or not at all: under another key every
  // command is refused with the one text that says so.
  if (app_ != nullptr) {
    if (Status key = check_store_key(app_->db_dir()); !key) return CommandReply::reject(key.error());
  }
  // Whatever a command stores of its arguments must read back.
  if (const auto* arguments = std::get_if<json::object>(&payload)) {
    if (auto nesting = check_argument_nesting(*arguments); !nesting) return CommandReply::reject(nesting.error());
  }
  return run(*command, payload, lock, form);
}

bool Dispatcher::waits_outside_lane(std::string_view name) const {
  const CommandSpec* command = table_.find(name);
  return command != nullptr && command->outside_lane;
}

CommandReply Dispatcher::run(const CommandSpec& command, const CommandPayload& payload,
                             std::unique_lock<std::mutex>& lane, AnswerForm form) {
  CommandArgs args;
  for (const auto& param : command.params) {
    if (param.kind == ParamKind::app_state) {
      if (app_ == nullptr) return CommandReply::reject(state_not_managed(param.key, command.name));
      continue;
    }
    if (param.kind == ParamKind::session_state) {
      if (session_ == nullptr) return CommandReply::reject(state_not_managed(param.key, command.name));
      continue;
    }
    const auto* object = std::get_if<json::object>(&payload);
    if (object == nullptr) {
      std::string reason = "command " + command.name + " expected a value for key " + param.key +
                           " but the IPC call used a bytes payload";
      return CommandReply::reject(invalid_args_text(param.key, command.name, reason));
    }
    auto value = read_param(param, *object, command.name);
    if (!value) return CommandReply::reject(invalid_args_text(param.key, command.name, value.error()));
    args.set(param.key, std::move(value).value());
  }

  // Commands that use neither state still get a context; the references are
  // never touched by their handlers.
  static const AppState kNoApp;
  static SessionState no_session;
  CommandContext context{app_ ? *app_ : kNoApp, session_ ? *session_ : no_session, args};

  std::optional<Caller> caller;
  if (command.access.kind != Access::Kind::open) {
    const auto& guard = table_.access_guard();
    Result<Caller> allowed = guard ? guard(context.app, context.session, command.access) : Result<Caller>(fail("Not signed in"));
    if (!allowed) {
      if (command.answer == AnswerKind::bare || command.access.denied == Access::Denied::rejected) {
        return CommandReply::reject(allowed.error());
      }
      return send_command_result(fail_response(allowed.error()), form);
    }
    caller = std::move(allowed).value();
    context.caller = &*caller;
  }
  // The arguments and the caller are this call's own copies from here on.
  if (command.outside_lane) lane.unlock();
  if (command.commit.kind == CommitRule::Kind::in_steps || app_ == nullptr) {
    return send_command_result(command.handler(context), form);
  }
  return send_command_result(run_as_one_commit(command, context, *app_), form);
}

}  // namespace oak
