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

#include "campus/campus_fixture.hpp"
#include "db/collection_names.hpp"
#include "db/commit_record.hpp"
#include "json/json_writer.hpp"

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

class KillEveryCommand : public CampusTest {
 protected:
  void SetUp() override {
    CampusTest::SetUp();
    queue_changes();
    // One of each thing a command names by id, so that most commands act.
    ids_["bookId"] = id_of("library_create_book_cmd", R"({"title":"Atlas","copies":2})");
    ids_["roomId"] = id_of("hostel_create_room_cmd", R"({"hostelName":"East","roomNumber":"1","capacity":2})");
    ids_["routeId"] = id_of("transport_create_route_cmd", R"({"name":"North"})");
    ids_["recordId"] = text_of(
        data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","payPeriod":"2026-06","gross":1500}})"), "_id");
    ids_["invoiceId"] = text_of(
        data("fees_create_invoice_cmd",
             R"({"input":{"studentId":")" + ada_ + R"(","feeType":"tuition","amount":100,"dueDate":"2026-01-10"}})"),
        "_id");
    // A member of the school (for the module grants), and a request still pending (for the approvals).
    ids_["userId"] = text_of(register_member("clerk@oak.example", company_, owner_id_).at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(collection("join_requests")[0], "_id") + R"("})");
    register_member("second@oak.example", company_, owner_id_);
    sign_in("head@oak.example", "pw-owner");
    for (const json::value& request : collection("join_requests")) {
      if (text_of(request, "status") == "pending") ids_["requestId"] = text_of(request, "_id");
    }
    ids_["studentId"] = ada_;
    ids_["borrowerId"] = ada_;
    ids_["orgId"] = company_;
    ids_["companyId"] = company_;
    template_ = root_.string() + "-template";
    fs::remove_all(template_);
    fs::copy(root_, template_, fs::copy_options::recursive);
  }

  void TearDown() override {
    app_.data_root = root_;
    fs::remove_all(template_);
    fs::remove_all(trial_);
    CampusTest::TearDown();
  }

  // A plausible value for each key a command reads, by the key's name.
  json::value value_for(const std::string& key) const {
    if (auto found = ids_.find(key); found != ids_.end()) return json::value(found->second);
    if (key.size() > 2 && key.substr(key.size() - 2) == "Id") return json::value(ada_);
    static const std::map<std::string, json::value> kValues = {
        {"title", "Atlas"},         {"name", "North"},           {"copies", 2},
        {"amount", 10},             {"gross", 1600},             {"employeeId", "e1"},
        {"payPeriod", "2026-07"},   {"dueDate", "2099-01-01"},   {"feeType", "tuition"},
        {"firstName", "Kim"},       {"lastName", "Dube"},        {"email", "kim@oak.example"},
        {"password", "pw-kim"},     {"companyName", "Birch"},    {"type", "sale"},
        {"paymentType", "Tuition Fees"}, {"status", "active"},   {"date", "2026-06-01"},
        {"identifier", "head@oak.example"}, {"hostelName", "West"}, {"roomNumber", "2"},
        {"capacity", 2},            {"description", "Chairs"},   {"category", "general"},
        {"allowedModules", json::array{"dashboard", "library"}},
    };
    if (auto found = kValues.find(key); found != kValues.end()) return found->second;
    return json::value("x");
  }

  json::object record_for() const {
    json::object record;
    for (const char* key : {"title", "name", "copies", "amount", "gross", "employeeId", "payPeriod", "dueDate",
                            "feeType", "firstName", "lastName", "type", "paymentType", "studentId", "bookId",
                            "borrowerId", "roomId", "routeId", "hostelName", "roomNumber", "capacity",
                            "description", "category", "date", "userId", "allowedModules"}) {
      record[key] = value_for(key);
    }
    return record;
  }

  std::string arguments_of(const CommandSpec& command) const {
    json::object args;
    for (const ParamSpec& param : command.params) {
      switch (param.kind) {
        case ParamKind::app_state:
        case ParamKind::session_state: break;
        case ParamKind::number:
        case ParamKind::optional_number:
        case ParamKind::optional_count: args[param.key] = 1; break;
        case ParamKind::flag: args[param.key] = false; break;
        case ParamKind::list: args[param.key] = json::array(); break;
        case ParamKind::json_value:
        case ParamKind::input_record:
        case ParamKind::optional_record: args[param.key] = record_for(); break;
        default: args[param.key] = value_for(param.key); break;
      }
    }
    return to_compact_json(args);
  }

  // A fresh copy of the school's data folder, which the commands then use.
  void fresh_trial() {
    trial_ = root_.string() + "-trial";
    app_.data_root = root_;
    fs::remove_all(trial_);
    fs::copy(template_, trial_, fs::copy_options::recursive);
    app_.data_root = trial_;
  }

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

  std::map<std::string, std::string> ids_;
  fs::path template_;
  fs::path trial_;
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
