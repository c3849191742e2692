// Numbers at the edges of a double stored by one school, through a student's
// patch, an attendance entry, an admission and a payroll record: each is
// stored as itself or refused before anything is written, every collection
// still reads, and both schools' commands go on answering (the other
// school's lists and figures, and the first school's own undo).
#include <bit>

#include "store/collection_names.hpp"
#include "store/collection_text.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class ExtremeNumbers : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})");
    register_owner("head@elm.example", "Elm", "pw-elm");
    b_student_ = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ben","lastName":"Dube"}})"), "_id");
  }
  void as_a() { sign_in("head@oak.example", "pw-owner"); }
  void as_b() { sign_in("head@elm.example", "pw-elm"); }

  std::string b_student_;
};

TEST_F(ExtremeNumbers, OneSchoolsEdgesOfADoubleLeaveEveryCollectionAndBothSchoolsAnswering) {
  const char* numbers[] = {"1e301", "-1.797e308", "5e-324", "1.7976931348623157e308"};
  for (const char* number : numbers) {
    SCOPED_TRACE(number);
    const std::string n(number);
    as_b();
    // Stored as itself: the patch of a student and the free members of the others.
    data("school_update_student_cmd", R"({"studentId":")" + b_student_ + R"(","input":{"feesOwed":)" + n + "}}");
    data("attendance_upsert_cmd", R"({"input":{"studentId":")" + b_student_ +
                                      R"(","date":"2026-02-02","status":"present","note":)" + n + "}}");
    data("admissions_create_cmd", R"({"input":{"firstName":"Tumi","lastName":"Banda","note":{"score":)" + n + "}}}");
    // A payroll record either takes the figure or refuses it with its text; nothing half-stored.
    const json::value pay = answer("payroll_create_record_cmd",
                                   R"({"data":{"employeeId":"e1","payPeriod":"2026-06","gross":)" + n + "}}");
    ASSERT_TRUE(pay.is_object()) << number;
    if (pay.at("success") == false) EXPECT_FALSE(pay.at("error").as_string().empty());

    for (std::string_view name : known_collection_names()) {
      auto read = read_collection_text(app_.db_dir(), name);
      EXPECT_TRUE(read) << name << ": " << read.error();
    }
    const json::value student = data("school_get_student_cmd", R"({"studentId":")" + b_student_ + R"("})");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(student.at("feesOwed").to_number<double>()),
              std::bit_cast<std::uint64_t>(parse_json(n)->to_number<double>()));
    // B's own undo, and B's figures.
    data("school_update_student_cmd", R"({"studentId":")" + b_student_ + R"(","input":{"feesOwed":0}})");
    data("school_get_dashboard_stats_cmd");

    as_a();
    EXPECT_EQ(data("school_get_students_cmd").as_array().size(), 1u);
    data("school_get_dashboard_stats_cmd");
    data("analytics_get_reports_page_data_cmd");
    data("attendance_get_term_stats_cmd");
    data("admissions_get_cmd");
    data("payroll_get_records_for_current_org_cmd");
  }
}

}  // namespace
}  // namespace oak::testing
