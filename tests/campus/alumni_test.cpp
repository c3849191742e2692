// Alumni records: each kind checks only its own fields, and the figures.
#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

// Checks the rules that create and update apply to a record's kind, then the figures and filters
// over stored rows. The first test stores its rows through the commands, so they have passed those
// rules. The second puts rows in directly and can therefore hold what create refuses, such as an
// amount given as text.
class Alumni : public CampusTest {};

TEST_F(Alumni, EachKindChecksItsOwnFields) {
  // "Event" with a capital is not taken as an event here, so the record falls under the profile
  // rules and lacks a firstName. The amount "100" is text, not a number, and fails just as 0 does.
  const std::pair<std::string, std::string> refused[] = {
      {R"("x")", "Invalid alumni payload"},
      {R"({"kind":"Event","title":"Gala"})", "firstName is required"},
      {R"({"kind":"event","title":"   "})", "title is required for events"},
      {R"({"firstName":"Ada"})", "lastName is required"},
      {R"({"firstName":"Ada","lastName":"M","employmentStatus":"Employed"})", "Invalid employmentStatus"},
      {R"({"kind":"donation","amount":"100"})", "amount must be greater than 0"},
      {R"({"kind":"donation","amount":0})", "amount must be greater than 0"},
  };
  for (const auto& [input, message] : refused) {
    EXPECT_EQ(error("alumni_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  EXPECT_TRUE(collection("school_alumni").empty());

  json::value profile = data("alumni_create_cmd", R"({"input":{"firstName":" Ada ","lastName":"M","employmentStatus":4,)"
                                                  R"("notes":null,"orgId":"x","title":"Dr","amount":5}})");
  // The null notes is dropped on create, while title and amount stay although a profile does not
  // need them.
  EXPECT_EQ(keys_in(profile), (std::vector<std::string>{"_id", "orgId", "kind", "recordedBy", "createdAt", "updatedAt",
                                                        "firstName", "lastName", "employmentStatus", "title",
                                                        "amount"}));
  EXPECT_EQ(text_of(profile, "firstName"), "Ada");
  EXPECT_EQ(text_of(profile, "employmentStatus"), "unknown");
  json::value donation = data("alumni_create_cmd", R"({"input":{"kind":"donation","amount":100,"donorName":""}})");
  EXPECT_TRUE(donation.at("amount").is_double());
  EXPECT_EQ(text_of(donation, "donorName"), "");
  EXPECT_EQ(text_of(data("alumni_create_cmd", R"({"input":{"kind":"donation","amount":0.01,"donorName":3}})"), "donorName"),
            "Anonymous");

  const std::string id = text_of(profile, "_id");
  EXPECT_EQ(error("alumni_update_cmd", R"({"recordId":")" + id + R"(","input":{"kind":"Event"}})"), "Invalid alumni kind");
  // An update differs from a create: the null is stored. A kind that is not text is passed over,
  // and recordedBy keeps the owner's id.
  json::value patched = data("alumni_update_cmd", R"({"recordId":")" + id + R"(","input":{"kind":5,"notes":null,"recordedBy":"x"}})");
  EXPECT_TRUE(patched.at("notes").is_null());
  EXPECT_EQ(text_of(patched, "recordedBy"), owner_id_);
  EXPECT_EQ(error("alumni_delete_cmd", R"({"recordId":"nope"})"), "Alumni record not found");
}

TEST_F(Alumni, FiguresCountProfilesByKindAndSumDonations) {
  put_collection("school_alumni",
                 R"([{"_id":"1","orgId":")" + company_ + R"(","employmentStatus":"self_employed"},)"
                 R"({"_id":"2","orgId":")" + company_ + R"(","kind":"event","employmentStatus":"employed"},)"
                 R"({"_id":"3","orgId":")" + company_ + R"(","kind":"donation","amount":"9"},)"
                 R"({"_id":"4","orgId":")" + company_ + R"(","kind":"donation","amount":12.5},)"
                 R"({"_id":"5","orgId":")" + company_ + R"(","kind":"gift","educationLevel":"primary"}])");
  // Record 1 has no kind and counts as alumni, employed through self_employed. Record 2 is
  // employed too, but events stay out of that figure. Record 3 counts as a donation though its
  // text amount adds nothing, so the sum is 12.5. Record 5 shows only in the total.
  json::value figures = data("alumni_get_stats_cmd");
  EXPECT_EQ(integer_of(figures, "alumni"), 1);
  EXPECT_EQ(integer_of(figures, "events"), 1);
  EXPECT_EQ(integer_of(figures, "donations"), 2);
  EXPECT_EQ(integer_of(figures, "employed"), 1);
  EXPECT_NEAR(figures.at("donationTotal").as_double(), 12.5, 1e-9);
  EXPECT_EQ(integer_of(figures, "total"), 5);
  EXPECT_EQ(data("alumni_get_cmd", R"({"filters":{"kind":"profile"}})").as_array().size(), 1u);
  // By position the filters are kind, then education level. "all" lifts the first, so the gift
  // record matches on "primary".
  EXPECT_EQ(data("alumni_get_cmd", R"({"filters":["all","primary"]})").as_array().size(), 1u);
}

}  // namespace
}  // namespace oak::testing
