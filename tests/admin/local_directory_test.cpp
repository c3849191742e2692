// The owner's view of the device's local users and companies: only the
// owner's own school is listed and cleaned up, and a removal is whole or
// nothing.
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

// Two schools share one device here, Oak with an owner and a member and Elm with an owner, so each
// test can check that Oak's owner doesn't reach into Elm.
class LocalDirectory : public EnvelopeTest {
 protected:
  void SetUp() override {
    EnvelopeTest::SetUp();
    json::object other = register_owner("elm@elm.example", "Elm");
    other_owner_ = text_of(other.at("user"), "id");
    other_company_ = text_of(other.at("user"), "companyId");
    sign_in_as_member();
    // Accounts stand in order of registration: Oak's owner, Elm's owner, then the member at index
    // 2. Registering anyone earlier would shift this index.
    member_id_ = text_of(offline_users()[2], "id");
    // Ends as Oak's owner, since the steps before it signed in other accounts and the commands
    // under test need the owner.
    sign_in("head@oak.example", "pw-owner");
  }
  std::string deleting_user(const std::string& id) {
    return to_compact_json(answer("admin_delete_local_user_cmd", R"({"userId":")" + id + R"("})"));
  }
  // Joins every place a removal may touch into one text, so a single comparison shows whether
  // anything changed, the account file included.
  std::string files() {
    return to_compact_json(collection("users")) + to_compact_json(collection("join_requests")) +
           to_compact_json(collection("orgs")) + read_text(secrets("offline-users.json"));
  }

  std::string other_owner_, other_company_, member_id_;
};

TEST_F(LocalDirectory, TheListsHoldOnlyTheOwnersSchool) {
  EXPECT_EQ(texts_of(data("admin_list_local_users_cmd"), "id"), (std::vector<std::string>{owner_id_, member_id_}));
  EXPECT_EQ(texts_of(data("admin_list_local_users_cmd"), "fullName"), (std::vector<std::string>{"head", "clerk"}));
  EXPECT_EQ(texts_of(data("admin_list_local_companies_cmd")), (std::vector<std::string>{company_}));
  // The other school's owner sees only the other school.
  sign_in("elm@elm.example", "pw-owner");
  EXPECT_EQ(texts_of(data("admin_list_local_users_cmd"), "id"), (std::vector<std::string>{other_owner_}));
  EXPECT_EQ(texts_of(data("admin_list_local_companies_cmd")), (std::vector<std::string>{other_company_}));
}

TEST_F(LocalDirectory, RefusalsAreAnsweredAndChangeNothing) {
  const std::string before = files();
  // Another school's user or company gets the same answer as one that doesn't exist, so the reply
  // doesn't reveal that it is there.
  const struct {
    const char* command;
    std::string id;
    const char* refusal;
  } cases[] = {
      {"admin_delete_local_user_cmd", owner_id_, "You cannot delete your own account while signed in"},
      {"admin_delete_local_user_cmd", other_owner_, "User not found in local database"},
      {"admin_delete_local_user_cmd", "nobody", "User not found in local database"},
      {"admin_delete_local_company_cmd", company_, "Cannot delete the company you are currently using"},
      {"admin_delete_local_company_cmd", other_company_, "Company not found"},
  };
  for (const auto& c : cases) {
    // The two commands name their argument differently, so the key is taken from the command's
    // name.
    const std::string key = std::string(c.command).find("company") != std::string::npos ? "companyId" : "userId";
    // These refusals come back as an error in the answer; a caller who isn't the owner gets the
    // whole call rejected instead.
    EXPECT_EQ(error(c.command, R"({")" + key + R"(":")" + c.id + R"("})"), c.refusal) << c.id;
  }
  EXPECT_EQ(files(), before);
}

TEST_F(LocalDirectory, RemovingAMemberTakesItsDocumentsRequestsAndAccount) {
  json::array users = collection("users");
  users.emplace_back(json::object{{"clerkId", member_id_}, {"orgId", company_}});  // a second copy, by clerkId
  users.emplace_back(json::object{{"id", 7}, {"clerkId", member_id_}, {"orgId", company_}});  // id not a text
  ASSERT_TRUE(store_collection(app_.db_dir(), "users", users));
  EXPECT_EQ(deleting_user(member_id_), R"({"success":true,"data":null})");
  // The "?" is the document whose id is the number 7: it stays although its clerkId matches, while
  // the copy without any id is removed through its clerkId.
  EXPECT_EQ(texts_of(collection("users"), "id"), (std::vector<std::string>{owner_id_, other_owner_, "?"}));
  EXPECT_EQ(collection("join_requests").size(), 0u);
  EXPECT_EQ(texts_of(offline_users(), "id"), (std::vector<std::string>{owner_id_, other_owner_}));
  // No local account left is fine too.
  put_collection("users", R"([{"id":"paper","orgId":")" + company_ + R"("}])");
  // "paper" exists only as a users document, so the removal must succeed without an account to
  // delete.
  EXPECT_EQ(deleting_user("paper"), R"({"success":true,"data":null})");
}

TEST_F(LocalDirectory, OnlyTheOwnerMayListOrRemove) {
  sign_in("clerk@oak.example", "pw-member");
  for (const char* command : {"admin_list_local_users_cmd", "admin_list_local_companies_cmd"}) {
    EXPECT_EQ(rejection(command), "Only the organisation owner can perform this action");
  }
  // The caller is checked before the target, so the member gets this answer even for the owner's
  // own id.
  EXPECT_EQ(rejection("admin_delete_local_user_cmd", R"({"userId":")" + owner_id_ + R"("})"),
            "Only the organisation owner can perform this action");
}

}  // namespace
}  // namespace oak::testing
