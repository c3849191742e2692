// `starlingoak invoke` and `starlingoak serve` as the user runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/program_process.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using testing::kProgram;
using testing::run_program;

// Drives the built program as a child process and checks its exit code, standard output and
// standard error. Calls that end by themselves go through `run_program`; a server, which keeps
// running, goes through `first_line`, which stops it after one line. `SetUp` gives each test a
// fresh folder, and `data_dir` turns a path below it into the child's environment. Every call is a
// new process, so within a test only the data folder carries state from one call to the next.
class ProgramWaysIn : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("oak-ways-in-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before `TearDown` may have left under the same process id and
    // test name.
    fs::remove_all(base_);
    fs::create_directories(base_);
  }
  void TearDown() override {
    // `base_` is still empty when `SetUp` threw before assigning it.
    if (!base_.empty()) fs::remove_all(base_);
  }
  // A key of its own keeps the default-key warning out of standard error.
  testing::EnvChanges data_dir(const fs::path& path) {
    // The key is the same at every call, so a later call of a test can open the files an earlier
    // one wrote.
    return {{"OAK_DATA_DIR", path.string()}, {"LOCAL_DB_ENCRYPTION_KEY", std::string(64, 'a')}};
  }

  // Starts the program, reads its first line of output and stops it.
  std::string first_line(const std::vector<std::string>& args, const testing::EnvChanges& env) {
    testing::Child child = testing::start_program(args, env);
    std::string line;
    // Reads byte by byte up to the newline, which stays in the line: a server keeps its output
    // open, so reading to the end would block. If the child exits first, the read gives 0 and the
    // caller gets what came so far, perhaps nothing.
    for (char c; line.find('\n') == std::string::npos && ::read(child.out_fd, &c, 1) == 1;) line += c;
    ::kill(child.pid, SIGTERM);
    ::waitpid(child.pid, nullptr, 0);
    ::close(child.out_fd), ::close(child.err_fd);
    return line;
  }
  fs::path base_;
};

TEST_F(ProgramWaysIn, InvokePrintsTheAnswerAndCreatesTheDataFolders) {
  // No arguments are passed and the data folder does not exist yet; the program has to manage
  // without either.
  auto health = run_program({"invoke", "health_check"}, data_dir(base_ / "data"));
  EXPECT_EQ(health.exit_code, 0) << health.err;
  EXPECT_EQ(health.out, "{\"ok\":true,\"version\":\"0.1.0\",\"backend\":\"webkitgtk\"}\n");
  EXPECT_EQ(health.err, "");

  const fs::path root = base_ / "data";
  // The spaces and the tab around the folder must be trimmed: the answer below holds the bare
  // path.
  auto paths = run_program({"invoke", "get_app_paths", "{}"}, {{"OAK_DATA_DIR", "  " + root.string() + "\t"}, {"LOCAL_DB_ENCRYPTION_KEY", std::string(64, 'a')}});
  EXPECT_EQ(paths.exit_code, 0) << paths.err;
  EXPECT_EQ(paths.out, "{\"data_root\":\"" + root.string() + "\",\"db_dir\":\"" + (root / "db/starlingoak").string() +
                           "\",\"secrets_dir\":\"" + (root / "secrets").string() + "\"}\n");
  EXPECT_TRUE(fs::is_directory(root / "db" / "starlingoak"));
  EXPECT_TRUE(fs::is_directory(root / "secrets"));
}

TEST_F(ProgramWaysIn, InvokeReadsTheArgumentsFromStandardInputGivenADash) {
  const fs::path root = base_ / "data";
  auto paths = run_program({"invoke", "get_app_paths", "-"}, data_dir(root), "{\"state\": null}\n");
  EXPECT_EQ(paths.exit_code, 0) << paths.err;
  EXPECT_TRUE(paths.out.starts_with("{\"data_root\":\"" + root.string() + "\"")) << paths.out;

  // `{}` is a valid object, so the refusal comes from the command itself, and it names the missing
  // key although nobody is signed in.
  auto missing = run_program({"invoke", "school_get_student_cmd", "-"}, data_dir(root), "{}");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("missing required key studentId"), std::string::npos) << missing.err;

  // Empty input, valid JSON that is no object, and an object cut short. `health_check` needs no
  // arguments, yet they are still checked.
  for (const char* input : {"", "[1]", "{\"a\":"}) {
    auto refused = run_program({"invoke", "health_check", "-"}, data_dir(root), input);
    EXPECT_EQ(refused.exit_code, 1) << input;
    EXPECT_TRUE(refused.err.starts_with("invoke: the arguments must be one JSON object")) << refused.err;
  }
}

TEST_F(ProgramWaysIn, TheProgramLoadsNoWindowLibraries) {
  // `ldd` lists every library the loader maps, the indirect ones too.
  std::string libraries;
  if (FILE* ldd = ::popen(("ldd " + std::string(kProgram)).c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, ldd)) > 0;) libraries.append(buffer, n);
    ::pclose(ldd);
  }
  // Without this, a failed or empty `ldd` would pass every check for absence below.
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* gui : {"libgtk", "libgdk", "libwebkit", "libjavascriptcore", "libsoup"}) {
    EXPECT_EQ(libraries.find(gui), std::string::npos) << gui;
  }
}

