// What an approved member may do with the modules they were granted: a grant
// opens its own department's pages and nothing behind them.
#include "auth/identity_fixture.hpp"

namespace oak::testing {
namespace {

// Builds one school with an owner, a student, an audit entry and an approved clerk, then tries
// commands as the clerk under different module lists. The owner's session changes the grants and
// the clerk's session tests them, so a test that calls `grant` must sign the clerk in again before
// trying anything. A refusal has to match its message exactly and leave the audit and student
// collections unchanged. A second school's owner is used where the limit is the organisation and
// not the module.
class ModuleGrants : public IdentityTest {
 protected:
  // The order matters: registering the owner also signs them in, which lets the audit entry and
  // the student be created under that school. After the clerk registers, the owner signs in again,
  // because approving the request is the owner's act.
  void SetUp() override {
    IdentityTest::SetUp();
    json::object owner = register_owner("head@oak.example", "Oak");
    company_ = text_of(owner.at("user"), "companyId");
    // Gives the audit trail a row to lose, so that comparing it before and after a refused purge
    // means something.
    answer("audit_create_audit_log_cmd", R"({"data":{"action":"fees.changed"}})");
    json::value student = answer("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})");
    student_id_ = text_of(student.at("data"), "_id");

    json::object member = register_member("clerk@oak.example", company_, text_of(owner.at("user"), "id"));
    member_id_ = text_of(member.at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
    // Only one member has registered in this data root, so the first join request is the clerk's.
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(collection("join_requests")[0], "_id") + R"("})");
  }

  // `modules_json` is pasted in as JSON, so it must be a complete array such as ["library"] or [].
  // The new list replaces the old one: in the loops below, a refused grant follows an accepted
  // one. The owner is left signed in afterwards.
  void grant(const std::string& modules_json) {
    sign_in("head@oak.example", "pw-owner");
    EXPECT_EQ(call("users_update_allowed_modules_cmd",
                   R"({"input":{"userId":")" + member_id_ + R"(","allowedModules":)" + modules_json + "}}")
                  .text,
              R"({"success":true,"data":null})");
  }

  // Each call answers the access message and leaves both collections as they were.
  void expect_refused(const std::vector<std::pair<std::string, std::string>>& calls, const std::string& module) {
    // The snapshots load the collections directly and not through commands, so they work whatever
    // the current session may read. One module name serves the whole list, so calls refused for
    // different modules need separate lists.
    const std::string audit_before = to_compact_json(collection("audit_logs"));
    const std::string students_before = to_compact_json(collection("school_students"));
    for (const auto& [command, args] : calls) {
      EXPECT_EQ(call(command, args).text,
                R"({"success":false,"error":"Access denied: you are not assigned the )" + module + R"( module"})")
          << command;
    }
    EXPECT_EQ(to_compact_json(collection("audit_logs")), audit_before);
    EXPECT_EQ(to_compact_json(collection("school_students")), students_before);
  }

  // One read, one append and one purge. The cutoff in 2100 is later than entries written during
  // the test, so a purge that got through would remove rows and show up in the snapshot.
  std::vector<std::pair<std::string, std::string>> audit_calls() const {
    return {{"audit_get_audit_logs_by_org_cmd", R"({"orgId":")" + company_ + R"("})"},
            {"audit_create_audit_log_cmd", R"({"data":{"action":"forged"}})"},
            {"audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":"2100-01-01T00:00:00.000Z"})"}};
  }

  // Tests pick entries by position, [1] for the update and [2] for the delete, so the order must
  // stay. The update and delete aim at the student made in SetUp.
  std::vector<std::pair<std::string, std::string>> student_writes() const {
    return {{"school_create_student_cmd", R"({"input":{"firstName":"Eve","lastName":"Ncube"}})"},
            {"school_update_student_cmd", R"({"studentId":")" + student_id_ + R"(","input":{"lastName":"X"}})"},
            {"school_delete_student_cmd", R"({"studentId":")" + student_id_ + R"("})"}};
  }

