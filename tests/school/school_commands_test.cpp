// A whole school through the real command table: registration, settings,
// classes from templates, students, balances and the dashboard, with the
// exact answers and rejection texts the pages rely on.
#include <set>

#include "auth/identity_fixture.hpp"
#include "school/school_term/academic_term.hpp"
#include "core/clock.hpp"

namespace oak {
namespace {

// Takes the organisation id out of the registration reply, so that a test can write store
// documents which belong to the owner it has just registered.
std::string company_of(const json::object& signed_in) {
  return std::string(signed_in.at("sessionUser").at("publicMetadata").at("companyId").as_string());
}

// Splits replies by their envelope: ok() wants success true and hands back the data, error() wants
// success false and hands back the text. Commands that reply without an envelope, such as the fee
// snapshot, go through answer() directly, and calls refused outright go through rejection().
class SchoolCommands : public testing::IdentityTest {
 protected:
  // The check does not stop the test. A failed reply is logged with its full JSON and a null value
  // is returned, so the caller's next read works on null.
  json::value ok(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success").as_bool()) << command << ": " << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("data") ? reply.at("data") : json::value();
  }
  // Gives an empty string when the reply carries no error text, so the caller's comparison then
  // fails as well.
  std::string error(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && !reply.at("success").as_bool()) << command << ": " << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("error") ? std::string(reply.at("error").as_string()) : "";
  }
};

// The two sets must be equal, so adding, renaming or dropping a command with this prefix means
// changing the list here too. A set makes the order of registration irrelevant.
TEST_F(SchoolCommands, TheTableHoldsTheEighteenSchoolCommands) {
  std::set<std::string> names;
  for (const auto& entry : command_table().entries()) {
    // With a start position of 0, rfind can match only at the beginning of the name, which makes
    // this a prefix test.
    if (entry->name.rfind("school_", 0) == 0) names.insert(entry->name);
  }
  EXPECT_EQ(
      names,
      (std::set<std::string>{
          "school_build_fee_snapshot_cmd", "school_create_class_cmd", "school_create_classes_from_templates_cmd",
          "school_create_student_cmd", "school_delete_class_cmd", "school_delete_student_cmd", "school_get_classes_cmd",
          "school_get_current_academic_term_cmd", "school_get_dashboard_stats_cmd", "school_get_receipt_fee_info_cmd",
          "school_get_settings_cmd", "school_get_student_cmd", "school_get_student_term_fee_balance_cmd",
          "school_get_students_cmd", "school_get_students_with_balances_cmd", "school_update_class_cmd",
          "school_update_settings_cmd", "school_update_student_cmd"}));
}

// The steps build on each other: the classes exist before the student who joins one, the payment
// comes before the balances that count it, and the deletes come last because the earlier counts
// need both students.
TEST_F(SchoolCommands, AFullSchool) {
  const json::object owner = register_owner("owner@hill.example", "Hill View");
  const std::string org = company_of(owner);

  // Settings, with a calendar whose entry holds today.
  const std::string today = now_iso_string().substr(0, 10);
  // The term runs from 1 January to 31 December of the current year, so it holds the day of the
  // run whenever the test is started. A fixed year would make the current term and the balances
  // below fail later on.
  const std::string year = today.substr(0, 4);
  json::value settings = ok("school_update_settings_cmd", R"({"input":{"enabledLevels":["high_school","primary"],
      "defaultLevel":"high_school","institutionName":" Hill View High ","termStructure":"terms",
      "campuses":[{"name":"Main","isMain":true}],
      "academicCalendar":[{"name":"This Year","startDate":")" +
                                                              year + R"(-01-01","endDate":")" + year + R"(-12-31"}],
      "gradingScale":[{"grade":"A","min":80,"max":100}]}})");
  // The calendar entry was sent without an id, so this one was made by the save. The current term
  // and the fee balance must both name it.
  const std::string term_id(settings.at("academicCalendar").at(0).at("_id").as_string());
  // The orgId in the arguments belongs to nobody here and the owner's own settings still come
  // back: the session decides the organisation, not the argument. The blanks around the saved name
  // are gone.
  EXPECT_EQ(ok("school_get_settings_cmd", R"({"orgId":"someone-else"})").at("institutionName").as_string(),
            "Hill View High");
  EXPECT_EQ(ok("school_get_current_academic_term_cmd").at("id").as_string(), term_id);

  // Classes from the templates, once.
  EXPECT_EQ(to_compact_json(answer("school_create_classes_from_templates_cmd", R"({"educationLevel":"high_school"})")),
            R"({"success":true,"data":{"created":6}})");
  // The same call again creates nothing, because the six classes of that level are already there.
  // Running the templates twice must not double them.
  EXPECT_EQ(to_compact_json(answer("school_create_classes_from_templates_cmd", R"({"educationLevel":"high_school"})")),
            R"({"success":true,"data":{"created":0}})");
  const json::value classes = ok("school_get_classes_cmd", R"({"filters":{"educationLevel":"high_school"}})");
  // Fatal, since the lines below take the first class and build the student on it.
  ASSERT_EQ(classes.as_array().size(), 6u);
  EXPECT_EQ(classes.at(0).at("name").as_string(), "Form 1A");
  const std::string form1(classes.at(0).at("_id").as_string());
  // A null filter is accepted and means no filter. The total is still six because templates were
  // used for one level only.
  EXPECT_EQ(ok("school_get_classes_cmd", R"({"filters":null})").as_array().size(), 6u);

  // Students.
  const json::value student = ok("school_create_student_cmd", R"({"input":{"firstName":"Anesu","lastName":"Moyo",
      "classId":")" + form1 + R"(","educationLevel":"primary","guardianName":"Mrs Moyo"}})");
  const std::string student_id(student.at("_id").as_string());
  // The input said primary, but the chosen class is a high school class and its level wins.
  EXPECT_EQ(student.at("educationLevel").as_string(), "high_school");
  EXPECT_EQ(student.at("className").as_string(), "Form 1A");
  // The year part is the last two digits of the current year, so a run in 2031 expects a number
  // starting with "ST31".
  EXPECT_EQ(std::string(student.at("studentNumber").as_string()).substr(0, 4), "ST" + year.substr(2));
  // Zoe has no class and is withdrawn. She serves as the contrast to Anesu in the status filter,
  // the dashboard counts and the delete.
  const std::string zoe_id(
      ok("school_create_student_cmd", R"({"input":{"firstName":"Zoe","lastName":"Banda","status":"withdrawn"}})")
          .at("_id")
          .as_string());
  // One of the two students is active. The foreign orgId in the filter neither widens nor empties
  // the list.
  EXPECT_EQ(ok("school_get_students_cmd", R"({"filters":{"status":"active","orgId":"x"}})").as_array().size(), 1u);
  EXPECT_EQ(ok("school_get_students_cmd").as_array().size(), 2u);
  // Only the notes are sent, and the balance further down still shows the full name, so an update
  // leaves the fields it is not given. The reply has no data, which is why the student is read
  // again for the trimmed text.
  EXPECT_EQ(to_compact_json(answer("school_update_student_cmd",
                                   R"({"studentId":")" + student_id + R"(","input":{"notes":" paid in cash "}})")),
            R"({"success":true,"data":null})");
  EXPECT_EQ(ok("school_get_student_cmd", R"({"studentId":")" + student_id + R"("})").at("notes").as_string(),
            "paid in cash");

  // A payment at the cash office, then the balances.
  put_collection("cashier_transactions", R"([{"_id":"t1","orgId":")" + org + R"(","studentId":")" + student_id +
                                             R"(","type":"sale","isSchoolPayment":true,"amount":150,"createdAt":")" +
                                             now_iso_string() + R"("}])");
  // A null additionalPayment is accepted by this command, whereas the fee snapshot refuses null
  // for the field of the same name.
  const json::value balance = ok("school_get_student_term_fee_balance_cmd",
                                 R"({"studentId":")" + student_id + R"(","additionalPayment":null})");
  EXPECT_EQ(balance.at("termId").as_string(), term_id);
  EXPECT_EQ(balance.at("feesPerTerm").as_double(), 550);
  EXPECT_EQ(balance.at("paidThisTerm").as_double(), 150);
  EXPECT_EQ(balance.at("studentName").as_string(), "Anesu Moyo");
  // The term fee of 550 less the 150 paid leaves 400.
  EXPECT_EQ(ok("school_get_receipt_fee_info_cmd", R"({"studentId":")" + student_id + R"("})")
                .at("termFeesRemaining")
                .as_double(),
            400);
  // Excluding t1, the only payment, brings the paid amount back to 0. The reply is the snapshot
  // itself with no success flag, so ok() cannot be used.
  const json::value snapshot = answer("school_build_fee_snapshot_cmd", R"({"input":{"orgId":"other","studentId":")" +
                                                                           student_id + R"(","excludeTxId":"t1"}})");
  EXPECT_EQ(snapshot.at("termFeesPaid").as_double(), 0);
  // An unknown student gives a plain null here, while the balance command answers with an error
  // text.
  EXPECT_TRUE(answer("school_build_fee_snapshot_cmd", R"({"input":{"orgId":"o","studentId":"nobody"}})").is_null());
  const json::value with_balances = ok("school_get_students_with_balances_cmd", R"({"filters":{"orgId":"x"}})");
  ASSERT_EQ(with_balances.as_array().size(), 2u);
  // Anesu is second in this list although she was created first. The 400 must be hers, as Zoe owes
  // nothing.
  EXPECT_EQ(with_balances.at(1).at("feeBalance").at("remainingBalance").as_double(), 400);

  // The dashboard.
  const json::value stats = ok("school_get_dashboard_stats_cmd", R"({"orgId":null})");
  // The total includes the withdrawn student and the active count does not, hence 2 and 1.
  EXPECT_EQ(stats.at("totalStudents").as_int64(), 2);
  EXPECT_EQ(stats.at("activeStudents").as_int64(), 1);
  EXPECT_EQ(stats.at("classCount").as_int64(), 6);
  // The 150 is the transaction stamped with the present time above.
  EXPECT_EQ(stats.at("feesToday").as_double(), 150);
  EXPECT_EQ(stats.at("institutionName").as_string(), "Hill View High");
  EXPECT_EQ(stats.at("byLevel").at(0).at("level").as_string(), "high_school");

  // Deletes: a pupil who owes is kept, one who owes nothing goes.
  EXPECT_EQ(error("school_delete_student_cmd", R"({"studentId":")" + student_id + R"("})"),
            "This student owes 400.00 USD: settle the balance before deleting the student");
  EXPECT_EQ(to_compact_json(answer("school_delete_student_cmd", R"({"studentId":")" + zoe_id + R"("})")),
            R"({"success":true,"data":null})");
  // Looking Zoe up after her delete shows that the record is really gone and not just reported as
  // deleted.
  EXPECT_EQ(error("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + zoe_id + R"("})"),
            "Student not found");
  // The delete is accepted although Anesu was enrolled in this class and is still on record.
  EXPECT_EQ(to_compact_json(answer("school_delete_class_cmd", R"({"classId":")" + form1 + R"("})")),
            R"({"success":true,"data":null})");
}

