// The caller checks every command runs: signed in, owner, module access with
// the department widening shared with the pages.
#include "auth/access.hpp"

#include "auth/identity_fixture.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Checks who passes the sign-in, owner and module checks, and with which failure text. A table of
// cases covers the module rule, and separate tests cover sign-in, finding the company, an
// unreadable orgs file and the path through a command. Both fixtures work alike: they write an
// accounts file with a single account and point the session at it, so a test varies only that
// account's members and the stored collections.
struct AccessCase {
  std::string name;
  std::string account;  // the account's JSON members after id and e-mail
  std::string module;
  std::string expected;  // "" for a pass, else the failure text
};

// IdentityTest is an ordinary fixture, so the parameter has to come from the separate interface
// class.
class AccessRules : public IdentityTest, public ::testing::WithParamInterface<AccessCase> {
 protected:
  // The members are spliced in after a comma, so the text must hold at least one member or the
  // file would not be valid JSON.
  void sign_in_as(const std::string& members) {
    write_text(secrets("offline-users.json"),
               R"([{"id":"offline_1_member","email":"m@oak.example","passwordHash":"x",)" + members + "}]");
    session_.replace(StoredSession{"offline_1_member", "m@oak.example", now_millis()});
  }
};

TEST_P(AccessRules, ModuleCheck) {
  // The owner of org1 has an id that merely begins with the member's id, so a prefix match would
  // wrongly make the member an owner. org2 really is the member's.
  put_collection("orgs", R"([{"_id":"org1","name":"Oak","ownerId":"offline_1_member_not"},
                            {"_id":"org2","name":"Elm","ownerId":"offline_1_member"}])");
  sign_in_as(GetParam().account);
  auto result = require_module_access(app_, session_, GetParam().module);
  // A pass becomes the empty string, which lets one comparison cover both outcomes.
  EXPECT_EQ(result ? std::string() : result.error(), GetParam().expected);
  if (result) {
    EXPECT_EQ(result->user_id, "offline_1_member");
  }
}

const std::string kDenied = "Access denied: you are not assigned the ";

// Owners and admins pass whatever their grants say, but without a company even an owner is refused
// the dashboard. Entries such as 7 and null in allowedModules are skipped, not treated as errors.
// Widening goes one step, from department to pages: finance opens cashier but not hr, although
// payroll belongs to both departments, and the fees page does not open finance.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessRules,
    ::testing::Values(
        AccessCase{"OwnerByRole", R"("companyId":"org1","metadata":{"role":"owner"},"createdAt":1)", "payroll", ""},
        AccessCase{"OwnerByOrganisationRecord", R"("companyId":"org2","metadata":{"role":"user"},"createdAt":1)",
                   "payroll", ""},
        AccessCase{"Admin", R"("companyId":"org1","metadata":{"role":"admin","allowedModules":[]},"createdAt":1)",
                   "payroll", ""},
        AccessCase{"AlwaysOpen", R"("companyId":"org1","createdAt":1)", "dashboard", ""},
        AccessCase{"AlwaysOpenProfile", R"("companyId":"org1","createdAt":1)", "profile", ""},
        AccessCase{"NotGranted", R"("companyId":"org1","createdAt":1)", "school", kDenied + "school module"},
        AccessCase{"GrantedTextEntriesOnly",
                   R"("companyId":"org1","metadata":{"allowedModules":["fees",7,null]},"createdAt":1)", "fees", ""},
        AccessCase{"KeysAreCaseSensitive", R"("companyId":"org1","metadata":{"allowedModules":["Fees"]},"createdAt":1)",
                   "fees", kDenied + "fees module"},
        AccessCase{"FinanceDepartmentOpensItsPages",
                   R"("companyId":"org1","metadata":{"allowedModules":["finance"]},"createdAt":1)", "cashier", ""},
        AccessCase{"FinanceDoesNotReachHrThroughPayroll",
                   R"("companyId":"org1","metadata":{"allowedModules":["finance"]},"createdAt":1)", "hr",
                   kDenied + "hr module"},
        AccessCase{"FeesPageDoesNotOpenFinanceDepartment",
                   R"("companyId":"org1","metadata":{"allowedModules":["fees"]},"createdAt":1)", "finance",
                   kDenied + "finance module"},
        AccessCase{"FinanceDoesNotOpenSchool",
                   R"("companyId":"org1","metadata":{"allowedModules":["finance"]},"createdAt":1)", "school",
                   kDenied + "school module"},
        AccessCase{"StudentsDepartmentById",
                   R"("companyId":"org1","metadata":{"allowedModules":["students"]},"createdAt":1)", "attendance", ""},
        AccessCase{"NoCompany", R"("metadata":{"role":"owner"},"createdAt":1)", "dashboard",
                   "No company linked to this account"},
        AccessCase{"CompanyFromMetadata",
                   R"("metadata":{"companyId":"org1","allowedModules":["library"]},"createdAt":1)", "library", ""}),
    [](const auto& info) { return info.param.name; });

