// Users documents of every shape turned into the members the payroll and HR
// pages list, and the signed-in user standing in for a school without any.
#include "payroll/payroll_fixture.hpp"
#include "payroll/hr_members.hpp"

namespace oak::testing {
namespace {

std::string member_json(std::string_view user) { return to_compact_json(json::value_from(user_to_hr_member(*parse_json(user)))); }

TEST(HrMembers, ReadsEachShapeOfUsersDocument) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"id":"u1","email":"ann.mail","metadata":{"firstName":"Ann","lastName":"Lee","role":"manager","dep":"Maths"}})",
       R"({"id":"u1","email":"ann.mail","name":"Ann Lee","role":"manager","department":"Maths"})"},
      {R"({"clerkId":"c9","email_address":"bo.mail","public_metadata":{"first_name":"Bo"}})",
       R"({"id":"c9","email":"bo.mail","name":"Bo"})"},
      // A present key that holds no text does not send the search on.
      {R"({"id":42,"clerkId":"c9","_id":{"$oid":"o1"}})", R"({"id":"o1","email":"","name":"o1"})"},
      // The document's own names when the metadata holds none (the owner's).
      {R"({"firstName":"Ann","lastName":"Lee","email":"ann.mail","id":"u1"})",
       R"({"id":"u1","email":"ann.mail","name":"Ann Lee"})"},
      {R"({"firstName":null,"lastName":null,"email":"ann.mail","id":"u1","metadata":{"fullName":"Ann Lee"}})",
       R"({"id":"u1","email":"ann.mail","name":"Ann Lee"})"},
      {R"({"role":"admin","metadata":{"role":"user"}})", R"({"id":"","email":"","name":"","role":"admin"})"},
      {R"({"role":null,"metadata":{"role":"user"}})", R"({"id":"","email":"","name":""})"},
      {R"({"id":"u2","metadata":"text","public_metadata":{"firstName":"Hidden"}})",
       R"({"id":"u2","email":"","name":"u2"})"},
      {R"({"id":"u3","metadata":{"dep":"","department":"Science"}})",
       R"({"id":"u3","email":"","name":"u3","department":""})"},
      {R"({"id":"u4","email":"e.mail","metadata":{"firstName":" ","lastName":""}})",
       R"({"id":"u4","email":"e.mail","name":"e.mail"})"},
      {R"([1])", R"({"id":"","email":"","name":""})"},
  };
  for (const auto& [user, member] : cases) EXPECT_EQ(member_json(user), member) << user;
}

class HrMemberList : public PayrollTest {};

TEST_F(HrMemberList, ListsTheSchoolsUsersOrTheSignedInUserAlone) {
  // Registration leaves a users document for the owner; without any, the
  // owner alone stands in.
  put_collection("users", R"([{"id":"far","orgId":"elsewhere","email":"far.mail"}])");
  json::value alone = data("payroll_get_org_members_for_hr_cmd");
  ASSERT_EQ(alone.as_array().size(), 1u);
  EXPECT_EQ(text_of(alone.as_array()[0], "id"), owner_id_);
  EXPECT_EQ(text_of(alone.as_array()[0], "email"), "head@oak.example");

  put_collection("users", R"([{"id":"u1","orgId":")" + company_ + R"(","metadata":{"firstName":"Ada"}},)"
                          R"({"id":"far","orgId":"elsewhere"},{"id":"u2","orgId":")" + company_ + R"("}])");
  EXPECT_EQ(to_compact_json(data("payroll_get_org_members_for_hr_cmd")),
            R"([{"id":"u1","email":"","name":"Ada"},{"id":"u2","email":"","name":"u2"}])");
}

}  // namespace
}  // namespace oak::testing
