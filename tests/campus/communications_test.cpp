// Communication records: the checks of create and update and when `sentAt`
// is stamped.
#include "campus/campus_fixture.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Sends JSON requests to the communication commands and compares the replies and the stored
// collection with literal expectations. The tests follow a record from create, where unknown
// values fall back to defaults, through patches, where they are refused, to the list, the figures
// and the delete. Records come either from the create command or, where exact dates and a foreign
// school are needed, straight from `put_collection`. `patch` hands back the whole reply, so a test
// can compare a refusal's text or take the record out of `data`.
class Communications : public CampusTest {
 protected:
  // The input is spliced in as raw JSON, so it must be a complete value, braces included. The
  // reply keeps its `success` and `error` members, which the refusal checks compare as one string.
  json::value patch(const std::string& id, const std::string& input) {
    return answer("communications_update_cmd", R"({"recordId":")" + id + R"(","input":)" + input + "}");
  }
};

TEST_F(Communications, CreateChecksTitleAndKindAndDefaultsTheRest) {
  // The first input is a bare number instead of an object. The blank title has a valid kind, so
  // the title alone causes its refusal, and "SMS" shows that kinds are matched with their case.
  const std::pair<std::string, std::string> cases[] = {
      {R"(1)", "Invalid communication payload"},
      {R"({"title":"  ","kind":"sms"})", "title is required"},
      {R"({"title":"Hi","kind":"SMS"})", "kind must be announcement, sms, email, whatsapp, or template"},
      {R"({"title":"Hi"})", "kind must be announcement, sms, email, whatsapp, or template"},
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("communications_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // The padded title must come back trimmed. The unknown status and audience fall back to "draft"
  // and "all", and the null body leaves no member.
  json::value created = data("communications_create_cmd", R"({"input":{"title":" Term dates ","kind":"sms",)"
                                                           R"("status":"sending","audience":"teachers","recipientCount":"25","body":null}})");
  // The vectors are compared in order, so this fixes the order of the members as well as their
  // presence.
  EXPECT_EQ(keys_in(created), (std::vector<std::string>{"_id", "orgId", "title", "kind", "status", "audience",
                                                        "recordedBy", "createdAt", "updatedAt", "recipientCount"}));
  EXPECT_EQ(text_of(created, "title"), "Term dates");
  EXPECT_EQ(text_of(created, "status"), "draft");
  EXPECT_EQ(text_of(created, "audience"), "all");
  // An update refuses a status it does not know, where create replaces it with the default.
  EXPECT_EQ(to_compact_json(patch(text_of(created, "_id"), R"({"status":"gone"})")),
            R"({"success":false,"error":"Invalid status"})");
  EXPECT_EQ(to_compact_json(patch(text_of(created, "_id"), R"({"kind":"fax"})")),
            R"({"success":false,"error":"Invalid kind"})");
  // Neither refused patch may have reached the stored record.
  EXPECT_EQ(text_of(collection("school_communications")[0], "status"), "draft");
}

// A published record without a `sentAt` is stamped, whether the status comes at create or in a
// later patch. A `sentAt` the caller gives is kept as it is, even a null or a text that is no
// date.
TEST_F(Communications, DeliveredRecordsCarryTheirSentTime) {
  // status given at create; patch; whether `sentAt` is then a stamped time
  const struct {
    // A fragment of members without braces, spliced after the title and kind.
    std::string created;
    // A whole JSON object for the update, or empty when the create's own answer is to be judged.
    std::string patch;
    std::string sent_at;  // "now" for a fresh stamp, "-" for no member
  } cases[] = {
      {R"("status":"published")", "", "now"},
      {R"("status":"sent","sentAt":"2024-01-01T00:00:00Z")", "", "2024-01-01T00:00:00Z"},
      {R"("status":"draft")", "", "-"},
      {R"("status":"draft")", R"({"status":"published"})", "now"},
      {R"("status":"draft")", R"({"status":"sent","sentAt":null})", "null"},
      {R"("status":"draft")", R"({"status":"sent","sentAt":"given"})", "given"},
      {R"("status":"draft")", R"({"status":"archived"})", "-"},
  };
  for (const auto& c : cases) {
    json::value record = data("communications_create_cmd", R"({"input":{"title":"T","kind":"announcement",)" + c.created + "}}");
    // The patched record replaces the created one, so the checks below read whichever answer came
    // last.
    if (!c.patch.empty()) record = patch(text_of(record, "_id"), c.patch).at("data");
    const json::object& object = record.as_object();
    // Absence is tested first because the other branches read the member and need it to exist.
    if (c.sent_at == "-") {
      EXPECT_FALSE(object.contains("sentAt")) << c.created << c.patch;
    } else if (c.sent_at == "null") {
      EXPECT_TRUE(object.at("sentAt").is_null()) << c.created << c.patch;
    } else if (c.sent_at == "now") {
      // The first ten characters are the date; the time of day in a fresh stamp cannot be known
      // beforehand.
      EXPECT_EQ(text_of(record, "sentAt").substr(0, 10), today_date_text()) << c.created << c.patch;
    } else {
      EXPECT_EQ(text_of(record, "sentAt"), c.sent_at) << c.created << c.patch;
    }
  }
}

TEST_F(Communications, ListAndFiguresByKindAndStatus) {
  // Record 3 has a number as its kind and no `updatedAt`, and record 4 belongs to another school.
  put_collection("school_communications",
                 R"([{"_id":"1","orgId":")" + company_ + R"(","kind":"sms","status":"sent","updatedAt":"2024-01-01"},)"
                 R"({"_id":"2","orgId":")" + company_ + R"(","kind":"announcement","status":"published","updatedAt":"2024-02-01"},)"
                 R"({"_id":"3","orgId":")" + company_ + R"(","kind":7,"status":"draft"},)"
                 R"({"_id":"4","orgId":"elsewhere","kind":"sms","status":"sent"}])");
  std::vector<std::string> listed;
  const json::value records = data("communications_get_cmd", R"({"filters":{"status":"all"}})");
  for (const auto& record : records.as_array()) {
    listed.push_back(text_of(record, "_id"));
  }
  // The latest `updatedAt` comes first and the record without one last. A status of "all" leaves
  // nothing out.
  EXPECT_EQ(listed, (std::vector<std::string>{"2", "1", "3"}));
  // Kind "sms" leaves record 1. The null status filters nothing, and neither does the audience
  // "x", which no record carries.
  EXPECT_EQ(data("communications_get_cmd", R"({"filters":{"kind":"sms","audience":"x","status":null}})").as_array().size(),
            1u);
  // The kinds add up to 2 against a total of 3, because record 3's numeric kind belongs to none of
  // them. `published` is 2 since it counts the "sent" record together with the "published" one.
  EXPECT_EQ(to_compact_json(data("communications_get_stats_cmd")),
            R"({"total":3,"announcement":1,"sms":1,"email":0,"whatsapp":0,"template":0,"published":2})");
  EXPECT_EQ(to_compact_json(answer("communications_delete_cmd", R"({"recordId":"1"})")), R"({"success":true,"data":null})");
}

}  // namespace
}  // namespace oak::testing
