// Join requests: filing, importing, listing, approval and rejection.
#include <map>

#include "auth/access.hpp"
#include "auth/identity_fixture.hpp"

namespace oak::testing {
namespace {

// Drives the join request commands through a signed-in session and checks both their answers and
// what they leave in the stored collections and the accounts file. The base fixture registers
// Oak's owner, who is then the signed-in caller. JoinDecisions adds Ann, whose registration files
// a pending request, and TakeOver adds a second school, Elm, with an approved member and an
// undecided applicant. Collections are read by position, so the order in which accounts and
// requests are made matters. Who is signed in decides most outcomes, which is why tests switch
// accounts between calls.
class JoinRequests : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    owner_ = register_owner("head@oak.example", "Oak");
    owner_id_ = text_of(owner_.at("user"), "id");
    company_ = text_of(owner_.at("user"), "companyId");
  }
  // The e-mail and name are deliberately not those of the caller. A stored request that carries
  // them would show that the command had believed its input instead of the session.
  std::string create_args(const std::string& org) {
    return R"({"input":{"orgId":")" + org + R"(","userEmail":"forged@evil","userName":"Forged"}})";
  }
  json::object owner_;
  std::string owner_id_;
  std::string company_;
};

TEST_F(JoinRequests, CreateNamesTheSignedInAccountAndBlocksASecondPendingRequest) {
  answer("auth_register_owner", R"({"email":"elm@elm.example","password":"pw","firstName":"Eve","companyName":"Elm"})");
  EXPECT_EQ(call("join_requests_create_cmd", create_args("nowhere")).text,
            R"({"success":false,"error":"Company not found"})");
  json::value created = answer("join_requests_create_cmd", create_args(company_));
  // This is a reference into created, which must stay alive and unassigned until the request's _id
  // is read for the rejection below.
  const json::object& request = created.at("data").as_object();
  EXPECT_EQ(text_of(request, "userEmail"), "elm@elm.example");
  EXPECT_EQ(text_of(request, "userName"), "Eve");
  EXPECT_EQ(text_of(request, "orgId"), company_);
  // The exact count makes an extra stored key fail here, even one that the checks above do not
  // name.
  EXPECT_EQ(request.size(), 7u);
  EXPECT_EQ(call("join_requests_create_cmd", create_args(company_)).text,
            R"({"success":false,"error":"You already have a pending request for this company"})");

  // Only a pending request blocks another. Once Oak's owner rejects the first, Elm's owner can
  // file again, and the rejected one stays on record, so two documents remain.
  sign_in("head@oak.example", "pw-owner");
  answer("join_requests_reject_cmd", R"({"requestId":")" + text_of(request, "_id") + R"("})");
  sign_in("elm@elm.example", "pw");
  answer("join_requests_create_cmd", create_args(company_));
  EXPECT_EQ(collection("join_requests").size(), 2u);

  answer("auth_logout");
  EXPECT_EQ(rejection("join_requests_create_cmd", create_args(company_)), "Not signed in");
}

TEST_F(JoinRequests, MemberCannotAskToJoinTheirOwnOrganisationAgain) {
  // The caller is still Oak's owner from SetUp. The planted document names that account under
  // clerkId, not id, and is still enough to count as membership.
  put_collection("users", R"([{"clerkId":")" + owner_id_ + R"(","orgId":")" + company_ + R"("}])");
  EXPECT_EQ(call("join_requests_create_cmd", create_args(company_)).text,
            R"({"success":false,"error":"You are already a member of this company"})");
}

