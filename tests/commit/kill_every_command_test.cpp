// Every command of the table, run once on a small school in a child process
// over a copy of its data folder: each one whose commit replaces two or more
// files is run again and killed after its commit record's flush and after
// each of its renames. The next command then finds the change whole: every
// file the command changes when it runs to the end is changed, and no other;
// no commit record and no temporary copy of a secret file is left; a join
// approved has its member linked; a payroll record has its expense. A command
// added to the table later is covered as it is.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "commit/every_command_fixture.hpp"
#include "store/collection_names.hpp"
#include "store/commit_record.hpp"

namespace oak::testing {
namespace {

// The renames of the child's commit with a record, as its exit status; a
// kill at `kill_at` (0: once the record is flushed) when it is set.
std::size_t renames_seen = 0;
long kill_at = -1;
void count_or_kill(std::size_t renamed) {
  if (static_cast<long>(renamed) == kill_at) ::raise(SIGKILL);
  renames_seen = std::max(renames_seen, renamed);
}

// What a data folder holds: each collection's documents and each secret
// file's text, keyed by file name.
using FolderState = std::map<std::string, std::string>;

class KillEveryCommand : public EveryCommandTest {
 protected:
  // Runs `command` in a child on a fresh trial; gives the renames of its
  // commit with a record (or whether it was killed, with `kill`).
  int run_in_child(const CommandSpec& command, const std::string& args, long kill) {
    fresh_trial();
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(20);  // a command that waits on something absent is left out
      kill_at = kill;
      set_commit_rename_hook_for_test(&count_or_kill);
      (void)call(command.name, args);
      ::_exit(static_cast<int>(std::min<std::size_t>(renames_seen, 100)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? -1 : -2;
    return WEXITSTATUS(status);
  }

  FolderState state_of(const fs::path& root) {
    FolderState state;
    const fs::path db = root / "db" / "starlingoak";
    for (const std::string_view name : known_collection_names()) {
      auto documents = load_collection(db, name);
      state[local_collection_file_name(name)] = documents ? to_compact_json(*documents) : "unreadable";
    }
    for (const auto& entry : fs::directory_iterator(root / "secrets")) {
      state["secrets/" + entry.path().filename().string()] = read_text(entry.path());
    }
    return state;
  }

  static std::set<std::string> changed_between(const FolderState& before, const FolderState& after) {
    std::set<std::string> changed;
    for (const auto& [file, text] : after) {
      auto found = before.find(file);
      if (found == before.end() || found->second != text) changed.insert(file);
    }
    for (const auto& [file, text] : before) {
      if (!after.contains(file)) changed.insert(file);
    }
    return changed;
  }

  // The files a change replaces, by name only: what a kill may leave of the
  // run's own ids and times differs from the whole run's, never its files.
  void expect_whole_after_kill(const std::string& command, long kill, const std::set<std::string>& whole) {
    // The next command: it finds what the kill left and finishes it.
    data("school_get_students_cmd");
    EXPECT_FALSE(fs::exists(app_.db_dir() / "store.commit")) << command << " killed at " << kill;
    for (const auto& entry : fs::directory_iterator(app_.secrets_dir())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << command << " killed at " << kill << " left " << entry.path();
    }
    const FolderState after = state_of(trial_);
    std::set<std::string> changed = changed_between(template_state_, after);
    changed.erase("secrets/session.json");  // the next command may renew the sign-in
    std::set<std::string> expected = whole;
    expected.erase("secrets/session.json");
    EXPECT_EQ(changed, expected) << command << " killed at " << kill;
    for (const auto& [file, text] : after) EXPECT_NE(text, "unreadable") << file;
    expect_links_whole(command, kill);
  }

  // The rules that tie records of different files together.
  void expect_links_whole(const std::string& command, long kill) {
    for (const json::value& request : collection("join_requests")) {
      if (text_of(request, "status") != "approved") continue;
      const json::value* member = request.as_object().if_contains("userId");
      // The request names its school by orgId, or companyId as older ones do.
      const json::value* school = request.as_object().contains("orgId") ? request.as_object().if_contains("orgId")
                                                                         : request.as_object().if_contains("companyId");
      bool linked = false;
      for (const json::value& user : collection("users")) {
        const json::object& fields = user.as_object();
        const json::value* id = fields.if_contains("id");
        const json::value* company = fields.if_contains("orgId");
        linked = linked || (member != nullptr && id != nullptr && *id == *member && school != nullptr &&
                            company != nullptr && *company == *school);
      }
      EXPECT_TRUE(linked) << command << " killed at " << kill << ": approved without its member " << to_compact_json(request);
    }
    const json::array expenses = collection("expenses");
    for (const json::value& record : collection("payroll_records")) {
      int mirrors = 0;
      for (const json::value& expense : expenses) {
        const json::value* source = expense.as_object().if_contains("sourceRef");
        mirrors += source != nullptr && source->is_string() && source->get_string() == "payroll:" + text_of(record, "_id");
      }
      EXPECT_EQ(mirrors, 1) << command << " killed at " << kill;
    }
  }

  FolderState template_state_;
};

TEST_F(KillEveryCommand, EveryCommandThatChangesSeveralFilesIsWholeAfterAKillAtAnyStepOfItsCommit) {
  template_state_ = state_of(template_);
  int several = 0, kills = 0;
  std::string covered;
  for (const auto& entry : command_table().entries()) {
    const CommandSpec& command = *entry;
    if (command.commit.kind == CommitRule::Kind::in_steps) continue;  // says so on its row
    const std::string args = arguments_of(command);
    const int renames = run_in_child(command, args, -1);
    if (renames < 2) continue;
    data("school_get_students_cmd");  // as after each kill below
    const std::set<std::string> whole = changed_between(template_state_, state_of(trial_));
    ++several;
    covered += command.name + " ";
    for (long kill = 0; kill <= renames; ++kill) {
      EXPECT_EQ(run_in_child(command, args, kill), -1) << command.name << " was not killed at " << kill;
      ++kills;
      expect_whole_after_kill(command.name, kill, whole);
    }
  }
  RecordProperty("commands", several);
  RecordProperty("kills", kills);
  RecordProperty("covered", covered);
  // The school's own commands that change several files are among them.
  EXPECT_GE(several, 10);
}

}  // namespace
}  // namespace oak::testing
