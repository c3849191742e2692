// The receipt design commands: every member reads, only the owner saves, and
// an unreadable store fails both with its text.
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

// Both tests go through the command dispatcher by name, so they compare the whole answer, success
// flag included, and not just the design.
class ReceiptCommands : public SchoolOwnerTest {};

TEST_F(ReceiptCommands, MembersReadTheOwnerSaves) {
  json::value saved = answer("receipt_update_design_for_current_org_cmd", R"({"settings":{"showQrCode":false}})");
  ASSERT_TRUE(saved.at("success").as_bool()) << to_compact_json(saved);
  EXPECT_EQ(saved.at("data").at("settings").at("showQrCode"), false);
  EXPECT_EQ(saved.at("data").at("branding").at("companyName"), "Oak");
  // Arguments without settings are refused; only that some text comes back is checked, not its
  // wording.
  EXPECT_FALSE(rejection("receipt_update_design_for_current_org_cmd", "{}").empty());

  sign_in_as_member();
  // The member reads the same organisation, so the answer must equal the owner's saved one in
  // full, settings and branding alike.
  EXPECT_EQ(answer("receipt_get_design_for_current_org_cmd"), saved);
  EXPECT_EQ(call("receipt_update_design_for_current_org_cmd", R"({"settings":{}})").text,
            R"({"success":false,"error":"Only the organisation owner can perform this action"})");

  answer("auth_logout");
  // Signed out, the read still succeeds with null data, while the save below fails.
  EXPECT_EQ(call("receipt_get_design_for_current_org_cmd").text, R"({"success":true,"data":null})");
  EXPECT_EQ(call("receipt_update_design_for_current_org_cmd", R"({"settings":{}})").text,
            R"({"success":false,"error":"Not signed in"})");
}

TEST_F(ReceiptCommands, AnUnreadableStoreFailsTheReadAsItFailsTheSave) {
  damage("orgs");
  const std::string unreadable = error("receipt_update_design_for_current_org_cmd", R"({"settings":{}})");
  ASSERT_FALSE(unreadable.empty());
  // An unreadable store must not pass for an empty one, where the organisation would merely be
  // missing.
  EXPECT_NE(unreadable, "Organization not found");
  EXPECT_EQ(error("receipt_get_design_for_current_org_cmd"), unreadable);
}

}  // namespace
}  // namespace oak::testing
