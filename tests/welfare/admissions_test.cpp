// Applications: the status rule over every pair, the application numbers from
// a seeded generator, and the commands' answers, refusals and organisation rule.
#include <random>

#include "school/admissions/admission_status.hpp"
#include "school/admissions/application_number.hpp"
#include "welfare/welfare_fixture.hpp"

namespace oak::testing {
namespace {

// Tests applications for admission at three levels: the status rule as plain functions, the
// application numbers drawn from a seeded generator, and the commands that store, change, list and
// count applications. The commands apply the same status rule, so the table in the first test also
// explains which steps the later tests can take. The order of this list gives the table its
// columns, so a change here means reordering the rows too.
const std::vector<std::string> kStatuses = {"pending", "interview", "waitlisted", "accepted", "rejected", "enrolled"};

TEST(AdmissionStatusRule, EveryPairOfStatuses) {
  // Rows: current; columns: requested, in the order of kStatuses. 1 passes.
  const std::map<std::string, std::vector<int>> allowed = {
      {"pending", {1, 1, 1, 1, 1, 0}},    {"interview", {1, 1, 1, 1, 1, 0}}, {"waitlisted", {0, 1, 1, 1, 1, 0}},
      {"accepted", {1, 0, 0, 1, 1, 0}},   {"rejected", {1, 0, 0, 1, 1, 0}},  {"enrolled", {0, 0, 0, 0, 0, 1}},
  };
  // All 36 pairs are tried. For example, the waitlisted row starts with 0, so a waitlisted
  // application cannot go back to pending, while an accepted one can go to pending but not to
  // interview.
  for (const auto& [current, row] : allowed) {
    for (std::size_t i = 0; i < kStatuses.size(); ++i) {
      const std::string& requested = kStatuses[i];
      Status outcome = check_admission_status_change(current, requested);
      EXPECT_EQ(outcome.ok(), row[i] == 1) << current << " -> " << requested;
      if (outcome.ok()) continue;
      // The order of these cases is the order of precedence. From enrolled, the final-status
      // message wins whatever is requested, and only then does a request for enrolled get its own
      // hint.
      const std::string expected = current == "enrolled"    ? "Enrolled applications cannot change status"
                                   : requested == "enrolled" ? "Use enrol to create a student record from an accepted application"
                                                             : "Cannot change status from " + current + " to " + requested;
      EXPECT_EQ(outcome.error(), expected);
    }
  }
  // Statuses are compared with their case, so Accepted is an unknown status and not the accepted
  // one.
  EXPECT_EQ(check_admission_status_change("pending", "Accepted").error(), "Cannot change status from pending to Accepted");
  // A status outside the list may stay as it is, but it cannot move to a known one.
  EXPECT_TRUE(check_admission_status_change("odd", "odd").ok());
  EXPECT_EQ(check_admission_status_change("odd", "pending").error(), "Cannot change status from odd to pending");
}

TEST(AdmissionStatusRule, EnrolledIsFinalForEveryKindOfStatus) {
  const json::object enrolled{{"status", "enrolled"}};
  // Values that are not text are tried as well, since null or a number would otherwise be a way to
  // wipe out the enrolled status.
  for (const char* patch : {R"({"status":null})", R"({"status":7})", R"({"status":"pending"})", R"({"status":{}})"}) {
    Status outcome = check_status_patch(enrolled, json::parse(patch).as_object());
    ASSERT_FALSE(outcome.ok()) << patch;
    EXPECT_EQ(outcome.error(), "Enrolled applications cannot change status");
  }
  // An enrolled application can still be edited when the patch repeats its status or leaves the
  // status out.
  EXPECT_TRUE(check_status_patch(enrolled, json::parse(R"({"status":"enrolled","notes":1})").as_object()).ok());
  EXPECT_TRUE(check_status_patch(enrolled, json::parse(R"({"notes":1})").as_object()).ok());
  // Not yet enrolled: a status that is not text is not judged.
  EXPECT_TRUE(check_status_patch(json::object{}, json::parse(R"({"status":7})").as_object()).ok());
  EXPECT_TRUE(check_status_patch(json::object{}, json::parse(R"({"status":"interview"})").as_object()).ok());
}

json::array numbered(std::vector<std::string> numbers) {
  json::array applications;
  for (auto& number : numbers) applications.push_back(json::object{{"applicationNumber", number}});
  return applications;
}

TEST(ApplicationNumbers, DrawnFromTheGeneratorAndRedrawnOnACollision) {
  std::mt19937_64 random(42);
  // Two engines with the same seed give the same draws, so one can predict what the other's call
  // must return.
  std::mt19937_64 replay(42);
  const std::string first = generate_application_number("26", {}, random);
  EXPECT_EQ(first, generate_application_number("26", {}, replay));
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first.substr(0, 5), "APP26");
  EXPECT_NE(std::string("ABCDEFGHJKLMNPQRSTUVWXYZ").find(first[9]), std::string::npos);

