// Developer settings through the command table: the defaults until the first
// save, the key order of that save, the keys a save never takes, who may
// save, and that no orgId reaches another school.
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

class DeveloperSettings : public EnvelopeTest {
 protected:
  // Sends the school's own orgId, so a test that wants another one has to call the command itself.
  json::value settings() { return data("developer_get_settings_cmd", R"({"orgId":")" + company_ + R"("})"); }
  // Both arguments are raw JSON put into the request as they stand, so a string must bring its own
  // quotes: null, but "\"other-school\"" for a school. The whole answer comes back as text, which
  // lets a test compare a refusal exactly.
  std::string save(std::string_view settings_json, std::string_view org = "null") {
    return to_compact_json(answer("developer_update_settings_cmd",
                                  std::string(R"({"orgId":)") + std::string(org) + R"(,"settings":)" +
                                      std::string(settings_json) + "}"));
  }
  // Gives the approved member the metadata role `role` and signs it in.
  void sign_in_member_with_role(const std::string& role) {
    json::array accounts = offline_users();
    for (auto& account : accounts) {
      // Only the role of this one account changes; the other accounts are written back as they
      // were read. The file is written before the sign-in, so that the sign-in meets the new role.
      if (account.at("email") == "clerk@oak.example") account.as_object()["metadata"].as_object()["role"] = role;
    }
    write_text(secrets("offline-users.json"), to_compact_json(accounts));
    sign_in("clerk@oak.example", "pw-member");
  }
};

TEST_F(DeveloperSettings, UntilTheFirstSaveAReadAnswersTheDefaultsAndStoresNothing) {
  json::value first = settings();
  EXPECT_EQ(keys_of(first),
            (std::vector<std::string>{"orgId", "devModeEnabled", "variables", "bootstrapScript", "updatedAt"}));
  EXPECT_EQ(first.at("orgId"), json::value(company_));
  EXPECT_EQ(first.at("devModeEnabled"), false);
  EXPECT_EQ(to_compact_json(first.at("variables")), "{}");
  const std::string script(first.at("bootstrapScript").as_string());
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 8);
  EXPECT_TRUE(script.starts_with("// Starling Oak developer bootstrap \u2014 runs when Dev Mode is enabled.\n"));
  // The defaults were made up for the answer only: the collection is still empty after the read.
  EXPECT_EQ(collection("developer_settings").size(), 0u);
  // Another school's orgId reads the caller's own record.
  EXPECT_EQ(data("developer_get_settings_cmd", R"({"orgId":"other-school"})").at("orgId"), json::value(company_));
}

TEST_F(DeveloperSettings, TheFirstSaveKeepsTheDefaultOrderThenTheSentKeysThenTheId) {
  // Another school's record is stored first, so a save that took the first record instead of the
  // one with its own orgId would show.
  put_collection("developer_settings", R"([{"orgId":"other-school","devModeEnabled":true}])");
  // The sent _id and orgId are ignored without an error, while theme, which the defaults do not
  // know, is kept after updatedAt.
  save(R"({"theme":"dark","_id":"mine","orgId":"other-school","devModeEnabled":true,"variables":{"a":1}})");
  json::value stored = settings();
  EXPECT_EQ(keys_of(stored), (std::vector<std::string>{"orgId", "devModeEnabled", "variables", "bootstrapScript",
                                                        "updatedAt", "theme", "_id"}));
  EXPECT_EQ(stored.at("orgId"), json::value(company_));
  EXPECT_NE(stored.at("_id"), "mine");
  EXPECT_EQ(stored.at("_id").as_string().size(), 24u);
  // A later save replaces variables whole, keeps the rest and the id.
  save(R"({"variables":{"b":"x"}})", R"("")");
  json::value again = settings();
  EXPECT_EQ(to_compact_json(again.at("variables")), R"({"b":"x"})");
  EXPECT_EQ(again.at("theme"), "dark");
  EXPECT_EQ(again.at("_id"), stored.at("_id"));
  // Two records after two saves: the second save changed the school's record and did not add
  // another.
  EXPECT_EQ(collection("developer_settings").size(), 2u);
  EXPECT_EQ(collection("developer_settings")[0].at("orgId"), "other-school");
}

TEST_F(DeveloperSettings, RefusalsComeInTheirOrderAndWriteNothing) {
  // This request is wrong twice, in its school and in its payload, and the answer names the
  // school, so that test comes first.
  EXPECT_EQ(save("[]", R"("other-school")"), R"({"success":false,"error":"Cannot update developer settings for another organisation"})");
  for (const char* payload : {"null", "[]", R"("on")", "3", "true"}) {
    EXPECT_EQ(save(payload), R"({"success":false,"error":"Invalid developer settings payload"})") << payload;
  }
  const struct {
    const char* role;
    // Roles are compared with their case, so "developer" may save and "Developer" may not.
    bool may_save;
  } roles[] = {{"admin", true}, {"developer", true}, {"Developer", false}, {"manager", false}};
  sign_in_as_member();
  for (const auto& r : roles) {
    sign_in_member_with_role(r.role);
    // The role test comes before the organisation and payload tests.
    const std::string answer = save(r.may_save ? "{}" : "[]", r.may_save ? "null" : R"("other-school")");
    const char* expected =
        r.may_save ? R"("success":true)" : "Only the organisation owner or a developer can change developer settings";
    // Searches for a part of the answer, since a successful save returns more than the success
    // flag.
    EXPECT_NE(answer.find(expected), std::string::npos) << r.role << ": " << answer;
  }
  // Without a session both the save and the read are refused, with the same text.
  answer("auth_logout");
  EXPECT_EQ(save("{}"), R"({"success":false,"error":"Not signed in"})");
  EXPECT_EQ(to_compact_json(answer("developer_get_settings_cmd")), R"({"success":false,"error":"Not signed in"})");
}

}  // namespace
}  // namespace oak::testing