// Four elements go in and two are stored. The second repeats u1 for the same company and the third
// names another company, so both are skipped. The last is kept with its rejected status.
TEST_F(JoinRequests, ImportAddsTheOwnersNewRequestsOnce) {
  EXPECT_EQ(call("join_requests_import_offline_cmd", R"({"requests":[]})").text,
            R"({"success":true,"data":{"imported":0}})");
  // An empty import must not even create the collection's file.
  EXPECT_FALSE(fs::exists(root_ / "db" / "starlingoak" / "join_requests.json"));
  auto element = [&](const std::string& company, const std::string& user, const std::string& status,
                     std::int64_t at) {
    return R"({"companyId":")" + company + R"(","userId":")" + user + R"(","userEmail":"e","userName":"n","status":")" +
           status + R"(","requestedAt":)" + std::to_string(at) + "}";
  };
  std::string requests = "[" + element(company_, "u1", "Approved", 1'700'000'000'123) + "," +
                         element(company_, "u1", "pending", 5) + "," + element("other", "u2", "pending", 5) + "," +
                         element(company_, "u3", "rejected", 0) + "]";
  EXPECT_EQ(call("join_requests_import_offline_cmd", R"({"requests":)" + requests + "}").text,
            R"({"success":true,"data":{"imported":2}})");
  json::array stored = collection("join_requests");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(text_of(stored[0], "status"), "pending");
  // The date shows that the first u1 element won, since the second one's 5 ms would fall in 1970.
  // The 123 ms of 1'700'000'000'123 are dropped, and the status sent as Approved is stored as
  // pending.
  EXPECT_EQ(text_of(stored[0], "requestedAt"), "2023-11-14T22:13:20.000Z");
  EXPECT_EQ(text_of(stored[1], "status"), "rejected");
  EXPECT_FALSE(stored[1].as_object().contains("reviewedAt"));
  // One element without a userId rejects the call while its arguments are read, so this is a
  // rejection and not an answer with success false.
  EXPECT_EQ(rejection("join_requests_import_offline_cmd", R"({"requests":[{"companyId":"c"}]})"),
            "invalid args `requests` for command `join_requests_import_offline_cmd`: missing field `userId`");
}

// The rows mix companyId with orgId, and a millisecond number with two text forms of date, yet
// they must sort on one time scale. As a number, r1 is November 2023, so it comes after r2 from
// January 2024 and r4 from June 2024. The newest, r3, belongs to another organisation and is left
// out.
TEST_F(JoinRequests, ListIsTheOrganisationsNewestFirst) {
  put_collection("join_requests", R"([
    {"_id":"r1","companyId":")" + company_ + R"(","requestedAt":1700000000000},
    {"_id":"r2","orgId":")" + company_ + R"(","requestedAt":"2024-01-01T00:00:00.000Z"},
    {"_id":"r3","orgId":"other","requestedAt":"2025-01-01T00:00:00.000Z"},
    {"_id":"r4","orgId":")" + company_ + R"(","requestedAt":"2024-06-01 00:00:00"}])");
  json::value listed = answer("join_requests_get_for_current_org_cmd");
  std::vector<std::string> ids;
  for (const json::value& request : listed.at("data").as_array()) ids.push_back(text_of(request, "_id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"r4", "r2", "r1"}));
}

class JoinDecisions : public JoinRequests {
 protected:
  // Ann's request is the first one filed, so index 0 is hers. The owner signs in last because the
  // tests decide requests as the owner.
  void SetUp() override {
    JoinRequests::SetUp();
    member_ = register_member("ann@oak.example", company_, owner_id_);
    member_id_ = text_of(member_.at("user"), "id");
    request_id_ = text_of(collection("join_requests")[0], "_id");
    sign_in("head@oak.example", "pw-owner");
  }
  std::string request_args() { return R"({"requestId":")" + request_id_ + R"("})"; }
  json::object member_;
  std::string member_id_;
  std::string request_id_;
};

TEST_F(JoinDecisions, ApprovalMakesTheMemberAUserWithTheDashboard) {
  EXPECT_EQ(call("join_requests_approve_cmd", request_args()).text, R"({"success":true,"data":null})");
  json::object request = collection("join_requests")[0].as_object();
  EXPECT_EQ(text_of(request, "status"), "approved");
  EXPECT_EQ(text_of(request, "reviewedBy"), owner_id_);

  // Accounts are kept in order of registration: the owner is at 0 and Ann at 1.
  json::object account = offline_users()[1].as_object();
  EXPECT_EQ(text_of(account, "companyId"), company_);
  // Comparing the whole text pins the key order as well as the values, so a key added to the
  // metadata on approval has to be added here too.
  EXPECT_EQ(to_compact_json(account.at("metadata")), R"({"role":"user","onCompleteSetup":true,"companyId":")" +
                                                         company_ + R"(","companyName":"Oak School","allowedModules":["dashboard"]})");
  EXPECT_EQ(text_of(collection("users")[1], "orgId"), company_);

  // A decided request rejects both calls.
  EXPECT_EQ(rejection("join_requests_approve_cmd", request_args()), "Request is not pending");
  EXPECT_EQ(rejection("join_requests_reject_cmd", request_args()), "Request is not pending");
  // The refused rejection must not have overwritten the earlier decision.
  EXPECT_EQ(text_of(collection("join_requests")[0], "status"), "approved");
}

