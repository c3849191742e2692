// The 24-hour session: restored at start-up, read while running, and the
// current user it names.
#include "auth/identity_fixture.hpp"
#include "auth/session_file.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Covers the session in its two forms, the file restored at start-up and the state held while
// running. Some tests pass a fixed clock to check the age limit exactly; others restore into a
// separate state and give it its own dispatcher, which imitates a restart on the same data root.
class Session : public IdentityTest {
 protected:
  // The timestamp is in milliseconds. The user id is invented, so a restored session names no
  // registered account.
  void write_session_file(std::int64_t timestamp) {
    write_text(secrets("session.json"), R"({"userId":"offline_1_aaaaaaaaaaaa","email":"a@b.c","timestamp":)" +
                                            std::to_string(timestamp) + "}");
  }
};

// The age is the clock minus the stored timestamp, so a negative age means a session stamped in
// the future.
struct AgeCase {
  std::int64_t age_ms;
  bool restored;
};

class SessionAge : public Session, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(SessionAge, RestoreKeepsUpTo24HoursAndDeletesOlder) {
  const std::int64_t now = 1'700'000'000'000;
  write_session_file(now - GetParam().age_ms);
  SessionState restored;
  restore_session(restored, root_ / "secrets", now);
  // Both effects must agree: a kept session leaves its file in place, and an expired one is
  // dropped and its file deleted.
  EXPECT_EQ(restored.current().has_value(), GetParam().restored);
  EXPECT_EQ(fs::exists(secrets("session.json")), GetParam().restored);
}

// 24 x 60 x 60 x 1000 = 86,400,000 ms. That exact age is still kept and one millisecond more is
// not. A timestamp five seconds ahead of the clock is kept too.
INSTANTIATE_TEST_SUITE_P(Boundary, SessionAge,
                         ::testing::Values(AgeCase{0, true}, AgeCase{86'400'000, true}, AgeCase{86'400'001, false},
                                           AgeCase{-5'000, true}));

TEST_F(Session, WhileRunningAnExpiredSessionReadsAsNoneAndStaysOnDisk) {
  const std::int64_t now = 1'700'000'000'000;
  SessionState state;
  state.replace(StoredSession{"u", "e", now - 86'400'000});
  EXPECT_TRUE(read_session(state, now).has_value());
  // One millisecond past the limit the read gives nothing, but the state still holds the session:
  // reading hides an expired session without clearing it.
  EXPECT_FALSE(read_session(state, now + 1).has_value());
  EXPECT_TRUE(state.current().has_value());
}

TEST_F(Session, UnreadableFileLeavesSignedOutAndIsReplacedAtNextSignIn) {
  write_text(secrets("session.json"), "{not json");
  SessionState restored;
  restore_session(restored, root_ / "secrets");
  EXPECT_FALSE(restored.current().has_value());
  // Unlike an expired file, an unreadable one is left as it was until a sign-in overwrites it.
  EXPECT_EQ(read_text(secrets("session.json")), "{not json");
  register_owner("head@oak.example");
  EXPECT_TRUE(read_text(secrets("session.json")).starts_with("{\n  \"userId\": \"offline_"));
}

TEST_F(Session, SessionNamingNoAccountOfThisDataFolderIsSignedOut) {
  register_owner("head@oak.example");
  // A session file carried over from another data folder names an account
  // this folder does not have.
  write_session_file(now_millis());
  SessionState restored;
  restore_session(restored, root_ / "secrets");
  // Restoring does not check that the account exists. That shows only when a command looks the
  // user up.
  ASSERT_TRUE(restored.current().has_value());
  // Needs its own dispatcher, because the fixture's session still belongs to the owner who has
  // just registered.
  Dispatcher other(command_table(), &app_, &restored);
  CommandReply reply = other.dispatch("auth_get_current_user", json::object{});
  EXPECT_EQ(reply.text, "null");
  reply = other.dispatch("audit_get_audit_logs_by_org_cmd", json::object{{"orgId", "x"}});
  EXPECT_EQ(reply.text, R"({"success":false,"error":"Not signed in"})");
}

TEST_F(Session, RestartAfterRegistrationIsStillSignedIn) {
  json::object registered = register_owner("head@oak.example");
  // A fresh state stands in for a new process: the session can reach it only through the file
  // written at registration.
  SessionState restarted;
  restore_session(restarted, root_ / "secrets");
  Dispatcher after_restart(command_table(), &app_, &restarted);
  CommandReply reply = after_restart.dispatch("auth_get_current_user", json::object{});
  EXPECT_EQ(reply.text, to_compact_json(registered));
}

}  // namespace
}  // namespace oak::testing