class Access : public IdentityTest {
 protected:
  // Here too the members must not be empty, because a comma precedes them.
  void sign_in_as(const std::string& members) {
    write_text(secrets("offline-users.json"),
               R"([{"id":"offline_1_member","email":"m@oak.example","passwordHash":"x",)" + members + "}]");
    session_.replace(StoredSession{"offline_1_member", "m@oak.example", now_millis()});
  }
};

// No account or session is set up, so even the dashboard, open to members without a grant, is
// refused.
TEST_F(Access, NotSignedInFailsEveryCheck) {
  EXPECT_EQ(current_session_user(app_, session_).error(), "Not signed in");
  EXPECT_EQ(require_org_owner(app_, session_).error(), "Not signed in");
  EXPECT_EQ(require_module_access(app_, session_, "dashboard").error(), "Not signed in");
}

TEST_F(Access, CompanyFromUsersDocumentIdThenClerkId) {
  // The account names no company, which leaves the users collection as the source.
  sign_in_as(R"("createdAt":1)");
  // The first document has the right clerkId but an id naming someone else, and must not match.
  // The second has no id, so its clerkId counts, and its orgId is unwrapped from $oid.
  put_collection("users", R"([{"id":"someone","clerkId":"offline_1_member","orgId":"wrong"},
                             {"clerkId":"offline_1_member","orgId":{"$oid":"org9"}}])");
  auto caller = current_session_user(app_, session_);
  ASSERT_TRUE(caller) << caller.error();
  EXPECT_EQ(caller->company_id, "org9");
}

TEST_F(Access, OwnerCheckAndUnreadableOrganisations) {
  sign_in_as(R"("companyId":"org1","metadata":{"role":"user"},"createdAt":1)");
  put_collection("orgs", R"([{"_id":"org1","ownerId":"someone-else"}])");
  EXPECT_EQ(require_org_owner(app_, session_).error(), "Only the organisation owner can perform this action");
  // A broken orgs file is reported, not read as "no owner".
  write_text(root_ / "db" / "starlingoak" / "orgs.organizations.json", "garbage");
  // The dashboard needs no grant, yet this fails, because ownership is looked up in the orgs file
  // along the way.
  auto denied = require_module_access(app_, session_, "dashboard");
  ASSERT_FALSE(denied);
  EXPECT_NE(denied.error(), "Only the organisation owner can perform this action");
  // The orgs file is still broken; the owner role in the account's own metadata is enough to pass.
  sign_in_as(R"("companyId":"org1","metadata":{"role":"owner"},"createdAt":1)");
  EXPECT_TRUE(require_module_access(app_, session_, "dashboard"));
}

TEST_F(Access, GuardAnswersEachFormThroughTheDispatcher) {
  // school does not widen to audit, while reports, used below, does, since audit is one of that
  // department's pages.
  sign_in_as(R"("companyId":"org1","metadata":{"allowedModules":["school"]},"createdAt":1)");
  CommandReply reply = call("audit_get_audit_logs_by_org_cmd", R"({"orgId":"org1"})");
  EXPECT_EQ(reply.text, R"({"success":false,"error":"Access denied: you are not assigned the audit module"})");
  sign_in_as(R"("companyId":"org1","metadata":{"allowedModules":["reports"]},"createdAt":1)");
  // The empty list is a pass: nothing has been logged for org1.
  EXPECT_EQ(call("audit_get_audit_logs_by_org_cmd", R"({"orgId":"org1"})").text, R"({"success":true,"data":[]})");
}

}  // namespace
}  // namespace oak::testing