// The first owner creates a class and a student, and the second then tries to reach them by their
// real ids. The answer is the same text a deleted record gives, so it does not tell whether the id
// exists elsewhere.
TEST_F(SchoolCommands, AnotherOrganisationsRecordsAreNotFound) {
  register_owner("first@oak.example", "First");
  const std::string class_id(ok("school_create_class_cmd", R"({"input":{"name":"Mine"}})").at("_id").as_string());
  const std::string student_id(
      ok("school_create_student_cmd", R"({"input":{"firstName":"A","lastName":"B"}})").at("_id").as_string());
  // Logging out ends the first owner's session before the second registers, so everything below
  // runs for the second organisation.
  answer("auth_logout");
  register_owner("second@oak.example", "Second");
  EXPECT_EQ(error("school_get_student_cmd", R"({"studentId":")" + student_id + R"("})"), "Student not found");
  // The input is empty, so nothing in it can be at fault and the refusal must come from the lookup
  // of the record.
  EXPECT_EQ(error("school_update_student_cmd", R"({"studentId":")" + student_id + R"(","input":{}})"),
            "Student not found");
  EXPECT_EQ(error("school_delete_class_cmd", R"({"classId":")" + class_id + R"("})"), "Class not found");
  EXPECT_EQ(error("school_update_class_cmd", R"({"classId":")" + class_id + R"(","input":{}})"), "Class not found");
  EXPECT_TRUE(ok("school_get_students_cmd").as_array().empty());
  EXPECT_EQ(ok("school_get_dashboard_stats_cmd").at("totalStudents").as_int64(), 0);
}

