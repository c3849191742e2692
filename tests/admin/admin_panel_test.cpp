// The owner's panel through the command table: what it answers to the owner
// and to a member, what loading it may write, the join-request order, the
// member rows and the grant of modules in both places it is kept.
#include <cstdio>
#include <fstream>

#include "store/stored_forms.hpp"
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

// The tests begin signed in as the owner of the school company_; those that need another caller
// switch first, and must sign the owner in again before granting modules.
class AdminPanel : public EnvelopeTest {
 protected:
  json::value panel() { return answer("admin_load_panel_cmd"); }
  // Writes `plaintext` as the collection's file, in exactly these bytes.
  void put_stored_text(std::string_view collection, const std::string& plaintext) {
    const std::string file_name = local_collection_file_name(collection);
    // The stream is a temporary, so the file is complete and closed before the next command reads
    // it. Binary mode keeps the bytes exact.
    std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc)
        << sealed_envelope(plaintext, file_name);
  }
  // Returns a copy, so changing it doesn't touch the store. The contains test is needed because
  // at() throws on a document without an id, and some tests store such documents.
  json::object users_document_of(std::string_view id) {
    for (const auto& document : collection("users")) {
      if (document.as_object().contains("id") && document.at("id") == json::value(id)) return document.as_object();
    }
    // A fatal assertion can't be used in a function that returns a value, so the failure is
    // recorded and an empty object returned; a later at() on that object throws.
    ADD_FAILURE() << "no users document " << id;
    return {};
  }
  // Looks in the sign-in accounts, the second place where modules are kept, while
  // users_document_of reads the users collection.
  json::object offline_account(std::string_view id) {
    for (const auto& account : offline_users()) {
      if (account.at("id") == json::value(id)) return account.as_object();
    }
    ADD_FAILURE() << "no account " << id;
    return {};
  }
};

TEST_F(AdminPanel, TheOwnerGetsTheSchoolItsRequestsAndMembers) {
  json::value answer = panel();
  // The member order is part of the check, not just the set of keys.
  EXPECT_EQ(keys_of(answer), (std::vector<std::string>{"companyContext", "org", "joinRequests", "members", "isOwner"}));
  EXPECT_EQ(to_compact_json(answer.at("companyContext")),
            R"({"success":true,"companyId":")" + company_ + R"(","companyName":"Oak","email":"head@oak.example"})");
  EXPECT_EQ(answer.at("org").at("_id"), json::value(company_));
  EXPECT_EQ(answer.at("isOwner"), true);
  EXPECT_EQ(texts_of(answer.at("members"), "email"), (std::vector<std::string>{"head@oak.example"}));
}

TEST_F(AdminPanel, JoinRequestsOfTheSchoolComeNewestNumberFirstThenTheOthersInFileOrder) {
  // Requests count as the school's through companyId or orgId. Whole numbers sort first, the
  // larger before the smaller: 1750000000000 (later), then 1700000000000 (earlier). The date text,
  // the fractional number and the missing time take no part in the sorting and keep their file
  // order, even though the fraction is the largest value of the school's.
  put_collection("join_requests", R"([
    {"_id":"iso","companyId":")" + company_ + R"(","requestedAt":"2026-01-05T10:00:00.000Z"},
    {"_id":"earlier","orgId":")" + company_ + R"(","requestedAt":1700000000000},
    {"_id":"elsewhere","companyId":"other-school","requestedAt":1800000000000},
    {"_id":"fraction","companyId":")" + company_ + R"(","requestedAt":1900000000000.5},
    {"_id":"later","companyId":")" + company_ + R"(","requestedAt":1750000000000},
    {"_id":"missing","companyId":")" + company_ + R"("}])");
  EXPECT_EQ(texts_of(panel().at("joinRequests")),
            (std::vector<std::string>{"later", "earlier", "iso", "fraction", "missing"}));
}

TEST_F(AdminPanel, AMemberSeesNoRequestsAndWritesNothing) {
  sign_in_as_member();
  // Both collections are captured after the member has signed in, so that only a write by the
  // panel load could make them differ.
  const std::string orgs = to_compact_json(collection("orgs"));
  const std::string users = to_compact_json(collection("users"));
  json::value answer = panel();
  EXPECT_EQ(answer.at("isOwner"), false);
  EXPECT_EQ(answer.at("joinRequests").as_array().size(), 0u);
  // The member list isn't held back from a member: the owner and the member are both there.
  EXPECT_EQ(answer.at("members").as_array().size(), 2u);
  EXPECT_EQ(to_compact_json(collection("orgs")), orgs);
  EXPECT_EQ(to_compact_json(collection("users")), users);
}

