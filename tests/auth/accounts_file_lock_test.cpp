// The window, `serve` and `invoke` may change the accounts file of one data
// folder at the same time; no process may overwrite another's change.
#include <sys/wait.h>
#include <unistd.h>

#include "auth/identity_fixture.hpp"
#include "auth/offline_users_file.hpp"

namespace oak::testing {
namespace {

class AccountsFileLock : public IdentityTest {};

TEST_F(AccountsFileLock, ParallelProcessesRegisteringKeepEveryAccount) {
  constexpr int kProcesses = 6;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      char go;
      // All children start together when the parent closes the pipe.
      while (::read(start[0], &go, 1) > 0) {
      }
      NewOfflineUser account{"user" + std::to_string(i) + "@oak.example", "pw", std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt};
      ::_exit(add_offline_user(app_.secrets_dir(), account) ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto accounts = load_offline_users(app_.secrets_dir());
  ASSERT_TRUE(accounts) << accounts.error();
  EXPECT_EQ(accounts->size(), static_cast<std::size_t>(kProcesses));
}

}  // namespace
}  // namespace oak::testing
