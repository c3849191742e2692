// User requests through the command table: the key order of a create, the
// completion stamp, the lists and their limit, another school's requests, and
// an unreadable file answered as a failure.
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

// Sends user request commands with JSON arguments and checks the answers, from single creates,
// updates and deletes to the sorted lists. create() unwraps the data of a successful answer, while
// update() hands back the whole envelope, so that refusals can be compared as text. Tests that
// need another school's rows, a set order or many rows write the collection directly before
// calling. The signed-in user's company_ decides which rows are reached, whatever orgId the
// arguments name.
class UserRequests : public EnvelopeTest {
 protected:
  json::value create(std::string_view data_json) {
    return data("user_requests_create_user_request_cmd", std::string(R"({"data":)") + std::string(data_json) + "}");
  }
  json::value update(const std::string& id, std::string_view patch) {
    return answer("user_requests_update_user_request_cmd",
                  R"({"requestId":")" + id + R"(","data":)" + std::string(patch) + "}");
  }
};

TEST_F(UserRequests, ACreateStampsOrgAndTimeAndDropsTheIdsBySwap) {
  json::value created = create(R"({"requestId":"r1","title":"Projector","orgId":"other-school","createdAt":"old"})");
  // Removing requestId by swap moves the last key, createdAt, into its slot, giving createdAt,
  // title, orgId. The stamps then overwrite the values in place, and _id is appended. In the
  // shorter create below only title is left, so orgId, createdAt and _id follow it in that order.
  EXPECT_EQ(keys_of(created), (std::vector<std::string>{"createdAt", "title", "orgId", "_id"}));
  EXPECT_EQ(created.at("orgId"), json::value(company_));
  EXPECT_NE(created.at("createdAt"), "old");
  EXPECT_EQ(keys_of(create(R"({"requestId":"r1","title":"x"})")), (std::vector<std::string>{"title", "orgId", "createdAt", "_id"}));
  // Anything but a JSON object is refused, an array included.
  for (const char* payload : {"null", "[]", R"("x")", "1", "false"}) {
    EXPECT_EQ(error("user_requests_create_user_request_cmd", std::string(R"({"data":)") + payload + "}"),
              "Invalid user request payload");
  }
}

TEST_F(UserRequests, MarkingCompletedStampsTheTimeUnlessThePatchGivesIt) {
  // The status is matched without regard to case but not trimmed, so "completed " with its
  // trailing space gets no stamp. A completedAt key in the patch prevents the stamp even when its
  // value is null.
  const struct {
    const char* patch;
    bool stamped;
  } cases[] = {{R"({"status":"COMPLETED"})", true},
               {R"({"status":"completed "})", false},
               {R"({"status":"done"})", false},
               {R"({"status":"completed","completedAt":null})", false}};
  for (const auto& c : cases) {
    put_collection("user_requests", "[]");
    const std::string fresh = text_of(create(R"({"status":"open"})"), "_id");
    json::value updated = update(fresh, c.patch).at("data");
    // A missing key gives a null pointer and a patched null is no string; both count as not
    // stamped.
    const json::value* at = updated.as_object().if_contains("completedAt");
    EXPECT_EQ(at != nullptr && at->is_string(), c.stamped) << c.patch;
  }
  const std::string kept = text_of(create(R"({"status":"open"})"), "_id");
  // The patch cannot move a request to another id or school, and the status is kept in the case it
  // was sent.
  json::value changed = update(kept, R"({"_id":"x","orgId":"y","createdAt":"z","status":"Completed"})").at("data");
  EXPECT_EQ(changed.at("_id"), json::value(kept));
  EXPECT_EQ(changed.at("orgId"), json::value(company_));
  EXPECT_EQ(changed.at("status"), "Completed");
}

TEST_F(UserRequests, AnotherSchoolsRequestIsNotFoundAndStaysAsItWas) {
  put_collection("user_requests", R"([{"_id":"theirs","orgId":"other-school","userId":"u1","createdAt":"2026-01-01"}])");
  // A read answers another school's request with null data, whereas update and delete answer with
  // an error.
  EXPECT_EQ(data("user_requests_get_user_request_cmd", R"({"requestId":"theirs"})"), nullptr);
  // "[]" is no valid patch either, but the request is looked up first, so the answer is "not
  // found". The same patch on a request of one's own, further down, gets as far as the patch
  // error.
  EXPECT_EQ(to_compact_json(update("theirs", "[]")), R"({"success":false,"error":"User request not found"})");
  EXPECT_EQ(error("user_requests_delete_user_request_cmd", R"({"requestId":"theirs"})"), "User request not found");
  EXPECT_EQ(data("user_requests_get_user_requests_by_user_cmd", R"({"userId":"u1"})").as_array().size(), 0u);
  EXPECT_EQ(data("user_requests_get_user_requests_by_org_cmd", R"({"orgId":"other-school"})").as_array().size(), 0u);
  EXPECT_EQ(collection("user_requests").size(), 1u);
  const std::string mine = text_of(create("{}"), "_id");
  EXPECT_EQ(to_compact_json(update(mine, "[]")), R"({"success":false,"error":"Invalid user request patch"})");
  EXPECT_EQ(data("user_requests_delete_user_request_cmd", R"({"requestId":")" + mine + R"("})"), true);
}