TEST_F(AdminPanel, MembersAreEmptyWhenNoUsersDocumentBelongsToTheSchool) {
  // The caller has to be a member: for the owner the load would create the missing users document,
  // and the list would hold one row.
  sign_in_as_member();
  put_collection("users", R"([{"id":"x","orgId":"other-school","email":"x@elm.example"}])");
  EXPECT_EQ(panel().at("members").as_array().size(), 0u);
}

TEST_F(AdminPanel, MemberRowsCarryADisplayNameAndTheEmailFound) {
  // Between them the rows name the school through orgId, companyId and the metadata spellings, and
  // each reaches its display name by a different route.
  put_collection("users", R"([
    {"id":")" + owner_id_ + R"(","orgId":")" + company_ + R"(","email":"head@oak.example"},
    {"id":"ada","orgId":")" + company_ + R"(","firstName":"Ada","fullName":"stale"},
    {"id":"both","companyId":")" + company_ + R"(","firstName":" Tendai ","lastName":"Moyo "},
    {"id":"jane","public_metadata":{"companyId":")" + company_ + R"("},"email":"jane@oak.example"},
    {"id":"list","publicMetadata":{"companyId":")" + company_ + R"("},"emailAddresses":[{"emailAddress":"li@oak.example"}]},
    {"id":"nobody","private_metadata":{"companyId":")" + company_ + R"("}},
    {"id":"other","orgId":"other-school","firstName":"Elsewhere"}])");
  json::value members = panel().at("members");
  EXPECT_EQ(texts_of(members, "id"), (std::vector<std::string>{owner_id_, "ada", "both", "jane", "list", "nobody"}));
  // A first or last name wins over a stored fullName, so "stale" gives way to Ada. " Tendai " and
  // "Moyo " are joined by a space and trimmed only at the ends, which leaves two spaces inside.
  // Without names the part of the email before the @ is used, then "Unknown User".
  EXPECT_EQ(texts_of(members, "fullName"),
            (std::vector<std::string>{"head", "Ada", "Tendai  Moyo", "jane", "li", "Unknown User"}));
  // The "?" is what texts_of puts for a row without that text, so rows with no email found show up
  // at their place.
  EXPECT_EQ(texts_of(members, "email"),
            (std::vector<std::string>{"head@oak.example", "?", "?", "jane@oak.example", "li@oak.example", "?"}));
}

// The users file as stored, escapes included: a metadata naming the school
// only through an escape still makes a member, one holding the school's id
// in another member does not, and the owner's escaped id is its link (no
// second one is written).
TEST_F(AdminPanel, MembersAreFoundInTheFormsTheUsersFileHolds) {
  auto escaped_first = [](const std::string& text) {
    // Six characters of escape and the terminating zero.
    char code[7];
    // The cast keeps a negative char from being widened into more than four hex digits.
    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(text[0]));
    return code + text.substr(1);
  };
  // The document "named" holds the school's id in its note but another school in companyId; a
  // plain text search for the id would wrongly take it for a member.
  const std::string plaintext =
      R"([{"id":")" + escaped_first(owner_id_) + R"(","orgId":")" + company_ + R"(","email":"head@oak.example"},)" +
      R"({"id":"esc","public_metadata":{"companyId":")" + escaped_first(company_) + R"("}},)" +
      R"({"id":"named","publicMetadata":{"note":")" + company_ + R"(","companyId":"other-school"}},)" +
      R"({"id":"spaced", "private_metadata" : { "companyId" : ")" + company_ + R"(" }}])";
  put_stored_text("users", plaintext);
  EXPECT_EQ(texts_of(panel().at("members"), "id"), (std::vector<std::string>{owner_id_, "esc", "spaced"}));
  // A fifth document would mean that the owner's escaped id wasn't recognised and a new link was
  // written.
  EXPECT_EQ(collection("users").size(), 4u);
}

