// One entry of the command table: its name, its parameters with their kinds,
// the form of its answer, the access it checks and its handler. The table is
// data: the dispatcher does the generic work from these fields, the handler
// only calls the owning area's logic.
#pragma once

#include <any>
#include <cassert>
#include <functional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/caller.hpp"
#include "core/command_args.hpp"
#include "core/command_outcome.hpp"

namespace oak {

struct AppState;
class SessionState;

enum class ParamKind {
  app_state,        // the registered AppState; nothing read from the page
  session_state,    // the registered SessionState; nothing read from the page
  text,             // JSON string, required
  optional_text,    // JSON string; missing or null means absent
  number,           // JSON number taken as a double, required
  optional_number,  // JSON number; missing or null means absent
  optional_count,   // whole number >= 0 as unsigned 64-bit; missing or null means absent
  flag,             // JSON true or false, required
  optional_flag,    // JSON true or false; missing or null means false
  json_value,       // any JSON value, null included, required
  list,             // JSON array, required
  input_record,     // JSON object checked by the record's reader, required
  optional_record,  // JSON object checked by the record's reader; missing or null means absent
};

// Checks a record argument's fields; gives the reader's message (for example
// "missing field `name`") when the object does not fit.
using RecordCheck = std::function<Status(const json::object&)>;

// Reads a record argument (an object by keys, an array by position) into its
// typed record, held in the std::any; gives the reader's message otherwise.
using TypedRecordReader = Result<std::any> (*)(const json::value&);

struct ParamSpec {
  std::string key;
  ParamKind kind;
  std::string record_name = {};  // the record type's name, for input and optional records
  RecordCheck check_record = {};
  // Set by typed rows instead of check_record: the record the body receives.
  TypedRecordReader read_record = nullptr;
};

enum class AnswerKind {
  envelope,  // {success, data} or {success, error}
  bare,      // the value itself; failures reject the call
};

// The caller check that the dispatcher runs after the arguments are read and
// before the handler.
struct Access {
  enum class Kind { open, signed_in, org_owner, module };
  Kind kind = Kind::open;
  std::string module = {};
  std::string refusal = {};
  // Module rows only: keys that also pass, for a read the pages of several
  // departments need (the active student list). The denial names `module`.
  std::vector<std::string> also_modules = {};

  static Access open() { return {}; }
  static Access signed_in() { return {Kind::signed_in}; }
  static Access org_owner() { return {Kind::org_owner}; }
  // The owner rule refusing a signed-in non-owner with `refusal` instead of
  // the usual "Only the organisation owner can perform this action".
  static Access org_owner(std::string refusal) {
    Access access{Kind::org_owner};
    access.refusal = std::move(refusal);
    return access;
  }
  static Access to_module(std::string key) { return {Kind::module, std::move(key)}; }
  Access or_any_of(std::vector<std::string> keys) const {
    Access access = *this;
    access.also_modules = std::move(keys);
    return access;
  }

  // How a caller who fails the rule is answered: with the row's envelope, or
  // by rejecting the call (always so for bare answers).
  enum class Denied { answered, rejected };
  Denied denied = Denied::answered;
  Access rejecting() const {
    Access access = *this;
    access.denied = Denied::rejected;
    return access;
  }
};

struct CommandContext {
  const AppState& app;
  SessionState& session;
  const CommandArgs& args;
  // Set when the command's access rule is not open and has passed.
  const Caller* caller = nullptr;

  const Caller& signed_in_caller() const {
    assert(caller != nullptr && "command declared no access rule");
    return *caller;
  }
};

// Typed rows (command_row.hpp) store a plain function here, so the table holds
// one instantiation per row and none per lambda.
using CommandHandler = std::function<CommandOutcome(const CommandContext&)>;

// How a command's changes are written. By default the dispatcher runs it as
// one change of the store: everything it changes (collections and the files
// of the secrets folder) is written together when it answers success, and
// none of it when it fails; the collections it reads before its first change
// are read as one committed state. A row that must commit in steps says so,
// with the reason; each change it makes then commits on its own.
struct CommitRule {
  enum class Kind { one_commit, in_steps };
  Kind kind = Kind::one_commit;
  std::string reason = {};

  static CommitRule in_steps(std::string reason) { return {Kind::in_steps, std::move(reason)}; }
};

struct CommandSpec {
  std::string name;
  std::vector<ParamSpec> params;
  AnswerKind answer = AnswerKind::envelope;
  Access access = Access::open();
  CommandHandler handler;
  // The answer's TypeScript type for the pages' generated calls: a name from
  // the answer types in lib/command_client.cpp (with [] or | null), or
  // "unknown" while none is declared. Inside the envelope for envelope rows.
  std::string answer_type = "unknown";
  // The dispatcher runs commands one at a time. A row that waits on another
  // machine (a synchronisation run, a connection test) leaves that lane once
  // its arguments are read and its access rule has passed, so the commands
  // that watch or cancel it still answer; it then meets the other commands
  // only in the store's locks, like the background thread.
  bool outside_lane = false;
  CommitRule commit = {};
};

}  // namespace oak