  // These ids are generated by the commands and read from their replies in SetUp, so the call
  // lists can only be built after it has run.
  std::string company_;
  std::string member_id_;
  std::string student_id_;
};

TEST_F(ModuleGrants, DefaultMemberCannotReadForgeOrPurgeTheAuditTrail) {
  sign_in("clerk@oak.example", "pw-member");
  // Accounts are stored in order of registration, so index 1 is the clerk. The role "user" shows
  // that the approval took effect; without this check, the refusals below could come from a
  // membership that is still pending.
  ASSERT_EQ(text_of(offline_users()[1].at("metadata"), "role"), "user");
  expect_refused(audit_calls(), "audit");
  // The dashboard itself stays open.
  EXPECT_TRUE(answer("school_get_dashboard_stats_cmd").at("success").as_bool());
}

// Attendance opens the active student list, as a later test shows, but that reading right must not
// extend to creating, changing or deleting students.
TEST_F(ModuleGrants, AttendanceMemberCannotWriteStudents) {
  grant(R"(["attendance"])");
  sign_in("clerk@oak.example", "pw-member");
  expect_refused(student_writes(), "school");
  expect_refused(audit_calls(), "audit");
}

TEST_F(ModuleGrants, DepartmentGrantStillOpensItsPages) {
  grant(R"(["students"])");
  sign_in("clerk@oak.example", "pw-member");
  // The grant is called "students", while refusals for the same commands name the "school" module.
  // Entry [1] is the update of the existing student.
  EXPECT_EQ(call("school_update_student_cmd", student_writes()[1].second).text, R"({"success":true,"data":null})");
  expect_refused(audit_calls(), "audit");
}

// A page that offers students (a librarian lending, a teacher's register)
// reads the active list and the classes with its own key; every other list
// and every student write stays with "school".
TEST_F(ModuleGrants, StudentListReadOpensToThePagesThatOfferStudents) {
  // The exact filter matters: the same command with no filter, or with another status, is refused
  // further down.
  const std::string active = R"({"filters":{"status":"active"}})";
  const std::string denied = R"({"success":false,"error":"Access denied: you are not assigned the school module"})";
  struct Case {
    const char* grant;
    bool reads;
  };
  // Four grants that open the list come first and two that do not come last. Each round replaces
  // the previous grant, so the last two also show that earlier rights do not linger.
  for (const Case& c : {Case{R"(["library"])", true}, Case{R"(["attendance"])", true}, Case{R"(["hostel"])", true},
                        Case{R"(["finance"])", true}, Case{R"(["dashboard"])", false}, Case{R"(["assets"])", false}}) {
    grant(c.grant);
    sign_in("clerk@oak.example", "pw-member");
    const std::string read = call("school_get_students_cmd", active).text;
    if (c.reads) {
      EXPECT_NE(read.find(R"("firstName":"Ada")"), std::string::npos) << c.grant << read;
      // `rfind` with position 0 can match only at the very start, which makes this a prefix test:
      // a success reply whose list holds at least one record.
      EXPECT_EQ(read.rfind(R"({"success":true,"data":[{)", 0), 0u) << c.grant << read;
    } else {
      EXPECT_EQ(read, denied) << c.grant;
    }
    const std::string classes = call("school_get_classes_cmd", "{}").text;
    // SetUp creates no class, so the expected prefix stops at the opening bracket and also accepts
    // an empty list.
    EXPECT_EQ(classes.rfind(c.reads ? R"({"success":true,"data":[)" : denied, 0), 0u) << c.grant << classes;
    for (const char* other : {"{}", R"({"filters":{"status":"all"}})", R"({"filters":{"status":"graduated"}})"}) {
      EXPECT_EQ(call("school_get_students_cmd", other).text, denied) << c.grant << other;
    }
    // Being able to list active students does not open a single student's record by id.
    EXPECT_EQ(call("school_get_student_cmd", R"({"studentId":")" + student_id_ + R"("})").text, denied) << c.grant;
    expect_refused(student_writes(), "school");
  }
}

// Those who take fees read every pupil's balance (a leaver's too); the pages
// on the school's levels read its settings and its current term. Nothing else opens with them.
TEST_F(ModuleGrants, FeeTakersReadTheBalancesAndLevelPagesTheSettings) {
  sign_in("head@oak.example", "pw-owner");
  // Once withdrawn, Ada no longer counts as active, so finding her in the balances proves that
  // this list is not limited to active students.
  answer("school_update_student_cmd", R"({"studentId":")" + student_id_ + R"(","input":{"status":"withdrawn"}})");
  // The name differs from the registered "Oak", so finding it shows that the stored settings were
  // read. It also guards the loop: if the "Forged" write below got through in one round, the next
  // permitted read would no longer find "Oak College".
  answer("school_update_settings_cmd", R"({"input":{"institutionName":"Oak College"}})");
  const std::string school_denied = R"({"success":false,"error":"Access denied: you are not assigned the school module"})";
  struct Case {
    const char* grant;
    bool balances;
    bool settings;
  };
  // Fee grants open both balances and settings, level pages open settings only, and the last two
  // open neither. An empty list is still an approved member, just one without modules.
  for (const Case& c : {Case{R"(["finance"])", true, true}, Case{R"(["cashier"])", true, true},
                        Case{R"(["fees"])", true, true}, Case{R"(["library"])", false, true},
                        Case{R"(["timetable"])", false, true}, Case{"[]", false, false},
                        Case{R"(["assets"])", false, false}}) {
    grant(c.grant);
    sign_in("clerk@oak.example", "pw-member");
    const std::string balances = call("school_get_students_with_balances_cmd", "{}").text;
    if (c.balances) {
      EXPECT_NE(balances.find(R"("firstName":"Ada")"), std::string::npos) << c.grant << balances;
      EXPECT_NE(balances.find(R"("status":"withdrawn")"), std::string::npos) << c.grant << balances;
    } else {
      EXPECT_EQ(balances, school_denied) << c.grant;
    }
    const std::string settings = call("school_get_settings_cmd", "{}").text;
    const std::string term = call("school_get_current_academic_term_cmd", "{}").text;
    if (c.settings) {
      EXPECT_NE(settings.find(R"("institutionName":"Oak College")"), std::string::npos) << c.grant << settings;
      // This test creates no term, so only the success flag is checked and not a term's contents.
      EXPECT_NE(term.find(R"("success":true)"), std::string::npos) << c.grant << term;
    } else {
      EXPECT_EQ(settings, school_denied) << c.grant;
      EXPECT_EQ(term, school_denied) << c.grant;
    }
    EXPECT_EQ(call("school_update_settings_cmd", R"({"input":{"institutionName":"Forged"}})").text, school_denied)
        << c.grant;
    expect_refused(student_writes(), "school");
  }

  // Another school's owner reads its own school only, whatever it names.
  register_owner("elm@elm.example", "Elm");
  // Registration has left Elm's owner signed in. Naming Oak's id in the filter gives the same
  // empty list as naming nothing, so the session decides the school and not the argument.
  for (const std::string& args : {std::string("{}"), R"({"filters":{"orgId":")" + company_ + R"("}})"}) {
    EXPECT_EQ(call("school_get_students_with_balances_cmd", args).text, R"({"success":true,"data":[]})") << args;
  }
  EXPECT_EQ(call("school_get_settings_cmd", R"({"orgId":")" + company_ + R"("})").text.find("Oak College"),
            std::string::npos);
}

TEST_F(ModuleGrants, AnotherSchoolsOwnerReachesNothingOfThisSchool) {
  register_owner("elm@elm.example", "Elm");
  // Taken after Elm registers, so anything the registration itself writes is not mistaken for a
  // change made by the calls below.
  const std::string audit_before = to_compact_json(collection("audit_logs"));
  const std::string students_before = to_compact_json(collection("school_students"));
  // The reply for Oak's real id must equal the reply for an id that belongs to no school here, so
  // it does not even reveal that Oak has entries.
  EXPECT_EQ(call("audit_get_audit_logs_by_org_cmd", R"({"orgId":")" + company_ + R"("})").text,
            call("audit_get_audit_logs_by_org_cmd", R"({"orgId":"another"})").text);
  // Oak's entries are older than the cutoff too, yet the count of removed rows is 0, because the
  // purge covers only the caller's organisation.
  EXPECT_EQ(call("audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":"2100-01-01T00:00:00.000Z"})").text,
            R"({"success":true,"data":0})");
  // An owner gets past the module check, so the refusal comes from the lookup: a student of
  // another school is simply not found.
  EXPECT_EQ(call("school_delete_student_cmd", student_writes()[2].second).text,
            R"({"success":false,"error":"Student not found"})");
  EXPECT_EQ(call("school_get_students_cmd", R"({"filters":{"status":"active"}})").text,
            R"({"success":true,"data":[]})");
  EXPECT_EQ(call("school_get_classes_cmd", "{}").text, R"({"success":true,"data":[]})");
  EXPECT_EQ(to_compact_json(collection("audit_logs")), audit_before);
  EXPECT_EQ(to_compact_json(collection("school_students")), students_before);
}

}  // namespace
}  // namespace oak::testing
