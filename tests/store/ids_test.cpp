// Ids, time texts, membership and lookups by id.
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"

#include <gtest/gtest.h>

#include "json/json_members.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak {
namespace {

json::array docs(std::string_view text) { return parse_json(text).value().as_array(); }

TEST(Ids, NewIdsAreTwentyFourLowerCaseHexDigits) {
  const std::string first = new_random_id();
  EXPECT_EQ(first.size(), 24u);
  // The search gives npos when no character falls outside the set, so an upper case A to F would
  // fail here as well as a dash.
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(first, new_random_id());
}

TEST(Ids, MillisToIsoString) {
  const struct {
    std::int64_t millis;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1999, "1970-01-01T00:00:01.000Z"},
      {951782400000, "2000-02-29T00:00:00.000Z"},
      {1797249600123, "2026-12-14T12:00:00.000Z"},
      {253402300799999, "9999-12-31T23:59:59.000Z"},
      {253402300800000, "10000-01-01T00:00:00.000Z"},
      {-1, "1970-01-01T00:00:00.000Z"},
      {-1000, "1969-12-31T23:59:59.000Z"},
      {-1500, "1969-12-31T23:59:59.000Z"},
      {-62167219200000, "0000-01-01T00:00:00.000Z"},
      {-62198755200000, "-001-01-01T00:00:00.000Z"},
  };
  // The milliseconds are dropped and the division goes towards zero, not down: -1500 becomes -1
  // second and reads 23:59:59, where rounding down would give 23:59:58, and -1 still reads as the
  // epoch itself.
  for (const auto& c : cases) EXPECT_EQ(millis_to_iso_string(c.millis), c.text) << c.millis;
  EXPECT_EQ(today_date_text().size(), 10u);
  // The date, the T and the time to the second take 19 characters, so the rest is the fixed
  // fraction and zone.
  EXPECT_EQ(now_iso_string().substr(19), ".000Z");
}

TEST(Ids, AnIdReadsAsTextOrTheOidForm) {
  const struct {
    const char* json;
    std::optional<std::string> id;
  } cases[] = {
      {R"("abc")", "abc"}, {R"("")", ""},          {R"({"$oid":"abc"})", "abc"}, {R"({"$oid":5})", std::nullopt},
      {"5", std::nullopt}, {"null", std::nullopt}, {"{}", std::nullopt},         {"[\"abc\"]", std::nullopt},
  };
  // An empty text is still an id, unlike nullopt, which stands for a value of neither form.
  for (const auto& c : cases) EXPECT_EQ(id_value(parse_json(c.json).value()), c.id) << c.json;
}

TEST(Ids, BelongsToOrgByOrgIdElsePlainCompanyId) {
  auto doc = [](const char* text) { return parse_json(text).value(); };
  EXPECT_TRUE(belongs_to_org(doc(R"({"orgId":"A","companyId":"B"})"), "A"));
  // A companyId counts only without an orgId: one record, one school.
  EXPECT_FALSE(belongs_to_org(doc(R"({"orgId":"A","companyId":"B"})"), "B"));
  // An orgId of the wrong type still shuts out companyId, while the null below counts as no orgId
  // at all.
  EXPECT_FALSE(belongs_to_org(doc(R"({"orgId":5,"companyId":"B"})"), "B"));
  EXPECT_TRUE(belongs_to_org(doc(R"({"orgId":null,"companyId":"B"})"), "B"));
  EXPECT_TRUE(belongs_to_org(doc(R"({"companyId":"B"})"), "B"));
  EXPECT_TRUE(belongs_to_org(doc(R"({"orgId":{"$oid":"A"}})"), "A"));
  // The $oid form is read for orgId but not for companyId, which has to be plain text.
  EXPECT_FALSE(belongs_to_org(doc(R"({"companyId":{"$oid":"A"}})"), "A"));
  EXPECT_FALSE(belongs_to_org(doc(R"({"orgId":"a"})"), "A"));
  EXPECT_FALSE(belongs_to_org(doc(R"("A")"), "A"));
}

TEST(Ids, LookupsFindTheFirstAndRemovalTakesEveryMatch) {
  json::array list =
      docs(R"([{"_id":5},"abc",{"_id":{"$oid":"abc"},"n":1},{"_id":"abc","n":2},{"n":3},{"_id":"ABC"}])");
  ASSERT_NE(find_by_id(list, "abc"), nullptr);
  EXPECT_EQ(find_by_id(list, "abc")->as_object().at("n"), 1);
  // Position 2, because the bare text "abc" at position 1 is an element without an _id and does
  // not match.
  EXPECT_EQ(position_by_id(list, "abc"), 2u);
  EXPECT_EQ(position_by_id(list, "nope"), std::nullopt);
  EXPECT_EQ(find_document_with_id(list, "abc")->as_object().at("n"), 1);
  // Both forms of the id match, so two go, and the rest keep their order.
  EXPECT_EQ(remove_document_by_id(list, "abc"), 2u);
  EXPECT_EQ(to_compact_json(list), R"([{"_id":5},"abc",{"n":3},{"_id":"ABC"}])");
}

}  // namespace
}  // namespace oak