// The member keeps the request's full name on every list that names staff;
// a request that carries only the e-mail leaves the lists to the e-mail.
TEST_F(JoinDecisions, ApprovalKeepsTheRequestsNameForTheStaffLists) {
  // Registers directly, with a first and last name. Ann's registration gives the lists no full
  // name to show, so she stands for the e-mail case below.
  json::object args{{"email", "tendai@oak.example"}, {"password", "pw-t"},   {"firstName", "Tendai"},
                    {"lastName", "Moyo"},            {"companyId", company_}, {"companyName", "Oak School"},
                    {"ownerId", owner_id_}};
  const std::string tendai = text_of(answer("auth_register_join", to_compact_json(args)).at("user"), "id");
  sign_in("head@oak.example", "pw-owner");
  // Both Ann's and Tendai's requests are still pending here, and both are approved so that both
  // people appear in the lists.
  for (const json::value& request : collection("join_requests")) {
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(request, "_id") + R"("})");
  }
  // Each list's name of every member, by the member's id.
  auto names_in = [&](std::string_view command, std::string_view key) {
    std::map<std::string, std::string> names;
    // The answer is held in a named value because the loop walks a reference into it.
    const json::value rows = answer(command);
    for (const json::value& row : rows.at("data").as_array()) names[text_of(row, "id")] = text_of(row, key);
    return names;
  };
  std::map<std::string, std::string> members = names_in("users_get_members_cmd", "fullName");
  EXPECT_EQ(members[tendai], "Tendai Moyo");
  // Without a name the two lists fall back differently: the members list shows the part of the
  // e-mail before the @, while the payroll list shows the whole address.
  EXPECT_EQ(members[member_id_], "ann");
  std::map<std::string, std::string> staff = names_in("payroll_get_org_members_for_hr_cmd", "name");
  EXPECT_EQ(staff[tendai], "Tendai Moyo");
  EXPECT_EQ(staff[member_id_], "ann@oak.example");

  // A payroll record the page sent with the member's id alone is named, and
  // so is the finance expense that mirrors it.
  answer("payroll_create_record_cmd", R"({"data":{"employeeId":")" + tendai + R"(","payPeriod":"2026-11","gross":900}})");
  EXPECT_EQ(text_of(collection("payroll_records")[0], "employeeName"), "Tendai Moyo");
  EXPECT_EQ(text_of(collection("expenses")[0], "description"), "Salary \u2014 Tendai Moyo \u2014 2026-11");
}

TEST_F(JoinDecisions, RejectionOnlyMarksThePendingRequest) {
  EXPECT_EQ(call("join_requests_reject_cmd", request_args()).text, R"({"success":true,"data":null})");
  EXPECT_EQ(text_of(collection("join_requests")[0], "status"), "rejected");
  // Rejecting decides the request and leaves the account's role at pending, so it does not turn
  // Ann into a user of the school.
  EXPECT_EQ(text_of(offline_users()[1].at("metadata"), "role"), "pending");
}

TEST_F(JoinDecisions, RefusalsChangeNothing) {
  const std::string before = to_compact_json(collection("join_requests"));
  EXPECT_EQ(rejection("join_requests_approve_cmd", R"({"requestId":"nope"})"), "Request not found");
  // This replaces the whole collection, so Ann's request is gone until the saved text is put back.
  // The step after that needs it, because request_args names her request.
  put_collection("join_requests", R"([{"_id":"foreign","orgId":"other","status":"pending","userId":"x"}])");
  EXPECT_EQ(rejection("join_requests_approve_cmd", R"({"requestId":"foreign"})"), "Unauthorized");
  EXPECT_EQ(rejection("join_requests_reject_cmd", R"({"requestId":"foreign"})"), "Unauthorized");
  put_collection("join_requests", before);

  // Ann has not been approved, so her account has no company yet. She is refused for that reason
  // even though the request she tries to approve is her own.
  sign_in("ann@oak.example", "pw-member");
  EXPECT_EQ(rejection("join_requests_approve_cmd", request_args()), "No company linked to this account");
  EXPECT_EQ(to_compact_json(collection("join_requests")), before);
}

TEST_F(JoinDecisions, UnreadableAccountsFileStopsApprovalBeforeAnyWrite) {
  const std::string before = to_compact_json(collection("join_requests"));
  const std::string accounts = read_text(secrets("offline-users.json"));
  // One trailing character makes the file invalid JSON. The caller can then no longer be matched
  // to an account, and the file must keep its bytes, including the x, instead of being rewritten
  // as if it were empty.
  write_text(secrets("offline-users.json"), accounts + "x");
  EXPECT_EQ(rejection("join_requests_approve_cmd", request_args()), "Not signed in");
  EXPECT_EQ(to_compact_json(collection("join_requests")), before);
  EXPECT_EQ(read_text(secrets("offline-users.json")), accounts + "x");
}