TEST_F(UserRequests, ListsAreNewestFirstStableAndLimited) {
  std::string documents = "[";
  for (const char* row : {R"({"_id":"a","createdAt":"2026-01-02","status":"open","userId":"u1"})",
                          R"({"_id":"b","createdAt":"2026-01-03","status":"done","userId":{"$oid":"u1"}})",
                          R"({"_id":"c","createdAt":"2026-01-02","status":"open","userId":"u2"})",
                          R"({"_id":"d","status":"open"})"}) {
    std::string with_org(row);
    // Position 1 is just behind the opening brace, so orgId becomes the first key of each row.
    with_org.insert(1, R"("orgId":")" + company_ + R"(",)");
    documents += (documents.size() > 1 ? "," : "") + with_org;
  }
  put_collection("user_requests", documents + "]");
  // b is newest; a and c share a date and keep their file order; d has no createdAt and comes
  // last. b's wrapped {"$oid":"u1"} matches the plain user id u1. Statuses are compared exactly
  // here, so "Open" finds nothing, and a limit of 0 gives an empty list.
  const struct {
    const char* command;
    std::string args;
    std::vector<std::string> ids;
  } cases[] = {
      {"user_requests_get_user_requests_by_org_cmd", R"({"orgId":"other-school"})", {"b", "a", "c", "d"}},
      {"user_requests_get_user_requests_by_status_cmd", R"({"orgId":"x","status":"open"})", {"a", "c", "d"}},
      {"user_requests_get_user_requests_by_status_cmd", R"({"orgId":"x","status":"Open"})", {}},
      {"user_requests_get_user_requests_by_user_cmd", R"({"userId":"u1"})", {"b", "a"}},
      {"user_requests_get_user_requests_for_current_org_cmd", "{}", {"b", "a", "c", "d"}},
      {"user_requests_get_user_requests_for_current_org_cmd", R"({"limit":2})", {"b", "a"}},
      {"user_requests_get_user_requests_for_current_org_cmd", R"({"limit":0})", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts_of(data(c.command, c.args)), c.ids) << c.command << " " << c.args;
  for (const char* limit : {"-1", "1.5", R"("2")"}) {
    // A limit that is negative, fractional or a string rejects the call itself and gives no error
    // envelope.
    EXPECT_FALSE(call("user_requests_get_user_requests_for_current_org_cmd", std::string(R"({"limit":)") + limit + "}").resolved);
  }
}

TEST_F(UserRequests, TheDefaultLimitIsThreeHundred) {
  json::array documents;
  // One row more than the default limit, so a list without a limit would show up as 301. A null
  // limit counts as none given.
  for (int i = 0; i < 301; ++i) documents.emplace_back(json::object{{"_id", std::to_string(i)}, {"orgId", company_}});
  ASSERT_TRUE(store_collection(app_.db_dir(), "user_requests", documents));
  EXPECT_EQ(data("user_requests_get_user_requests_for_current_org_cmd", R"({"limit":null})").as_array().size(), 300u);
}

TEST_F(UserRequests, NobodySignedInIsAnswered) {
  answer("auth_logout");
  EXPECT_EQ(error("user_requests_get_user_requests_by_user_cmd", R"({"userId":"u1"})"), "Not signed in");
}

TEST_F(UserRequests, AnUnreadableFileFailsEveryListWithTheStoresText) {
  damage("user_requests");
  // The expected text is taken from the store itself, so each command must pass it on unchanged.
  // The single read fails too and does not answer null, as it does for a request it cannot find.
  const auto stored = load_collection(app_.db_dir(), "user_requests");
  ASSERT_FALSE(stored);
  const std::pair<const char*, const char*> reads[] = {
      {"user_requests_get_user_requests_for_current_org_cmd", "{}"},
      {"user_requests_get_user_requests_by_org_cmd", R"({"orgId":"x"})"},
      {"user_requests_get_user_requests_by_status_cmd", R"({"orgId":"x","status":"open"})"},
      {"user_requests_get_user_requests_by_user_cmd", R"({"userId":"u1"})"},
      {"user_requests_get_user_request_cmd", R"({"requestId":"r1"})"},
  };
  for (const auto& [command, args] : reads) EXPECT_EQ(error(command, args), stored.error()) << command;
}

}  // namespace
}  // namespace oak::testing
