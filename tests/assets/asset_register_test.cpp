// The asset register through the command table: key orders, the keys a patch
// never takes, the lists and the 500 limit, assignment, and that only members
// with the module reach another school's nothing; an unreadable register is
// a failure, never an empty one.
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

// Runs the asset commands against a prepared store and compares their answers with whole texts,
// key orders and the collection left behind. A payload goes in as JSON text and is spliced into
// the command's argument object. Creation hands back only the data part, while an update hands
// back the whole envelope, so one helper serves both accepted and refused patches. The school is
// the one in company_, whatever orgId a payload or argument carries.
class AssetRegister : public EnvelopeTest {
 protected:
  json::value create(std::string_view data_json) {
    return data("assets_create_asset_cmd", std::string(R"({"data":)") + std::string(data_json) + "}");
  }
  json::value update(const std::string& id, std::string_view patch) {
    return answer("assets_update_asset_cmd", R"({"assetId":")" + id + R"(","data":)" + std::string(patch) + "}");
  }
  void seed_other_school() {
    put_collection("assets", R"([{"_id":"theirs","orgId":"other-school","tag":"T1","status":"available","assignedToUserId":"u1"}])");
  }
};

// The expected order has tag, the payload's last key, in the slot that _id left. orgId and
// createdAt keep their slots and the new _id goes to the end.
TEST_F(AssetRegister, ACreateKeepsThePayloadOrderAndStampsBehindIt) {
  json::value created = create(R"({"_id":"mine","name":"Laptop","orgId":"other-school","createdAt":"2025-01-01T00:00:00.000Z","tag":"L1"})");
  EXPECT_EQ(keys_of(created), (std::vector<std::string>{"tag", "name", "orgId", "createdAt", "_id"}));
  EXPECT_EQ(created.at("orgId"), json::value(company_));
  EXPECT_EQ(created.at("createdAt"), "2025-01-01T00:00:00.000Z");
  // "mine" has 4 characters, so a length of 24 shows that the caller's _id was replaced.
  EXPECT_EQ(created.at("_id").as_string().size(), 24u);
  // With nothing supplied, createdAt is added after _id; above, a supplied one kept both its slot
  // and its value.
  EXPECT_EQ(keys_of(create("{}")), (std::vector<std::string>{"orgId", "_id", "createdAt"}));
  // Each payload is valid JSON but not an object, which is what the refusal turns on.
  for (const char* payload : {"null", "[]", R"("x")"}) {
    EXPECT_EQ(error("assets_create_asset_cmd", std::string(R"({"data":)") + payload + "}"), "Invalid asset payload");
  }
}

TEST_F(AssetRegister, APatchChangesWhatItNamesButNeverTheIdOrSchool) {
  const std::string id = text_of(create(R"({"name":"Microscope","status":"available"})"), "_id");
  // _id and orgId in the patch are dropped without an error, yet createdAt is taken as given, even
  // as "2020".
  json::value updated = update(id, R"({"_id":"x","orgId":"y","status":"retired","createdAt":"2020"})").at("data");
  // Comparing the whole text also fixes the key order: changed keys stay in place and version
  // joins at the end, starting at 1 with the first update.
  EXPECT_EQ(to_compact_json(updated), R"({"name":"Microscope","status":"retired","orgId":")" + company_ +
                                          R"(","_id":")" + id + R"(","createdAt":"2020","version":1})");
  EXPECT_EQ(to_compact_json(update(id, "[]")), R"({"success":false,"error":"Invalid asset patch"})");
  // An empty userId is stored as empty text, and assigning leaves the status alone.
  json::value assigned = data("assets_assign_asset_to_user_cmd", R"({"assetId":")" + id + R"(","userId":""})");
  EXPECT_EQ(assigned.at("assignedToUserId"), "");
  EXPECT_EQ(assigned.at("status"), "retired");
  EXPECT_EQ(data("assets_delete_asset_cmd", R"({"assetId":")" + id + R"("})"), true);
  EXPECT_EQ(error("assets_delete_asset_cmd", R"({"assetId":")" + id + R"("})"), "Asset not found");
}

TEST_F(AssetRegister, AnotherSchoolsAssetIsNotFoundAndStaysAsItWas) {
  seed_other_school();
  const std::string before = to_compact_json(collection("assets"));
  EXPECT_EQ(data("assets_get_asset_cmd", R"({"assetId":"theirs"})"), nullptr);
  // The patch is malformed as well, so this answer shows that the asset is looked up before the
  // patch is checked.
  EXPECT_EQ(to_compact_json(update("theirs", "[]")), R"({"success":false,"error":"Asset not found"})");
  EXPECT_EQ(error("assets_assign_asset_to_user_cmd", R"({"assetId":"theirs","userId":"me"})"), "Asset not found");
  EXPECT_EQ(error("assets_delete_asset_cmd", R"({"assetId":"theirs"})"), "Asset not found");
  // Naming the other school in orgId does not widen the search.
  EXPECT_EQ(data("assets_get_asset_by_tag_cmd", R"({"tag":"T1","orgId":"other-school"})"), nullptr);
  EXPECT_EQ(data("assets_get_assets_by_org_cmd", R"({"orgId":"other-school"})").as_array().size(), 0u);
  EXPECT_EQ(data("assets_get_assets_by_user_cmd", R"({"userId":"u1"})").as_array().size(), 0u);
  EXPECT_EQ(to_compact_json(collection("assets")), before);
}