  // The same number in lower case is taken: the next draw is answered.
  std::string lower = first;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::mt19937_64 again(42);
  std::mt19937_64 expected(42);
  // This call throws away the first draw, so that expected stands where again will be after its
  // collision. The short entries in the taken list show that malformed numbers do no harm.
  generate_application_number("26", {}, expected);
  const std::string second = generate_application_number("26", {}, expected);
  EXPECT_EQ(generate_application_number("26", numbered({lower, "APP26", "x"}), again), second);
}

TEST(ApplicationNumbers, TheFallbackAfterAHundredTakenDraws) {
  std::mt19937_64 drawing(7);
  std::vector<std::string> all;
  // No numbers are passed as taken, so each call uses up exactly one draw, and the list becomes
  // the very sequence a fresh engine with seed 7 will produce.
  for (int i = 0; i < kApplicationNumberDraws; ++i) all.push_back(generate_application_number("26", {}, drawing));
  std::mt19937_64 random(7);
  // Each draw meets its own copy in the list, so the fixed fallback is answered instead of looping
  // on.
  EXPECT_EQ(generate_application_number("26", numbered(all), random), "APP260000A");
  // Ninety-nine taken: the hundredth draw is still compared and taken.
  std::mt19937_64 short_of_all(7);
  // Copied before pop_back, which destroys the element that back refers to.
  const std::string last = all.back();
  all.pop_back();
  EXPECT_EQ(generate_application_number("26", numbered(all), short_of_all), last);
}

class AdmissionsCommands : public WelfareTest {
 protected:
  // Extra fields are pasted in after lastName, so they must begin with a comma.
  std::string application(const std::string& fields = "") {
    return created("admissions_create_cmd", R"({"firstName":"Tumi","lastName":"Banda")" + fields + "}");
  }
  json::value update(const std::string& id, const std::string& patch) {
    return answer("admissions_update_cmd", R"({"admissionId":")" + id + R"(","input":)" + patch + "}");
  }
  // Returns JSON text, so a stored text status comes back with its quotes and cannot be confused
  // with the bare word missing.
  std::string status_of(const std::string& id) {
    for (const auto& document : collection("school_admissions")) {
      if (text_of(document, "_id") == id) return to_compact_json(document.at("status"));
    }
    return "missing";
  }
};

TEST_F(AdmissionsCommands, CreateChecksInOrderAndStoresNothingOnFailure) {
  // The cases follow the order of the checks: the payload's kind, then firstName, then lastName. A
  // blank or numeric name counts as absent.
  const std::pair<std::string, std::string> refusals[] = {
      {R"([])", "Invalid application payload"},
      {R"({"lastName":"B"})", "firstName is required"},
      {R"({"firstName":"  ","lastName":"B"})", "firstName is required"},
      {R"({"firstName":5,"lastName":"B"})", "firstName is required"},
      {R"({"firstName":"A"})", "lastName is required"},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("admissions_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  EXPECT_TRUE(collection("school_admissions").empty());
  // Leaving input out altogether rejects the call, unlike a bad input, which is answered with an
  // error.
  EXPECT_FALSE(rejection("admissions_create_cmd", "{}").empty());
}

TEST_F(AdmissionsCommands, CreateBuildsAPendingApplication) {
  json::value made = data("admissions_create_cmd",
                          R"({"input":{"notes":"","gender":3,"firstName":" Tumi ","lastName":"Banda","status":"accepted",)"
                          R"("decision":"accepted","applicationNumber":"APP99","dateOfBirth":null,"orgId":"x","extra":1,)"
                          R"("educationLevel":"primary"}})");
  // The keys come in a fixed order, not the caller's. The null dateOfBirth, the unknown extra and
  // the caller's decision are dropped, but the empty notes are kept.
  EXPECT_EQ(keys_in(made), (std::vector<std::string>{"_id", "orgId", "applicationNumber", "firstName", "lastName",
                                                     "status", "createdAt", "updatedAt", "educationLevel", "gender",
                                                     "notes"}));
  EXPECT_EQ(text_of(made, "firstName"), "Tumi");
  EXPECT_EQ(text_of(made, "status"), "pending");
  EXPECT_EQ(text_of(made, "orgId"), company_);
  // The gender is stored as the number it was sent as, so this field is not checked for text.
  EXPECT_EQ(made.at("gender"), 3);
  EXPECT_EQ(text_of(made, "applicationNumber").substr(0, 5), "APP" + current_year_suffix());
  EXPECT_EQ(collection("school_admissions").size(), 1u);
}

TEST_F(AdmissionsCommands, UpdateFollowsTheStatusRuleAndWritesTheDecision) {
  const std::string id = application(R"(,"notes":"n")");
  // Only the status in this patch may take effect. The decision is set from the new status, not
  // from the caller's text, and the number, organisation and creation time stay as they were.
  json::value accepted = update(id, R"({"status":"accepted","decision":"mine","applicationNumber":"X","orgId":"o",)"
                                    R"("createdAt":"c","_id":"i","companyId":"co"})");
  ASSERT_EQ(accepted.at("success"), true);
  const json::value& document = accepted.at("data");
  EXPECT_EQ(text_of(document, "decision"), "accepted");
  EXPECT_NE(text_of(document, "applicationNumber"), "X");
  EXPECT_EQ(text_of(document, "orgId"), company_);
  EXPECT_NE(text_of(document, "createdAt"), "c");
  EXPECT_FALSE(document.as_object().contains("companyId"));
  // The decision's time is new to the application and so comes last, then
  // the version the change raised.
  const std::vector<std::string> keys = keys_in(document);
  // Must be an ASSERT, because with fewer than two keys the unsigned subtraction below would wrap
  // round.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], "decidedAt");
  EXPECT_EQ(keys.back(), "version");

  EXPECT_EQ(text_of(update(id, R"({"status":"rejected"})").at("data"), "decision"), "rejected");
  // The path follows the status table: a rejected application cannot be waitlisted directly, so it
  // goes through pending. Neither pending nor waitlisted is a decision, so the earlier rejected
  // decision stays.
  EXPECT_EQ(text_of(update(id, R"({"status":"pending"})").at("data"), "decision"), "rejected");
  json::value waitlisted = update(id, R"({"status":"waitlisted"})").at("data");
  EXPECT_EQ(text_of(waitlisted, "status"), "waitlisted");
  EXPECT_EQ(text_of(waitlisted, "decision"), "rejected");
}

TEST_F(AdmissionsCommands, UpdateRefusalsChangeNothing) {
  const std::string id = application();
  // From waitlisted, a move to pending is refused, which the first case below relies on.
  ASSERT_EQ(update(id, R"({"status":"waitlisted"})").at("success"), true);
  const auto before = collection("school_admissions");
  const std::pair<std::string, std::string> refusals[] = {
      {R"("x")", "Invalid patch"},
      {R"({"status":"pending","notes":"lost"})", "Cannot change status from waitlisted to pending"},
      {R"({"status":"enrolled"})", "Use enrol to create a student record from an accepted application"},
  };
  for (const auto& [patch, message] : refusals) {
    EXPECT_EQ(error("admissions_update_cmd", R"({"admissionId":")" + id + R"(","input":)" + patch + "}"), message);
  }
  EXPECT_EQ(error("admissions_update_cmd", R"({"admissionId":"nope","input":{}})"), "Application not found");
  // The notes sent along with the refused status must not be stored either, so a patch is applied
  // as a whole or not at all.
  EXPECT_EQ(collection("school_admissions"), before);
  // A status that is not text is stored without the rule before enrolment.
  EXPECT_EQ(update(id, R"({"status":7})").at("data").at("status"), 7);
}

TEST_F(AdmissionsCommands, AnEnrolledApplicationKeepsItsStatusWhateverThePatch) {
  // The enrolled document is planted directly because an update cannot set that status.
  put_collection("school_admissions", R"([{"_id":"done","orgId":")" + company_ +
                                          R"(","firstName":"A","lastName":"B","status":"enrolled"}])");
  for (const char* status : {"null", "7", "\"accepted\"", "\"pending\""}) {
    EXPECT_EQ(error("admissions_update_cmd", R"({"admissionId":"done","input":{"status":)" + std::string(status) + "}}"),
              "Enrolled applications cannot change status")
        << status;
  }
  EXPECT_EQ(status_of("done"), R"("enrolled")");
  EXPECT_EQ(error("admissions_enroll_cmd", R"({"admissionId":"done"})"), "Application already enrolled");
  json::value noted = update("done", R"({"status":"enrolled","notes":"kept"})");
  EXPECT_EQ(text_of(noted.at("data"), "notes"), "kept");
}