// Goes through three callers in turn: nobody signed in, a member without modules, then an owner.
// The owner's part separates arguments that cannot be read, which reject the call, from payloads
// the command itself refuses, which come back as an error reply.
TEST_F(SchoolCommands, RefusalsAndRejections) {
  EXPECT_EQ(to_compact_json(answer("school_get_students_cmd")), R"({"success":false,"error":"Not signed in"})");
  // The words match the line above but arrive another way: the snapshot has no envelope to carry
  // an error, so the call itself is rejected.
  EXPECT_EQ(rejection("school_build_fee_snapshot_cmd", R"({"input":{"orgId":"o","studentId":"s"}})"), "Not signed in");
  // A member of the organisation who was given no modules.
  put_collection("orgs", R"([{"_id":"org1","name":"Oak","ownerId":"someone"}])");
  // The member is written straight into the users file, with no modules listed, because
  // registering would produce an owner, who is not held back by the module check.
  write_text(
      secrets("offline-users.json"),
      R"([{"id":"offline_1_member","email":"m@oak.example","passwordHash":"x","companyId":"org1","createdAt":1}])");
  // The session must carry the same id as the record in the users file, since that is how the
  // member and the organisation are found.
  session_.replace(StoredSession{"offline_1_member", "m@oak.example", now_millis()});
  EXPECT_EQ(error("school_get_classes_cmd"), "Access denied: you are not assigned the school module");
  // The dashboard is open to every signed-in member of the organisation.
  EXPECT_EQ(ok("school_get_dashboard_stats_cmd").at("totalStudents").as_int64(), 0);
  // Clears the member's session so that the registration below starts with nobody signed in. The
  // payload checks at the end need a caller who may use the school commands.
  session_.replace(std::nullopt);
  register_owner("owner@oak.example");

  EXPECT_EQ(rejection("school_get_students_cmd", R"({"filters":{"status":5}})"),
            "invalid args `filters` for command `school_get_students_cmd`: invalid type: integer `5`, expected a "
            "string");
  // An absent key has its own wording, which repeats the command name inside the reason.
  EXPECT_EQ(rejection("school_create_student_cmd"),
            "invalid args `input` for command `school_create_student_cmd`: command school_create_student_cmd missing "
            "required key input");
  EXPECT_EQ(rejection("school_get_dashboard_stats_cmd", R"({"orgId":3})"),
            "invalid args `orgId` for command `school_get_dashboard_stats_cmd`: invalid type: integer `3`, expected a "
            "string");
  // Leaving additionalPayment out is fine, as the full school test does, but a null in its place
  // is refused as not being a number.
  EXPECT_EQ(
      rejection("school_build_fee_snapshot_cmd", R"({"input":{"orgId":"o","studentId":"s","additionalPayment":null}})"),
      "invalid args `input` for command `school_build_fee_snapshot_cmd`: invalid type: null, expected f64");
  EXPECT_EQ(rejection("school_build_fee_snapshot_cmd", R"({"input":{"orgId":"o"}})"),
            "invalid args `input` for command `school_build_fee_snapshot_cmd`: missing field `studentId`");
  // The key is present, so the argument counts as given and the null gets as far as the command.
  // That makes this an error reply and not a rejection like the missing key above.
  EXPECT_EQ(error("school_create_class_cmd", R"({"input":null})"), "Invalid class payload");
  EXPECT_EQ(error("school_update_settings_cmd", R"({"input":[]})"), "Invalid settings payload");
  EXPECT_EQ(error("school_create_student_cmd", R"({"input":{"lastName":"B"}})"), "firstName is required");
  // None of the refused creates and saves may leave a document behind.
  EXPECT_TRUE(collection("school_students").empty());
  EXPECT_TRUE(collection("school_settings").empty());
}

}  // namespace
}  // namespace oak
