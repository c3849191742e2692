// The student fields copied onto fee records.
#include "school/fees/fee_student.hpp"

#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

// Looks students up in one seeded file and compares the copied fields as compact JSON text, so key
// order counts too.
class FeeStudent : public testing::SchoolStoreTest {};

TEST_F(FeeStudent, CopiesNamesNumberAndClassKeysWhenPresent) {
  seed("school_students", R"([
    {"_id":"s1","orgId":"org1","firstName":"Ada","lastName":"Moyo","studentNumber":"P-1","classId":null,"className":"1A"},
    {"_id":{"$oid":"s2"},"orgId":"org1","firstName":7},
    {"_id":"s3","orgId":"org2","firstName":"Elsewhere"}])");
  auto full = lookup_fee_student(app_, "org1", "s1");
  ASSERT_TRUE(full);
  // A null classId counts as present and is copied as null.
  EXPECT_EQ(to_compact_json(json::value(*full)),
            R"({"studentFirstName":"Ada","studentLastName":"Moyo","studentNumber":"P-1","classId":null,"className":"1A"})");
  // The $oid id is found by its plain text; the numeric first name and the absent texts become "",
  // while absent class keys are left out.
  auto sparse = lookup_fee_student(app_, "org1", "s2");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(to_compact_json(json::value(*sparse)), R"({"studentFirstName":"","studentLastName":"","studentNumber":""})");
  EXPECT_FALSE(lookup_fee_student(app_, "org1", "s3"));  // another school's student
  EXPECT_FALSE(lookup_fee_student(app_, "org1", "missing"));
  // Damaged last: s1 was found above, so only the unreadable file can fail this lookup.
  damage("school_students");
  EXPECT_FALSE(lookup_fee_student(app_, "org1", "s1"));
}

}  // namespace
}  // namespace oak