TEST_F(ProgramWaysIn, TheWindowWayInHandsOverToTheWindowProgram) {
  // Without a display the window program itself starts and refuses.
  testing::EnvChanges env = data_dir(base_ / "data");
  // Unset in the child only, after the fork; both go because GTK can open its display through X11
  // or Wayland.
  env["DISPLAY"] = std::nullopt;
  env["WAYLAND_DISPLAY"] = std::nullopt;
  auto run = run_program({"window"}, env);
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_EQ(run.err, "Failed to setup app: cannot open the display\n");
}

TEST_F(ProgramWaysIn, InvokeRejectsAnUnknownCommandWithExitCodeOne) {
  auto unknown = run_program({"invoke", "school_no_such_cmd", "{}"}, data_dir(base_ / "data"));
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "Command school_no_such_cmd not found\n");
}

// A refusal the command answers in its envelope exits 1 as a rejected call
// does: the answer stays on standard output, its text goes to standard error.
TEST_F(ProgramWaysIn, InvokeExitsOneWhenTheEnvelopeRefuses) {
  auto refused = run_program({"invoke", "school_get_students_cmd", "{}"}, data_dir(base_ / "data"));
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "{\"success\":false,\"error\":\"Not signed in\"}\n");
  EXPECT_EQ(refused.err, "Not signed in\n");

  // Registering also signs the owner in, and the next process finds that in the data folder.
  auto registered = run_program(
      {"invoke", "auth_register_owner", R"({"email":"head@oak.example","password":"pw-owner","companyName":"Oak"})"},
      data_dir(base_ / "data"));
  ASSERT_EQ(registered.exit_code, 0) << registered.err;
  auto listed = run_program({"invoke", "school_get_students_cmd", "{}"}, data_dir(base_ / "data"));
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out, "{\"success\":true,\"data\":[]}\n");
}

TEST_F(ProgramWaysIn, ABadDataFolderStopsStartUpWithCode101) {
  const fs::path file = base_ / "a-file";
  std::ofstream(file) << "not a folder";
  // The root is a regular file, or lies below one; neither can become a folder.
  std::vector<fs::path> bad_roots{file, file / "below"};
  if (::geteuid() != 0) {  // root writes anywhere
    fs::create_directories(base_ / "locked");
    // Without write permission the folder can be entered, but no `db` can be made inside it.
    fs::permissions(base_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    bad_roots.push_back(base_ / "locked");
  }
  for (const fs::path& root : bad_roots) {
    auto run = run_program({"invoke", "health_check"}, data_dir(root));
    EXPECT_EQ(run.exit_code, 101) << root;
    EXPECT_TRUE(run.err.starts_with("Failed to setup app: error encountered during setup hook: create db dir: "))
        << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The checks in the loop are non-fatal, so a failed one still reaches this restoring of access
  // for `TearDown`.
  fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add);
  if (fs::exists(base_ / "locked")) fs::permissions(base_ / "locked", fs::perms::owner_all);
}

TEST_F(ProgramWaysIn, ServePrintsItsAddressAndAnswersThere) {
  const std::string line = first_line({"serve", "--port", "0"}, data_dir(base_ / "data"));
  const std::string prefix = "Starling Oak School is serving at http://127.0.0.1:";
  ASSERT_TRUE(line.starts_with(prefix)) << line;
  // `stoi` stops at the first non-digit: "54321/\n" gives 54321.
  const int port = std::stoi(line.substr(prefix.size()));
  // Port 0 asks the system for a free port; the line must show the one it gave.
  EXPECT_GT(port, 0);
  EXPECT_EQ(line, prefix + std::to_string(port) + "/\n");
}

TEST_F(ProgramWaysIn, WithoutADisplayTheProgramServesInstead) {
  testing::EnvChanges env = data_dir(base_ / "data");
  env["DISPLAY"] = std::nullopt;
  env["WAYLAND_DISPLAY"] = std::nullopt;
  EXPECT_TRUE(first_line({}, env).starts_with("Starling Oak School is serving at http://127.0.0.1:"));
}

TEST_F(ProgramWaysIn, ServeRefusesAMalformedPort) {
  // A missing value, a port above 65535, trailing letters that `stoi` would let through as 12, and
  // an unknown option. The first element spells out its type because the list's type is deduced
  // from it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"serve", "--port"},
                                               {"serve", "--port", "70000"},
                                               {"serve", "--port", "12ab"},
                                               {"serve", "--host", "0.0.0.0"}}) {
    // `run_program` waits for the child to end, so an accepted port would hang here instead of
    // failing.
    auto run = run_program(args, data_dir(base_ / "data"));
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.err.starts_with("usage: starlingoak serve")) << run.err;
  }
}

}  // namespace
}  // namespace oak