TEST_F(AdmissionsCommands, ListFiltersOrdersAndKeepsToTheOrganisation) {
  put_collection("school_admissions",
                 R"([{"_id":"old","orgId":")" + company_ + R"(","status":"pending","educationLevel":"primary","createdAt":"2024-01-01"},)"
                 R"({"_id":"undated","orgId":")" + company_ + R"(","status":"Pending"},)"
                 R"({"_id":"new","orgId":")" + company_ + R"(","status":"accepted","educationLevel":"tertiary","createdAt":"2025-01-01"},)"
                 R"({"_id":"bare","orgId":")" + company_ + R"(","createdAt":"2023-01-01"},)"
                 R"({"_id":"theirs","orgId":"other-school","status":"pending","createdAt":"2026-01-01"}])");
  // The newest comes first and the one without a date last. The other school's application is the
  // newest of all and still does not appear.
  EXPECT_EQ(ids(data("admissions_get_cmd")), (std::vector<std::string>{"new", "old", "bare", "undated"}));
  EXPECT_EQ(ids(data("admissions_get_cmd", R"({"filters":{"status":"all","orgId":")" + company_ + R"("}})")),
            (std::vector<std::string>{"new", "old", "bare", "undated"}));
  // The filter is an exact match, so Pending with a capital is not found.
  EXPECT_EQ(ids(data("admissions_get_cmd", R"({"filters":{"status":"pending"}})")), (std::vector<std::string>{"old"}));
  // The filters may also be sent as a list by position, in which the third place is the education
  // level. A list of only two is rejected below.
  EXPECT_EQ(ids(data("admissions_get_cmd", R"({"filters":[null,null,"tertiary"]})")), (std::vector<std::string>{"new"}));
  // The word all lifts the status filter but has no such meaning for the education level, where it
  // is compared as a value and matches nothing.
  EXPECT_EQ(ids(data("admissions_get_cmd", R"({"filters":{"educationLevel":"all"}})")), (std::vector<std::string>{}));
  // An empty organisation is refused like a foreign one, whereas null below stands for the
  // caller's own.
  for (const char* org : {R"("other-school")", R"("")"}) {
    EXPECT_EQ(error("admissions_get_cmd", R"({"filters":{"orgId":)" + std::string(org) + "}}"),
              "Cannot access another organization");
    EXPECT_EQ(error("admissions_get_stats_cmd", R"({"orgId":)" + std::string(org) + "}"),
              "Cannot access another organization");
  }
  // The total counts all four of the school's applications, but Pending and the missing status
  // fall into no group, so the groups add up to only two.
  EXPECT_EQ(to_compact_json(data("admissions_get_stats_cmd", R"({"orgId":null})")),
            R"({"total":4,"pending":1,"interview":0,"accepted":1,"waitlisted":0,"enrolled":0,"rejected":0})");
  EXPECT_FALSE(rejection("admissions_get_cmd", R"({"filters":{"status":1}})").empty());
  EXPECT_FALSE(rejection("admissions_get_cmd", R"({"filters":["a","b"]})").empty());

  // A foreign application gets the same answer as one that does not exist, so the reply does not
  // reveal that it is there.
  EXPECT_EQ(error("admissions_update_cmd", R"({"admissionId":"theirs","input":{"notes":1}})"), "Application not found");
  EXPECT_EQ(error("admissions_delete_cmd", R"({"admissionId":"theirs"})"), "Application not found");
  EXPECT_EQ(call("admissions_delete_cmd", R"({"admissionId":"old"})").text, R"({"success":true,"data":null})");
  // Five were stored and only old was deleted, so the other school's application is among the four
  // left.
  EXPECT_EQ(collection("school_admissions").size(), 4u);
}

TEST_F(AdmissionsCommands, EveryCommandNeedsTheModule) {
  sign_in_as_member();
  const std::string denied = "Access denied: you are not assigned the admissions module";
  EXPECT_EQ(error("admissions_get_cmd"), denied);
  EXPECT_EQ(error("admissions_create_cmd", R"({"input":{"firstName":"A","lastName":"B"}})"), denied);
  // No application x exists, so the answer shows that the module is checked before the application
  // is looked up.
  EXPECT_EQ(error("admissions_enroll_cmd", R"({"admissionId":"x"})"), denied);
  EXPECT_TRUE(collection("school_admissions").empty());
}

}  // namespace
}  // namespace oak::testing