// Two schools on one device: Oak's owner tries to pull Elm's people into Oak
// by naming them in join requests.
class TakeOver : public JoinRequests {
 protected:
  // The order matters. The teacher's request is approved while it is the only one, so index 0 is
  // certain to be it, and the applicant registers afterwards to stay undecided. Oak's owner is
  // signed in last, as the one who tries the takeover.
  void SetUp() override {
    JoinRequests::SetUp();
    json::object elm = register_owner("elm@elm.example", "Elm", "pw-elm");
    elm_owner_ = text_of(elm.at("user"), "id");
    const std::string elm_company = text_of(elm.at("user"), "companyId");
    elm_member_ = text_of(register_member("teacher@elm.example", elm_company, elm_owner_).at("user"), "id");
    sign_in("elm@elm.example", "pw-elm");
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(collection("join_requests")[0], "_id") + R"("})");
    elm_pending_ = text_of(register_member("applicant@elm.example", elm_company, elm_owner_).at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
  }

  std::string offline_request(const std::string& user_id) const {
    return R"({"companyId":")" + company_ + R"(","userId":")" + user_id +
           R"(","userEmail":"e","userName":"n","status":"pending","requestedAt":1})";
  }

  std::string elm_owner_, elm_member_, elm_pending_;
};

TEST_F(TakeOver, ImportSkipsAndApprovalRefusesAnotherSchoolsAccounts) {
  // The targets cover an owner, an approved member, an applicant Elm has not decided on, and Oak's
  // own owner. The applicant matters because that account already counts as Elm's before any
  // approval.
  const std::vector<std::string> targets = {elm_owner_, elm_member_, elm_pending_, owner_id_};
  std::string elements;
  for (const std::string& target : targets) elements += (elements.empty() ? "" : ",") + offline_request(target);
  EXPECT_EQ(call("join_requests_import_offline_cmd", R"({"requests":[)" + elements + "]}").text,
            R"({"success":true,"data":{"imported":0}})");

  // Requests that name them anyway (written before this check existed).
  json::array requests = collection("join_requests");
  for (const std::string& target : targets) {
    requests.emplace_back(json::object{{"_id", "forged-" + target}, {"orgId", company_}, {"userId", target},
                                       {"userEmail", "e"}, {"status", "pending"}});
  }
  // Storing directly goes round the import, which would have skipped these. The snapshots below
  // are taken afterwards, so the forged requests belong to the state that must not change.
  ASSERT_TRUE(store_collection(app_.db_dir(), "join_requests", requests));
  const std::string accounts_before = read_text(secrets("offline-users.json"));
  const std::string users_before = to_compact_json(collection("users"));
  const std::string requests_before = to_compact_json(collection("join_requests"));
  for (const std::string& target : targets) {
    EXPECT_EQ(rejection("join_requests_approve_cmd", R"({"requestId":"forged-)" + target + R"("})"), "Unauthorized")
        << target;
  }
  EXPECT_EQ(read_text(secrets("offline-users.json")), accounts_before);
  EXPECT_EQ(to_compact_json(collection("users")), users_before);
  EXPECT_EQ(to_compact_json(collection("join_requests")), requests_before);

  // Elm's owner still runs Elm.
  sign_in("elm@elm.example", "pw-elm");
  // The listing still resolves for Elm's owner, so the refused approvals cost that account none of
  // the standing it needs here.
  EXPECT_TRUE(call("auth_list_offline_users").resolved);
}

TEST_F(TakeOver, AnAccountWithoutAnySchoolMayStillJoin) {
  json::array accounts = offline_users();
  // The account has neither a companyId nor metadata, so no school holds it. That is the one
  // difference from the targets refused above.
  accounts.emplace_back(json::object{{"id", "offline_2_loner"}, {"email", "loner@x.example"},
                                     {"passwordHash", "x"}, {"createdAt", 1}});
  write_text(secrets("offline-users.json"), to_compact_json(accounts));
  EXPECT_EQ(call("join_requests_import_offline_cmd", R"({"requests":[)" + offline_request("offline_2_loner") + "]}").text,
            R"({"success":true,"data":{"imported":1}})");
  // Elm's two requests are already stored, so the imported one is found at the end and not at
  // index 0.
  const std::string request_id = text_of(collection("join_requests").back(), "_id");
  EXPECT_EQ(call("join_requests_approve_cmd", R"({"requestId":")" + request_id + R"("})").text,
            R"({"success":true,"data":null})");
  EXPECT_EQ(text_of(offline_users().back(), "companyId"), company_);
}

}  // namespace
}  // namespace oak::testing
