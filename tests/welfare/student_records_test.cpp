// Discipline incidents, health records and gate security events: creation
// rules and defaults, the student lookups, the protected keys of an update,
// the organisation rule and the figures.
#include <limits>

#include "core/clock.hpp"
#include "school/discipline/behaviour_points.hpp"
#include "welfare/welfare_fixture.hpp"

namespace oak::testing {
namespace {

// Sends discipline, health and security commands as JSON text and compares the answers with exact
// keys, texts and figures. The base fixture signs in an owner and stores two students of the
// owner's school and one of another, so the student lookup can both succeed and be refused.
// Records enter through created() or data(), or straight through put_collection() where a create
// would not give the wanted shape. Changes go through patch(), and refusals are read as error
// texts. Several checks read the stored collection by position, so the order of the creates in a
// test matters.
class StudentRecords : public WelfareTest {
 protected:
  // Splices both arguments into the JSON as they are, so the id must need no escaping and the
  // input must be complete JSON. The whole answer comes back, not its data, so a caller can read
  // "data" after a success or "error" after a refusal.
  json::value patch(std::string_view command, const std::string& id, const std::string& input) {
    return answer(command, R"({"recordId":")" + id + R"(","input":)" + input + "}");
  }
};

// ---- discipline ----------------------------------------------------------

TEST_F(StudentRecords, DisciplineDefaultsAndPoints) {
  // The second text is the expected points as compact JSON. A 64-bit integer in the input wins
  // even against the sign of the type, as with the commendation at -7. Fractions, 5.0, 1e2 and
  // quoted numbers fall back to the default of the type, here -2. So does 9223372036854775808, one
  // above the largest 64-bit value, while 9223372036854775807 is kept.
  const std::pair<std::string, std::string> cases[] = {
      {R"("type":"warning")", "-1"},          {R"("type":"detention")", "-2"},
      {R"("type":"suspension")", "-5"},       {R"("type":"expulsion")", "-20"},
      {R"("type":"behavior_points")", "-1"},  {R"("type":"parent_meeting")", "0"},
      {R"("type":"commendation")", "5"},      {R"("type":null)", "-1"},
      {R"("type":"warning","points":3)", "3"}, {R"("type":"commendation","points":-7)", "-7"},
      {R"("type":"detention","points":1.5)", "-2"}, {R"("type":"detention","points":5.0)", "-2"},
      {R"("type":"detention","points":"4")", "-2"}, {R"("type":"detention","points":1e2)", "-2"},
      {R"("type":"detention","points":9223372036854775808)", "-2"},
      {R"("type":"detention","points":9223372036854775807)", "9223372036854775807"},
  };
  for (const auto& [fields, points] : cases) {
    // The description ends in a comma and the case's members follow it, so a case must hold at
    // least one member for the JSON to parse.
    json::value incident =
        data("discipline_create_cmd", R"({"input":{"studentId":"ada","description":"d",)" + fields + "}}");
    EXPECT_EQ(to_compact_json(incident.at("points")), points) << fields;
  }
}

TEST_F(StudentRecords, DisciplineCreateBuildsTheIncident) {
  json::value incident = data("discipline_create_cmd",
                              R"({"input":{"classId":"1A","notes":null,"studentId":"ada","description":"  Late again ",)"
                              R"("parentNotified":1,"incidentDate":"","studentFirstName":"Forged","orgId":"x",)"
                              R"("recordedBy":"me","location":"Gate","other":1}})");
  // The comparison covers order as well as presence. The null notes and the unknown "other" are
  // gone, and location comes before classId although the input sends them the other way round.
  EXPECT_EQ(keys_in(incident),
            (std::vector<std::string>{"_id", "orgId", "studentId", "studentFirstName", "studentLastName",
                                      "studentNumber", "incidentDate", "type", "status", "severity", "description",
                                      "points", "parentNotified", "recordedBy", "createdAt", "updatedAt", "location",
                                      "classId"}));
  // The name is copied from the stored student, so the one sent in the input has no effect.
  EXPECT_EQ(text_of(incident, "studentFirstName"), "Ada");
  EXPECT_EQ(text_of(incident, "description"), "Late again");
  EXPECT_EQ(text_of(incident, "incidentDate"), today_date_text());
  // The input sent the number 1, which does not count as a JSON true.
  EXPECT_EQ(incident.at("parentNotified"), false);
  EXPECT_EQ(text_of(incident, "recordedBy"), owner_id_);
  EXPECT_EQ(text_of(incident, "status"), "open");
  EXPECT_EQ(text_of(incident, "severity"), "medium");

  // Types, statuses and severities match exactly, with no trimming or change of case. The
  // description is judged after trimming, but a student id of one space passes the required check
  // and fails later in the lookup, hence its different message.
  const std::pair<std::string, std::string> refusals[] = {
      {R"(5)", "Invalid discipline payload"},
      {R"({"description":"d"})", "studentId is required"},
      {R"({"studentId":"ada","description":"   "})", "description is required"},
      {R"({"studentId":"ada","description":"d","type":"Warning"})", "Invalid incident type"},
      {R"({"studentId":"ada","description":"d","type":" warning"})", "Invalid incident type"},
      {R"({"studentId":"ada","description":"d","status":"closed"})", "Invalid status"},
      {R"({"studentId":"ada","description":"d","severity":"Low"})", "Invalid severity"},
      {R"({"studentId":"foreign","description":"d"})", "Student not found"},
      {R"({"studentId":" ","description":"d"})", "Student not found"},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("discipline_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // The single record is the one created above, so none of the nine refusals stored anything.
  EXPECT_EQ(collection("school_discipline").size(), 1u);
}

TEST_F(StudentRecords, DisciplineUpdateListAndFigures) {
  // No type is given, so this incident takes the default of -1 point that the figures below rely
  // on.
  const std::string warned = created("discipline_create_cmd", R"({"studentId":"ada","description":"d","incidentDate":"2024-05-02"})");
  const std::string later = created("discipline_create_cmd",
                                    R"({"studentId":"bo","description":"d","incidentDate":"2024-05-10","type":"commendation"})");
  // Shares its date with the first incident, which lets the list check show how a tie is ordered.
  const std::string same_day = created("discipline_create_cmd",
                                       R"({"studentId":"ada","description":"d","incidentDate":"2024-05-02","type":"suspension","status":"appealed"})");
  // Points are settled at creation: changing the type to expulsion leaves -1 and does not bring in
  // that type's -20. The recorder and the student number are protected, while the unknown "extra"
  // is stored, unlike in a create.
  json::value changed = patch("discipline_update_cmd", warned,
                              R"({"type":"expulsion","recordedBy":"x","studentNumber":"forged","orgId":"o","extra":1})");
  const json::value& document = changed.at("data");
  EXPECT_EQ(to_compact_json(document.at("points")), "-1");
  EXPECT_EQ(text_of(document, "recordedBy"), owner_id_);
  EXPECT_EQ(text_of(document, "studentNumber"), "ST261000A");
  const std::vector<std::string> keys = keys_in(document);
  // Must stop the test here, because size() - 2 would wrap round to a huge index on a shorter
  // list.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], "extra");  // then the version the change raised
  EXPECT_EQ(keys.back(), "version");
  // A new studentId makes the update look the student up again and copy that student's name into
  // the record.
  EXPECT_EQ(text_of(patch("discipline_update_cmd", warned, R"({"studentId":"bo"})").at("data"), "studentFirstName"), "Bo");
  // An explicit null passes the type check and is stored, so this incident counts under no type in
  // the figures below.
  EXPECT_EQ(patch("discipline_update_cmd", warned, R"({"type":null})").at("data").at("type"), nullptr);
  EXPECT_EQ(text_of(patch("discipline_update_cmd", warned, R"({"type":"Warning"})"), "error"), "Invalid incident type");
  EXPECT_EQ(text_of(patch("discipline_update_cmd", warned, R"({"studentId":"foreign"})"), "error"), "Student not found");
  // The patch is wrong as well, so this message shows that the record is looked up before the type
  // is checked.
  EXPECT_EQ(text_of(patch("discipline_update_cmd", "nope", R"({"type":"Warning"})"), "error"),
            "Discipline record not found");
  EXPECT_EQ(text_of(patch("discipline_update_cmd", warned, R"([])"), "error"), "Invalid patch");
  // The refused move to the foreign student left the record with the student set by the last good
  // update.
  EXPECT_EQ(text_of(collection("school_discipline")[0], "studentId"), "bo");

  // Latest incident date first. The two incidents of 2024-05-02 keep the order in which they were
  // created.
  EXPECT_EQ(ids(data("discipline_get_cmd")), (std::vector<std::string>{later, warned, same_day}));
  EXPECT_EQ(ids(data("discipline_get_cmd", R"({"filters":{"recordType":"all","status":"appealed"}})")),
            (std::vector<std::string>{same_day}));
  // Filters may also be an array read by position. In the second place "all" is a value to match,
  // so nothing is found, whereas "all" as recordType above lets every type through.
  EXPECT_EQ(ids(data("discipline_get_cmd", R"({"filters":[null,"all",null,null]})")), (std::vector<std::string>{}));
  // The balance is -1 + 5 - 5 = -1. The appealed incident is in neither open nor resolved, and the
  // one with the null type is in the total alone, so the type counts add up to 2 of 3.
  EXPECT_EQ(to_compact_json(data("discipline_get_stats_cmd")),
            R"({"total":3,"open":2,"resolved":0,"warning":0,"detention":0,"suspension":1,"expulsion":0,)"
            R"("behavior_points":0,"parent_meeting":0,"commendation":1,"pointsBalance":-1})");
  // An update stores 1.5 without falling back to a default, and the balance then leaves that
  // record out: -1 - 5 = -6.
  patch("discipline_update_cmd", later, R"({"points":1.5})");
  EXPECT_EQ(to_compact_json(data("discipline_get_stats_cmd").at("pointsBalance")), "-6");
  // An empty organisation id is treated as a foreign one, not as if it had been left out.
  EXPECT_EQ(error("discipline_get_stats_cmd", R"({"orgId":""})"), "Cannot access another organization");
  EXPECT_EQ(call("discipline_delete_cmd", R"({"recordId":")" + later + R"("})").text, R"({"success":true,"data":null})");
  EXPECT_EQ(error("discipline_delete_cmd", R"({"recordId":")" + later + R"("})"), "Discipline record not found");
}

TEST(BehaviourPoints, TheBalanceStopsAtTheBoundsOfItsRange) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // The first and third sums would overflow, which is undefined for signed integers in C++, so the
  // result must stop at the bound. Opposite signs cannot overflow: the smallest plus the largest
  // value is exactly -1, in either order.
  const std::tuple<std::int64_t, std::int64_t, std::int64_t> sums[] = {
      {kMax, 1, kMax}, {kMax - 1, 1, kMax}, {kMin, -1, kMin}, {kMin, kMax, -1}, {-5, 3, -2}, {kMax, kMin, -1},
  };
  for (const auto& [a, b, sum] : sums) EXPECT_EQ(add_points_saturating(a, b), sum) << a << " + " << b;
}

TEST_F(StudentRecords, PointsBalanceBeyondTheRangeAnswersTheBound) {
  // Stored directly, since a create replaces points sent as text with a default. The two largest
  // values stop at the bound, and the text "-5" must not count: as a number it would pull the
  // balance down to 9223372036854775802.
  put_collection("school_discipline", R"([{"_id":"1","orgId":")" + company_ + R"(","points":9223372036854775807},)"
                                      R"({"_id":"2","orgId":")" + company_ + R"(","points":9223372036854775807},)"
                                      R"({"_id":"3","orgId":")" + company_ + R"(","points":"-5"}])");
  EXPECT_EQ(to_compact_json(data("discipline_get_stats_cmd").at("pointsBalance")), "9223372036854775807");
}

// ---- health --------------------------------------------------------------

TEST_F(StudentRecords, HealthCreationRules) {
  json::value record = data("health_create_cmd",
                            R"({"input":{"provider":"Clinic","notes":null,"studentId":"ada","title":"  Fever ",)"
                            R"("type":"Emergency","recordDate":"","recordedBy":"me","_id":"mine","diagnosis":""}})");
  // A null optional field is dropped but an empty one is kept, so diagnosis is present and notes
  // is not. Provider follows diagnosis although it was sent first.
  EXPECT_EQ(keys_in(record), (std::vector<std::string>{"_id", "orgId", "studentId", "studentFirstName",
                                                       "studentLastName", "studentNumber", "type", "title",
                                                       "recordDate", "recordedBy", "createdAt", "updatedAt",
                                                       "diagnosis", "provider"}));
  // "Emergency" with a capital is no known type, and a health create falls back to clinic_visit
  // where a discipline create would refuse.
  EXPECT_EQ(text_of(record, "type"), "clinic_visit");
  EXPECT_EQ(text_of(record, "title"), "Fever");
  EXPECT_EQ(text_of(record, "recordDate"), today_date_text());
  EXPECT_NE(text_of(record, "_id"), "mine");
  EXPECT_EQ(text_of(record, "studentLastName"), "Moyo");
  // A date that is not empty is stored as sent, with no check or change of its format.
  EXPECT_EQ(text_of(data("health_create_cmd", R"({"input":{"studentId":"bo","title":"t","recordDate":"12/05/2024"}})"),
                    "recordDate"),
            "12/05/2024");

  const std::pair<std::string, std::string> refusals[] = {
      {R"("x")", "Invalid health payload"},
      {R"({"studentId":"","title":"t"})", "studentId is required"},
      {R"({"studentId":"ada","title":"   "})", "title is required"},
      {R"({"studentId":"foreign","title":"t"})", "Student not found"},
      {R"({"studentId":" ","title":"t"})", "Student not found"},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("health_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // Two records come from the creates above, the full one and the one with the slashed date.
  EXPECT_EQ(collection("school_health").size(), 2u);
}

TEST_F(StudentRecords, HealthUpdateListAndFigures) {
  const std::string june = created("health_create_cmd",
                                   R"({"studentId":"ada","title":"t","recordDate":"2024-06-01","type":"emergency"})");
  const std::string may = created("health_create_cmd", R"({"studentId":"bo","title":"t","recordDate":"2024-05-01"})");
  // The student changes after the record was made: a new first name, and no last name or number
  // any more.
  put_collection("school_students", R"([{"_id":"ada","orgId":")" + company_ + R"(","firstName":"Adah"}])");
  // Sending the same studentId is enough to copy the student's details afresh. The number the
  // student no longer has becomes an empty text, and the forged first name is ignored.
  json::value refreshed = patch("health_update_cmd", june,
                                R"({"studentId":"ada","recordedBy":"x","createdAt":"c","studentFirstName":"F","title":""})");
  EXPECT_EQ(text_of(refreshed.at("data"), "studentFirstName"), "Adah");
  EXPECT_EQ(text_of(refreshed.at("data"), "studentNumber"), "");
  EXPECT_EQ(text_of(refreshed.at("data"), "recordedBy"), owner_id_);
  // A title is required on creation only; an update may empty it.
  EXPECT_EQ(text_of(refreshed.at("data"), "title"), "");
  // An update refuses the unknown type that a create would have turned into clinic_visit.
  EXPECT_EQ(text_of(patch("health_update_cmd", june, R"({"type":"Emergency"})"), "error"), "Invalid health record type");
  EXPECT_EQ(text_of(patch("health_update_cmd", june, R"({"studentId":"foreign"})"), "error"), "Student not found");
  EXPECT_EQ(text_of(patch("health_update_cmd", "foreign-id", R"({"type":"x"})"), "error"), "Health record not found");

  EXPECT_EQ(ids(data("health_get_cmd")), (std::vector<std::string>{june, may}));
  EXPECT_EQ(ids(data("health_get_cmd", R"({"filters":[null,null,"emergency"]})")), (std::vector<std::string>{june}));
  // An empty studentId is a filter that matches no record, not a missing filter.
  EXPECT_EQ(ids(data("health_get_cmd", R"({"filters":{"studentId":""}})")), (std::vector<std::string>{}));
  EXPECT_EQ(to_compact_json(data("health_get_stats_cmd", R"({"orgId":")" + company_ + R"("})")),
            R"({"total":2,"clinic_visit":1,"immunization":0,"chronic_condition":0,"medication":0,"emergency":1})");
  EXPECT_EQ(error("health_get_cmd", R"({"filters":{"orgId":"other-school"}})"), "Cannot access another organization");
  EXPECT_EQ(call("health_delete_cmd", R"({"recordId":")" + may + R"("})").text, R"({"success":true,"data":null})");
  EXPECT_EQ(error("health_delete_cmd", R"({"recordId":")" + may + R"("})"), "Health record not found");
}

// ---- gate security -------------------------------------------------------

TEST_F(StudentRecords, SecurityCreationRulesByKind) {
  struct Case {
    std::string input;
    std::vector<std::string> keys;
  };
  // These seven keys open a record of whichever kind, in this order; a case lists just what
  // follows them.
  const std::string stamps = "_id orgId kind eventAt recordedBy createdAt updatedAt";
  // A null card number gets a generated one together with a status, while an empty text counts as
  // given and brings no status. A gate log drops the empty studentId and the visitor name, and its
  // null direction is filled in.
  const Case cases[] = {
      {R"({"kind":"id_card","studentId":"ada","cardNumber":null})",
       {"studentId", "studentFirstName", "studentLastName", "studentNumber", "cardNumber", "status"}},
      {R"({"kind":"id_card","studentId":"ada","cardNumber":""})",
       {"studentId", "studentFirstName", "studentLastName", "studentNumber", "cardNumber"}},
      {R"({"kind":"gate_log","studentId":"","direction":null,"visitorName":"V"})", {"direction"}},
      {R"({"kind":"visitor","visitorName":"  Mr Ng ","gate":"Main"})", {"visitorName", "gate"}},
      {R"({"kind":"scan","direction":"out","status":"x","orgId":"o","studentFirstName":"F"})", {"direction", "status"}},
  };
  for (const Case& one : cases) {
    json::value record = data("security_create_cmd", R"({"input":)" + one.input + "}");
    std::vector<std::string> expected;
    std::istringstream words(stamps);
    for (std::string word; words >> word;) expected.push_back(word);
    expected.insert(expected.end(), one.keys.begin(), one.keys.end());
    EXPECT_EQ(keys_in(record), expected) << one.input;
  }
  // The creates ran in the order of the cases, so the position here is the position of the case
  // above.
  const json::array stored = collection("school_security");
  EXPECT_EQ(text_of(stored[0], "cardNumber").substr(0, 3), "ID-");
  // The prefix "ID-" and eight more characters make 11.
  EXPECT_EQ(text_of(stored[0], "cardNumber").size(), 11u);
  EXPECT_EQ(text_of(stored[0], "status"), "active");
  EXPECT_EQ(text_of(stored[2], "direction"), "in");
  EXPECT_EQ(text_of(stored[3], "visitorName"), "Mr Ng");
  EXPECT_EQ(text_of(stored[4], "orgId"), company_);

  // An empty studentId is refused for an ID card alone, but an id that is sent is looked up for a
  // gate log too.
  const std::pair<std::string, std::string> refusals[] = {
      {R"([])", "Invalid security payload"},
      {R"({"kind":"ID_CARD"})", "kind is required"},
      {R"({"kind":" scan"})", "kind is required"},
      {R"({"kind":"gate_log","studentId":"foreign"})", "Student not found"},
      {R"({"kind":"id_card","studentId":""})", "studentId is required for ID cards"},
      {R"({"kind":"visitor","visitorName":"  "})", "visitorName is required"},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("security_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  EXPECT_EQ(collection("school_security").size(), 5u);
}

TEST_F(StudentRecords, SecurityUpdateRefusesAStudentOfNoOneAndStoresNothing) {
  const std::string card = created("security_create_cmd", R"({"kind":"id_card","studentId":"ada"})");
  const auto before = collection("school_security");
  // The empty id is refused here, although a gate log may be created with one: an update takes it
  // as a student to look up.
  for (const char* student : {R"("foreign")", R"("nobody")", R"("")"}) {
    EXPECT_EQ(text_of(patch("security_update_cmd", card, R"({"studentId":)" + std::string(student) + "}"), "error"),
              "Student not found")
        << student;
  }
  EXPECT_EQ(text_of(patch("security_update_cmd", card, R"({"kind":"Visitor"})"), "error"), "Invalid security record kind");
  // Comparing whole documents also shows that the refused patches left times and other fields
  // untouched.
  EXPECT_EQ(collection("school_security"), before);
  // A null in an update is stored as null rather than dropped.
  json::value moved = patch("security_update_cmd", card, R"({"studentId":"bo","notes":null,"recordedBy":"x"})");
  EXPECT_EQ(text_of(moved.at("data"), "studentFirstName"), "Bo");
  EXPECT_TRUE(moved.at("data").at("notes").is_null());
  EXPECT_EQ(text_of(moved.at("data"), "recordedBy"), owner_id_);
}

TEST_F(StudentRecords, SecurityListAndFigures) {
  const std::string now = now_iso_string();
  // Record c has the first nine characters of the current time, a date short of its last digit. It
  // therefore sorts just below a, but does not count as today. Record d belongs to another school
  // and must not show up in lists or figures.
  put_collection("school_security",
                 R"([{"_id":"a","orgId":")" + company_ + R"(","kind":"visitor","eventAt":")" + now + R"("},)"
                 R"({"_id":"b","orgId":")" + company_ + R"(","kind":"gate_log","eventAt":"2024-01-01T08:00:00.000Z"},)"
                 R"({"_id":"c","orgId":")" + company_ + R"(","kind":"odd","eventAt":")" + now.substr(0, 9) + R"("},)"
                 R"({"_id":"d","orgId":"other-school","kind":"visitor","eventAt":")" + now + R"("}])");
  EXPECT_EQ(ids(data("security_get_cmd")), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(ids(data("security_get_cmd", R"({"filters":{"kind":"visitor"}})")), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ids(data("security_get_cmd", R"({"filters":[null,"all",null]})")), (std::vector<std::string>{"a", "c", "b"}));
  // The kind "odd" counts in the total but under no kind, so 3 records give kind counts that add
  // up to 2.
  EXPECT_EQ(to_compact_json(data("security_get_stats_cmd")),
            R"({"total":3,"id_card":0,"gate_log":1,"visitor":1,"scan":0,"today":1})");
  EXPECT_EQ(error("security_get_stats_cmd", R"({"orgId":"other-school"})"), "Cannot access another organization");
  // The record exists but belongs to another school, and the answer is the same as for an unknown
  // id.
  EXPECT_EQ(error("security_delete_cmd", R"({"recordId":"d"})"), "Security record not found");
  EXPECT_FALSE(rejection("security_delete_cmd", R"({"recordId":5})").empty());
}

TEST_F(StudentRecords, EachModuleNeedsItsOwnKey) {
  // The member has none of the three modules, and the name in each refusal must be that of the
  // module whose command was called.
  sign_in_as_member();
  for (const char* module : {"discipline", "health", "security"}) {
    EXPECT_EQ(error(std::string(module) + "_get_cmd"),
              "Access denied: you are not assigned the " + std::string(module) + " module");
  }
}

}  // namespace
}  // namespace oak::testing