// The answer passes the stored documents on as their bytes: a request as
// it lies in the file, a member with only `fullName` and `email` set, a
// present one at its place and a missing one last.
TEST_F(AdminPanel, TheListsAreTheStoredTextWithOnlyTheRowMembersSet) {
  // The exponent, the escape and the odd spacing would all be lost if the request were parsed and
  // written anew, so they show whether the bytes were passed through.
  const std::string first = R"({"_id":"first", "companyId" : ")" + company_ + R"(","requestedAt":1.7e12,"note":"caf\u00e9"})";
  const std::string second = R"({"_id":"second","orgId":")" + company_ + R"(","requestedAt":1800000000000})";
  put_stored_text("join_requests", "[" + first + "," + second + "]");
  const std::string owner = R"({"id":")" + owner_id_ + R"(","orgId":")" + company_ + R"(","email":"head@oak.example","fullName":"head"})";
  // The escaped name and the number 1.50 must survive as written, while fullName changes from
  // "stale" to "Ada" without moving.
  const std::string ada_stored = R"({"id":"ada","orgId":")" + company_ + R"(","firstName":"Ad\u0061","fullName":"stale","n":1.50})";
  const std::string ada_row = R"({"id":"ada","orgId":")" + company_ + R"(","firstName":"Ad\u0061","fullName":"Ada","n":1.50})";
  const std::string listed = R"({"id":"list","orgId":")" + company_ + R"(","emailAddresses":[{"emailAddress":"li@oak.example"}]})";
  // Cuts off the closing brace to append the two missing members, in the order fullName, then
  // email.
  const std::string listed_row = listed.substr(0, listed.size() - 1) + R"(,"fullName":"li","email":"li@oak.example"})";
  put_stored_text("users", "[" + owner + "," + ada_stored + "," + listed + "]");

  // The raw text of the reply is needed here: parsing it would hide differences in escapes,
  // spacing and number form.
  const std::string text = call("admin_load_panel_cmd").text;
  // The file holds first before second; the answer must turn them round, since the newer number
  // leads.
  EXPECT_NE(text.find(R"("joinRequests":[)" + second + "," + first + "]"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("members":[)" + owner + "," + ada_row + "," + listed_row + "]"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(R"(,"isOwner":true})")) << text;
}

TEST_F(AdminPanel, LoadingCreatesOnlyWhatIsMissingAndChangesNoExistingRecord) {
  // A saved company name and the owner's own users document survive a load.
  answer("admin_update_org_cmd", R"({"companyId":")" + company_ + R"(","patch":{"name":"Oak Academy","email":"office@oak.example"}})");
  json::array users = collection("users");
  users[0].as_object()["firstName"] = "Thandi";
  users[0].as_object()["role"] = "owner";
  // Written straight to the store, past the commands, so the document holds members the load
  // itself wouldn't have set.
  ASSERT_TRUE(store_collection(app_.db_dir(), "users", users));
  json::value answer = panel();
  EXPECT_EQ(answer.at("org").at("name"), "Oak Academy");
  EXPECT_EQ(answer.at("org").at("email"), "office@oak.example");
  // Comparing the whole collection as text also catches an added document or a changed member
  // order.
  EXPECT_EQ(to_compact_json(collection("users")), to_compact_json(users));

  // A missing record and link are created from the account.
  put_collection("orgs", "[]");
  // With both collections empty, the organisation record and the owner's link have to be made
  // again within a single load.
  put_collection("users", "[]");
  answer = panel();
  EXPECT_EQ(keys_of(answer.at("org")), (std::vector<std::string>{"_id", "name", "email", "ownerId", "createdAt"}));
  // The name is the account's "Oak" again: "Oak Academy" was kept only in the record that has just
  // been removed.
  EXPECT_EQ(answer.at("org").at("name"), "Oak");
  EXPECT_EQ(answer.at("org").at("ownerId"), json::value(owner_id_));
  EXPECT_EQ(texts_of(answer.at("members"), "id"), (std::vector<std::string>{owner_id_}));
}

TEST_F(AdminPanel, WithoutACallerOrACompanyTheLoadIsRejected) {
  // Registering leaves the new account signed in, but not yet linked to the school it asked to
  // join.
  register_member("waiting@oak.example", company_, owner_id_);
  EXPECT_EQ(rejection("admin_load_panel_cmd"), "No company linked to this account");
  answer("auth_logout");
  EXPECT_EQ(rejection("admin_load_panel_cmd"), "Not signed in");
}

TEST_F(AdminPanel, ModulesAreStoredAsGivenInTheUsersDocumentAndTheAccount) {
  sign_in_as_member();
  // Accounts are stored in order of registration: the owner at 0, the member at 1.
  const std::string member_id = text_of(offline_users()[1], "id");
  // Only the owner may grant modules, and the helper above left the member signed in.
  sign_in("head@oak.example", "pw-owner");
  json::array users = collection("users");
  for (auto& document : users) {
    // Gives the member some metadata beforehand, so the test can tell a merge from a replacement.
    if (document.at("id") == json::value(member_id)) document.as_object()["public_metadata"] = json::object{{"role", "clerk"}, {"dep", "Front office"}};
  }
  ASSERT_TRUE(store_collection(app_.db_dir(), "users", users));

  // The same input is accepted as an object with named members or as an array by position, and
  // both must have the same effect.
  for (std::string input : {R"({"userId":")" + member_id + R"(","allowedModules":["finance","assets","finance"]})",
                            R"([")" + member_id + R"(",["finance","assets","finance"]])"}) {
    EXPECT_EQ(to_compact_json(answer("admin_update_user_modules_cmd", R"({"input":)" + input + "}")),
              R"({"success":true,"data":null})");
    json::object document = users_document_of(member_id);
    // role and dep survive and allowedModules is added behind them. On the second pass the key
    // already exists and is set in place, so the text stays the same.
    EXPECT_EQ(to_compact_json(document.at("public_metadata")),
              R"({"role":"clerk","dep":"Front office","allowedModules":["finance","assets","finance"]})");
    // The list is kept under both metadata spellings, and a grant must update the two together.
    EXPECT_EQ(to_compact_json(document.at("publicMetadata").at("allowedModules")), R"(["finance","assets","finance"])");
    EXPECT_EQ(to_compact_json(offline_account(member_id).at("metadata").at("allowedModules")),
              R"(["finance","assets","finance"])");
  }
  answer("admin_update_user_modules_cmd", R"({"input":{"userId":")" + member_id + R"(","allowedModules":[]}})");
  // An empty list takes every module away and is stored as an empty list, not by removing the key.
  EXPECT_EQ(to_compact_json(offline_account(member_id).at("metadata").at("allowedModules")), "[]");
}

// The panel's grant and the members list's store the same keys: trimmed,
// the empty ones dropped, order and duplicates kept.
TEST_F(AdminPanel, BothGrantsCleanTheModuleKeysAlike) {
  sign_in_as_member();
  const std::string member_id = text_of(offline_users()[1], "id");
  sign_in("head@oak.example", "pw-owner");
  auto grant = [&](const char* command, const std::string& modules) {
    EXPECT_EQ(to_compact_json(answer(command, R"({"input":{"userId":")" + member_id + R"(","allowedModules":)" +
                                                  modules + "}}")),
              R"({"success":true,"data":null})")
        << command;
  };
  for (const char* command : {"admin_update_user_modules_cmd", "users_update_allowed_modules_cmd"}) {
    // Resets the list first. Otherwise the second command would find the expected keys already
    // stored by the first, and would pass even if it wrote nothing.
    grant(command, R"(["assets"])");
    // " fees " and "fees  " both trim to fees and are both kept; "" and "   " end up empty and are
    // dropped, which leaves fees, library, fees.
    grant(command, R"([" fees ","","library","fees  ","   "])");
    const json::object document = users_document_of(member_id);
    for (const char* metadata : {"public_metadata", "publicMetadata"}) {
      EXPECT_EQ(to_compact_json(document.at(metadata).at("allowedModules")), R"(["fees","library","fees"])")
          << command << " " << metadata;
    }
    EXPECT_EQ(to_compact_json(offline_account(member_id).at("metadata").at("allowedModules")),
              R"(["fees","library","fees"])")
        << command;
  }
}

TEST_F(AdminPanel, ModuleUpdatesThatFailRejectTheCall) {
  // One user belongs to another school. The other is in this school, but its id is a number and
  // only its clerkId is a text.
  put_collection("users", R"([{"id":"far","orgId":"other-school"},{"id":7,"clerkId":"seven","orgId":")" + company_ + R"("}])");
  const std::string before = to_compact_json(collection("users"));
  EXPECT_EQ(rejection("admin_update_user_modules_cmd", R"({"input":{"userId":"far","allowedModules":["fees"]}})"),
            "Cannot update modules for user in another organization");
  // A matching clerkId isn't enough here: a document whose id is the number 7 isn't found as
  // "seven".
  EXPECT_EQ(rejection("admin_update_user_modules_cmd", R"({"input":{"userId":"seven","allowedModules":["fees"]}})"),
            "User not found");
  EXPECT_EQ(to_compact_json(collection("users")), before);
  sign_in_as_member();
  // The target is still the other school's user, yet the answer is about the caller: ownership is
  // checked before the target.
  EXPECT_EQ(rejection("admin_update_user_modules_cmd", R"({"input":{"userId":"far","allowedModules":[]}})"),
            "Only the organisation owner can perform this action");
}

TEST_F(AdminPanel, OrganisationUpdatesStoreTheSettingsSectionsThatAreObjects) {
  // Of the patch, only sections that are objects are stored: the text "loud" is dropped without
  // failing the call, and the attempt to set ownerId is ignored.
  json::value org = data("admin_update_org_cmd", R"({"companyId":")" + company_ + R"(","patch":{
      "orgSettings":{"timezone":"UTC"},"notificationSettings":"loud","themeSettings":{"darkMode":true},"ownerId":"me"}})");
  EXPECT_EQ(to_compact_json(org.at("orgSettings")), R"({"timezone":"UTC"})");
  EXPECT_EQ(to_compact_json(org.at("themeSettings")), R"({"darkMode":true})");
  // The rejected section is left out entirely and not stored as null.
  EXPECT_FALSE(org.as_object().contains("notificationSettings"));
  EXPECT_EQ(org.at("ownerId"), json::value(owner_id_));
  EXPECT_EQ(rejection("admin_update_org_cmd", R"({"companyId":"other-school","patch":{"name":"Mine"}})"),
            "Cannot update another organisation");
}

}  // namespace
}  // namespace oak::testing