TEST_F(AssetRegister, ListsKeepTheStoredOrderAndMatchExactly) {
  const std::string org = company_;
  // The rows differ in form: the user is an $oid object, plain text or a number, and c has a
  // leading space in its tag and a capital in its status.
  put_collection("assets", R"([
    {"_id":"a","orgId":")" + org + R"(","tag":"T1","status":"available","assignedToUserId":{"$oid":"u1"}},
    {"_id":"b","orgId":")" + org + R"(","tag":"T1","status":"all","assignedToUserId":"u1"},
    {"_id":"c","orgId":")" + org + R"(","tag":" T1","status":"Available","assignedToUserId":7}])");
  // No row has orgId "x", yet rows come back, because the caller's school decides. "all" is an
  // ordinary status that finds only b, and a limit of 0 gives an empty list, not an unlimited one.
  const struct {
    const char* command;
    const char* args;
    std::vector<std::string> ids;
  } cases[] = {
      {"assets_get_assets_by_status_cmd", R"({"orgId":"x","status":"available"})", {"a"}},
      {"assets_get_assets_by_status_cmd", R"({"orgId":"x","status":"all"})", {"b"}},
      {"assets_get_assets_by_user_cmd", R"({"userId":"u1"})", {"a", "b"}},
      {"assets_get_assets_for_current_org_cmd", R"({"limit":2})", {"a", "b"}},
      {"assets_get_assets_for_current_org_cmd", R"({"limit":0})", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts_of(data(c.command, c.args)), c.ids) << c.command << " " << c.args;
  // a and b share the tag T1, and the first one stored wins.
  EXPECT_EQ(data("assets_get_asset_by_tag_cmd", R"({"tag":"T1","orgId":"x"})").at("_id"), "a");
  EXPECT_EQ(data("assets_get_asset_by_tag_cmd", R"({"tag":"t1","orgId":"x"})"), nullptr);
}

TEST_F(AssetRegister, WithoutALimitTheFirstFiveHundredAreListed) {
  json::array documents;
  // 501 is one past the limit: ids run from "0" to "500", so index 499 must hold "499" and "500"
  // is cut off.
  for (int i = 0; i < 501; ++i) documents.emplace_back(json::object{{"_id", std::to_string(i)}, {"orgId", company_}});
  ASSERT_TRUE(store_collection(app_.db_dir(), "assets", documents));
  json::value listed = data("assets_get_assets_for_current_org_cmd");
  ASSERT_EQ(listed.as_array().size(), 500u);
  EXPECT_EQ(listed.at(499).at("_id"), "499");
}

TEST_F(AssetRegister, AnUnreadableRegisterFailsEveryReadWithTheStoresText) {
  damage("assets");
  // The expected text comes from loading the damaged file directly, so the test follows the
  // store's own wording.
  const auto stored = load_collection(app_.db_dir(), "assets");
  ASSERT_FALSE(stored);
  const std::pair<const char*, const char*> reads[] = {
      {"assets_get_asset_cmd", R"({"assetId":"a"})"},
      {"assets_get_assets_for_current_org_cmd", "{}"},
      {"assets_get_assets_by_org_cmd", R"({"orgId":"x"})"},
      {"assets_get_assets_by_status_cmd", R"({"orgId":"x","status":"available"})"},
      {"assets_get_assets_by_user_cmd", R"({"userId":"u1"})"},
      {"assets_get_asset_by_tag_cmd", R"({"tag":"T1","orgId":"x"})"},
  };
  for (const auto& [command, args] : reads) EXPECT_EQ(error(command, args), stored.error()) << command;
}

TEST_F(AssetRegister, OnlyMembersWithTheModuleReachTheRegister) {
  sign_in_as_member();
  // No asset "x" exists, so the denial shows that access is checked before the lookup.
  EXPECT_EQ(error("assets_delete_asset_cmd", R"({"assetId":"x"})"), "Access denied: you are not assigned the assets module");
  // Index 1 relies on the member being the second account in the file.
  const std::string member_id = text_of(offline_users()[1], "id");
  sign_in("head@oak.example", "pw-owner");
  answer("admin_update_user_modules_cmd", R"({"input":{"userId":")" + member_id + R"(","allowedModules":["assets"]}})");
  sign_in("clerk@oak.example", "pw-member");
  EXPECT_EQ(data("assets_get_assets_for_current_org_cmd").as_array().size(), 0u);
}

}  // namespace
}  // namespace oak::testing
