// Every read command of the table sees one committed state. The readers are
// found by running every command once on a small school, watching the files
// it reads: those that read two or more collections inside the command's
// change and write nothing (on their second run, after any seeding). Each is
// then called again and again while another process commits, in a loop, a
// change of every collection it reads, stamping each with the same new mark;
// every file one call reads must carry the same mark, whatever the command
// seeds or checks first. A command added to the table later is covered as it is.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "commit/every_command_fixture.hpp"
#include "store/collection_files.hpp"
#include "store/commit_scope.hpp"

namespace oak::testing {
namespace {

constexpr std::string_view kMarkKey = "\"oakMoment\":";

// The reads of the current call made inside its change: each collection
// with the mark its file carried (-1: none). A run spoilt by a lock another
// change held answers nothing; only the reads of the run after it count.
std::vector<std::pair<std::string, long>> reads_seen;
std::uint64_t reads_run = 0;
fs::path watched_db;

void note_read(std::string_view collection, std::string_view text) {
  if (CommitScope::current(watched_db) == nullptr) return;  // the access check, before the command's change
  if (CommitScope::made_by_this_thread() != reads_run) {
    reads_seen.clear();
    reads_run = CommitScope::made_by_this_thread();
  }
  long mark = -1;
  if (const std::size_t at = text.find(kMarkKey); at != std::string_view::npos) {
    mark = std::strtol(std::string(text.substr(at + kMarkKey.size(), 20)).c_str(), nullptr, 10);
  }
  reads_seen.emplace_back(collection, mark);
}

class ReadMoment : public EveryCommandTest {
 protected:
  void SetUp() override {
    EveryCommandTest::SetUp();
    owner_session_ = session_.current();
  }

  // What identifies each file of the data folder (a write renames a new one in).
  std::map<std::string, std::tuple<ino_t, off_t, long>> files_now() const {
    std::map<std::string, std::tuple<ino_t, off_t, long>> files;
    for (const fs::path& folder : {app_.db_dir(), app_.secrets_dir()}) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".lock") continue;
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        files[entry.path().string()] = {info.st_ino, info.st_size, info.st_mtim.tv_nsec};
      }
    }
    return files;
  }

  // The collections a command's second run reads inside its change, when it writes nothing.
  std::set<std::string> collections_read(const CommandSpec& command, const std::string& args) {
    fresh_trial();
    session_.replace(owner_session_);
    (void)call(command.name, args);  // a first run may seed what it reads
    session_.replace(owner_session_);
    const auto before = files_now();
    reads_seen.clear();
    watched_db = app_.db_dir();
    set_collection_read_hook_for_test(&note_read);
    (void)call(command.name, args);
    set_collection_read_hook_for_test(nullptr);
    std::set<std::string> read;
    if (files_now() != before) return read;  // a writer
    for (const auto& [collection, mark] : reads_seen) read.insert(collection);
    return read;
  }

  // A process that commits, until it is stopped, one change of every
  // collection of `collections` at once, stamping each with the same mark.
  pid_t start_stamping(const std::set<std::string>& collections) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    set_collection_read_hook_for_test(nullptr);
    for (long mark = 1;; ++mark) {
      const Status stamped = change_together(app_.db_dir(), [&]() -> Status {
        for (const std::string& collection : collections) {
          OAK_TRY(modify_collection(app_.db_dir(), collection, [&](json::array& documents) -> Result<WriteBack> {
            // First in the file, of a school of its own: no command reads it as its school's.
            const json::object stamp{{"oakMoment", mark}, {"_id", "moment-mark"}, {"orgId", "moment-school"}};
            if (!documents.empty() && documents.front().is_object() &&
                documents.front().as_object().contains("oakMoment")) {
              documents.front() = stamp;
            } else {
              documents.insert(documents.begin(), stamp);
            }
            return WriteBack::yes;
          }));
        }
        return {};
      });
      if (!stamped) ::_exit(1);
    }
  }

  std::optional<StoredSession> owner_session_;
};

TEST_F(ReadMoment, EveryReadCommandSeesOneCommittedStateWhileAnotherProcessCommits) {
  constexpr int kCalls = 6;
  int readers = 0, torn = 0;
  std::string covered;
  for (const auto& entry : command_table().entries()) {
    const CommandSpec& command = *entry;
    if (command.commit.kind == CommitRule::Kind::in_steps) continue;  // says so on its row
    const std::string args = arguments_of(command);
    const std::set<std::string> collections = collections_read(command, args);
    if (collections.size() < 2) continue;
    ++readers;
    covered += command.name + " ";
    fresh_trial();
    session_.replace(owner_session_);
    (void)call(command.name, args);  // seeded before the stamping starts
    const pid_t stamping = start_stamping(collections);
    watched_db = app_.db_dir();
    set_collection_read_hook_for_test(&note_read);
    for (int i = 0; i < kCalls; ++i) {
      session_.replace(owner_session_);
      reads_seen.clear();
      (void)call(command.name, args);
      std::set<long> marks;
      for (const auto& [collection, mark] : reads_seen) {
        if (mark >= 0) marks.insert(mark);
      }
      if (marks.size() > 1) {
        ++torn;
        std::string seen;
        for (const auto& [collection, mark] : reads_seen) seen += " " + collection + "@" + std::to_string(mark);
        ADD_FAILURE() << command.name << " read files of different commits:" << seen;
      }
    }
    set_collection_read_hook_for_test(nullptr);
    ::kill(stamping, SIGKILL);
    ::waitpid(stamping, nullptr, 0);
  }
  RecordProperty("readers", readers);
  RecordProperty("covered", covered);
  EXPECT_EQ(torn, 0);
  // Among them the figures that seed their records first and the owner's panel.
  EXPECT_NE(covered.find("accounting_get_trial_balance_cmd"), std::string::npos) << covered;
  EXPECT_NE(covered.find("admin_load_panel_cmd"), std::string::npos) << covered;
  EXPECT_GE(readers, 13);
}

}  // namespace
}  // namespace oak::testing
