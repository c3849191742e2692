// Record arguments through the command table: an array is read by position,
// an object by its keys in the order given, with the reader's exact texts.
#include "auth/identity_fixture.hpp"

namespace oak {
namespace {

class RecordArguments : public testing::IdentityTest {};

// The rows hold three kinds of mistake. A list that is too short names the struct and its full
// element count, one that is too long says only that fewer were expected, and a wrong type names
// the value found. No one signs in here, so the argument text comes out ahead of any refusal for a
// missing session.
TEST_F(RecordArguments, MalformedRecordsAreRejectedWithTheReadersText) {
  const struct {
    const char* command;
    const char* args;
    const char* reason;  // after "invalid args `key` for command `name`: "
  } cases[] = {
      {"school_get_students_cmd", R"({"filters":["o"]})",
       "invalid length 1, expected struct SchoolStudentsFilters with 2 elements"},
      {"school_get_classes_cmd", R"({"filters":["o","primary","x"]})", "invalid length 3, expected fewer elements in array"},
      {"school_build_fee_snapshot_cmd", R"({"input":["o"]})",
       "invalid length 1, expected struct BuildSchoolFeeSnapshotInput with 4 elements"},
      {"school_build_fee_snapshot_cmd", R"({"input":["o","s",1,null,5]})",
       "invalid length 5, expected fewer elements in array"},
      {"school_build_fee_snapshot_cmd", R"({"input":["o","s",null]})", "invalid type: null, expected f64"},
      {"users_update_allowed_modules_cmd", R"({"input":["u"]})",
       "invalid length 1, expected struct UpdateUserAllowedModulesInput with 2 elements"},
      {"users_update_allowed_modules_cmd", R"({"input":["u",[1]]})", "invalid type: integer `1`, expected a string"},
      // Keys are read in the order given: the bad value comes before the missing field.
      {"join_requests_create_cmd", R"({"input":{"userName":1,"orgId":"o"}})",
       "invalid type: integer `1`, expected a string"},
      {"join_requests_create_cmd", R"({"input":["o","e"]})",
       "invalid length 2, expected struct CreateJoinRequestInput with 3 elements"},
      {"user_profile_update_current_cmd", R"({"input":["a","b",null,null]})",
       "invalid length 4, expected struct UserProfileInput with 5 elements"},
      {"audit_get_audit_logs_by_resource_cmd", R"({"input":["o"]})",
       "invalid length 1, expected struct AuditResourceFilterInput with 3 elements"},
  };
  for (const auto& c : cases) {
    // The args text opens with a brace and a quote, so the key starts at index 2 and runs to the
    // next quote. For {"filters":["o"]} that quote is at index 9, which gives 9 - 2 = 7
    // characters, "filters". This works only while the faulty argument is the first key of its
    // row.
    const std::string key = std::string(c.args).substr(2, std::string(c.args).find('"', 2) - 2);
    EXPECT_EQ(rejection(c.command, c.args),
              "invalid args `" + key + "` for command `" + c.command + "`: " + c.reason);
  }
}

// Ana is created without a status and Ben as graduated, so a list of one shows both that the
// second position is read as the status and that a new student counts as active.
TEST_F(RecordArguments, ArraysReadByPositionReachTheBody) {
  const json::object owner = register_owner("owner@array.example", "Array School");
  ASSERT_TRUE(answer("school_create_student_cmd", R"({"input":{"firstName":"Ana","lastName":"Moyo"}})")
                  .at("success")
                  .as_bool());
  ASSERT_TRUE(answer("school_create_student_cmd",
                     R"({"input":{"firstName":"Ben","lastName":"Dube","status":"graduated"}})")
                  .at("success")
                  .as_bool());
  json::value active = answer("school_get_students_cmd", R"({"filters":[null,"active"]})");
  // A fatal check, because the next lines index the first element.
  ASSERT_EQ(active.at("data").as_array().size(), 1u);
  EXPECT_EQ(active.at("data").at(0).at("firstName").as_string(), "Ana");

  const std::string id(active.at("data").at(0).at("_id").as_string());
  // Two of the four elements are enough here, although one is refused above. An object in reply
  // shows that the second position was read as the student id, since an unknown student is
  // answered with null.
  json::value snapshot = answer("school_build_fee_snapshot_cmd", R"({"input":["ignored",")" + id + R"("]})");
  EXPECT_TRUE(snapshot.is_object()) << to_compact_json(snapshot);
}

}  // namespace
}  // namespace oak
