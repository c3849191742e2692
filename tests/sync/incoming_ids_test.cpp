// Which ids are read in lower case, which school ids are refused, and which
// members of an incoming record are rewritten.
#include <gtest/gtest.h>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/incoming_ids.hpp"

namespace oak {
namespace {

// Checks three pure functions on literal input, with no store or server: one gives the spelling
// under which an id is read, one accepts or refuses a school id, and one rewrites a parsed record
// in place.
TEST(IncomingIds, OnlyAnObjectIdSpellingIsReadInLowerCase) {
  const struct {
    std::string_view id;
    std::string_view read_as;
  } cases[] = {
      {"65A1B2C3D4E5F60718293A4B", "65a1b2c3d4e5f60718293a4b"},
      {"65a1b2c3d4e5f60718293a4b", "65a1b2c3d4e5f60718293a4b"},
      {"65A1B2C3D4E5F60718293A4", "65A1B2C3D4E5F60718293A4"},      // 23 digits
      {"65A1B2C3D4E5F60718293A4BC", "65A1B2C3D4E5F60718293A4BC"},  // 25 digits
      {"65A1B2C3D4E5F60718293A4G", "65A1B2C3D4E5F60718293A4G"},    // not hexadecimal
      {"Student-A", "Student-A"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonical_id_text(c.id), c.read_as) << c.id;
}

TEST(IncomingIds, ASchoolIdWithABlankOrAControlCharacterIsRefused) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL in "a\0", which a plain literal would lose by ending at "a". The
  // no-break space is joined to its "a" because \xA0a would read as one hex escape.
  for (const std::string& id : {""s, " a"s, "a "s, "a b"s, "a\tb"s, "a\0"s, "a\x7f"s, "\xC2\xA0"s + "a"}) {
    EXPECT_FALSE(usable_school_id(id)) << to_compact_json(json::value(id));
  }
  EXPECT_TRUE(usable_school_id("65a1b2c3d4e5f60718293a4b"));
  // Bytes above 0x7F alone are no ground for refusal.
  EXPECT_TRUE(usable_school_id("école"));
}

TEST(IncomingIds, TheIdMembersOfARecordAreRewrittenInTheirForm) {
  auto record = parse_json(R"({"_id":{"$oid":"65A1B2C3D4E5F60718293A4B"},"orgId":"75A1B2C3D4E5F60718293A4C",)"
                           R"("companyId":"Oak","studentId":"85A1B2C3D4E5F60718293A4D"})");
  ASSERT_TRUE(record);
  json::value value(*record, json::storage_ptr());
  canonicalise_record_ids(value);
  // studentId keeps its capitals though it has 24 hexadecimal digits: the member's name decides,
  // not only its value.
  EXPECT_EQ(to_compact_json(value),
            R"({"_id":{"$oid":"65a1b2c3d4e5f60718293a4b"},"orgId":"75a1b2c3d4e5f60718293a4c",)"
            R"("companyId":"Oak","studentId":"85A1B2C3D4E5F60718293A4D"})");
}

}  // namespace
}  // namespace oak
