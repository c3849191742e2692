// Subjects, structure nodes and learning items: what a create checks and
// fills in, what an update checks before reading, and the figures.
#include "academics/academics_fixture.hpp"

namespace oak::testing {
namespace {

using SubjectsAndItems = AcademicsTest;

// Sends creates and patches for subjects, structure nodes and learning items and compares error
// texts, stored members and figures. The tests build on records the fixture has already stored,
// such as one subject and two classes, so expected counts include those. Refused creates are run
// first here, and the accepted ones then show which members are trimmed, defaulted or dropped.
TEST_F(SubjectsAndItems, CreatesCheckInOrderAndFillTheirDefaults) {
  // The first pair of a row holds the command and its input, and the second member of the second
  // pair is the expected text. A structure node with neither a name nor a valid kind reports the
  // name, so that check runs first.
  const std::pair<std::string, std::string> cases[][2] = {
      {{"academics_create_subject_cmd", R"({"name":"   "})"}, {"", "name is required"}},
      {{"academics_create_subject_cmd", R"({"name":5})"}, {"", "name is required"}},
      {{"academics_create_programme_cmd", R"({"kind":"Faculty"})"}, {"", "name is required"}},
      {{"academics_create_programme_cmd", R"({"name":"Arts","kind":"Faculty"})"},
       {"", "kind must be faculty, department, programme, or course"}},
      {{"lms_create_cmd", R"({"title":" ","kind":"Course"})"}, {"", "title is required"}},
      {{"lms_create_cmd", R"({"title":"Intro"})"}, {"", "kind must be course, assignment, quiz, forum, or material"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error(c[0].first, R"({"input":)" + c[0].second + "}"), c[1].second) << c[0].second;
  }
  // The one subject is the fixture's own, so the refused creates stored nothing.
  EXPECT_EQ(collection("school_subjects").size(), 1u);

  // The name is trimmed, while credits keeps its text form. The null notes and the unknown member
  // are left out, and educationLevel is filled in.
  const json::value subject = data("academics_create_subject_cmd",
                                   R"({"input":{"notes":null,"credits":"3","name":" Physics ","stray":1}})");
  EXPECT_EQ(keys_in(subject), (std::vector<std::string>{"_id", "orgId", "name", "educationLevel", "recordedBy",
                                                        "createdAt", "updatedAt", "credits"}));
  EXPECT_EQ(to_compact_json(subject.at("name")) + to_compact_json(subject.at("educationLevel")) +
                to_compact_json(subject.at("credits")),
            R"("Physics""primary""3")");
  const json::value node = data("academics_create_programme_cmd", R"({"input":{"name":"Arts","kind":"faculty"}})");
  EXPECT_EQ(node.at("educationLevel"), "tertiary");
  // "archived" is not an accepted status and turns into "draft", but the text maximum is kept as
  // it came. A null educationLevel gets no default here, so the key is absent.
  const json::value item = data("lms_create_cmd", R"({"input":{"title":"Q","kind":"quiz","status":"archived",)"
                                                  R"("maxScore":"ten","educationLevel":null}})");
  EXPECT_EQ(to_compact_json(item.at("status")) + to_compact_json(item.at("maxScore")), R"("draft""ten")");
  EXPECT_FALSE(item.as_object().contains("educationLevel"));
}

TEST_F(SubjectsAndItems, PatchEnumerationsFailBeforeTheRecordIsLookedFor) {
  // The last row is the counterpart to the others: a null kind passes the enumeration check, so
  // the call goes on to the lookup and fails there.
  const std::pair<std::string, std::string> cases[] = {
      {R"("academics_update_programme_cmd",{"programmeId":"none","input":{"kind":"Course"}})", "Invalid programme kind"},
      {R"("lms_update_cmd",{"itemId":"none","input":{"status":"archived"}})", "Invalid LMS status"},
      {R"("lms_update_cmd",{"itemId":"none","input":{"kind":"Quiz"}})", "Invalid LMS kind"},
      {R"("lms_update_cmd",{"itemId":"none","input":{"kind":null}})", "LMS item not found"},
  };
  for (const auto& [call_text, message] : cases) {
    // The first comma ends the quoted command name. For "lms_update_cmd" it stands at position 16,
    // so 14 characters from position 1 give the name without its quotes.
    const std::size_t split = call_text.find(',');
    const std::string command = call_text.substr(1, split - 2);
    EXPECT_EQ(error(command, call_text.substr(split + 1)), message) << call_text;
  }
}

TEST_F(SubjectsAndItems, FiguresCountKindsExactly) {
  for (std::string kind : {"faculty", "faculty", "department", "programme", "programme", "programme"}) {
    data("academics_create_programme_cmd", R"({"input":{"name":"n","kind":")" + kind + R"("}})");
  }
  const std::string node = created_id("academics_create_programme_cmd", R"({"name":"n","kind":"course"})");
  // A kind that is not a text passes the update and then fits none of the named figures. The node
  // still counts in totalStructure, which is 7 while courses stays 0.
  data("academics_update_programme_cmd", R"({"programmeId":")" + node + R"(","input":{"kind":5}})");
  const std::string figures =
      R"({"subjects":1,"classes":2,"faculties":2,"departments":1,"programmes":3,"courses":0,"totalStructure":7})";
  EXPECT_EQ(to_compact_json(data("academics_get_stats_cmd")), figures);
  EXPECT_EQ(to_compact_json(data("academics_get_stats_cmd", R"({"orgId":")" + company_ + R"("})")), figures);
  // Naming one's own school gives the same figures as naming none; naming another is refused.
  EXPECT_EQ(error("academics_get_stats_cmd", R"({"orgId":"elsewhere"})"), "Cannot access another organization");

  data("lms_create_cmd", R"({"input":{"title":"a","kind":"course","status":"published"}})");
  const std::string quiz = created_id("lms_create_cmd", R"({"title":"b","kind":"quiz"})");
  // The quiz loses its kind in the same way, so the total is 2 although the kinds add up to 1.
  data("lms_update_cmd", R"({"itemId":")" + quiz + R"(","input":{"kind":1}})");
  EXPECT_EQ(to_compact_json(data("lms_get_stats_cmd")),
            R"({"total":2,"course":1,"assignment":0,"quiz":0,"forum":0,"material":0,"published":1})");
}

}  // namespace
}  // namespace oak::testing
