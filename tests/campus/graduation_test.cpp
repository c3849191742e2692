// The graduation list: the certificate rule, the one record per student and
// the copy of the student taken at the create.
#include <set>

#include "campus/campus_fixture.hpp"
#include "school/graduation/graduation_list.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Checks the graduation list at two levels: the certificate number rule is called directly with a
// fixed date, and the rest goes through the create, update and delete commands. A record is
// created for a student, whose names and number are copied into it, and a later update of a
// graduated record issues the certificate number. The command tests lean on the fixture's Ada,
// whose student number ST1 shows up in the expected certificate.
class Graduation : public CampusTest {
 protected:
  // Gives the whole reply, so a test takes the record from `data` or compares the refusal as text.
  json::value patch(const std::string& id, const std::string& input) {
    return answer("graduation_update_cmd", R"({"recordId":")" + id + R"(","input":)" + input + "}");
  }
};

// An empty, null or absent student number is replaced by GRAD- and the record's id, which keeps
// the numbers apart. An id wrapped as `$oid` is read as the text inside it.
TEST_F(Graduation, CertificateNumbersAreUniquePerRecord) {
  const struct {
    std::string record;
    std::string number;
  } cases[] = {
      {R"({"_id":"r1","studentNumber":"ST240001"})", "CERT-ST240001-2025-03-03"},
      {R"({"_id":"r2","studentNumber":""})", "CERT-GRAD-r2-2025-03-03"},
      {R"({"_id":"r3","studentNumber":null})", "CERT-GRAD-r3-2025-03-03"},
      {R"({"_id":{"$oid":"r4"}})", "CERT-GRAD-r4-2025-03-03"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(issued_certificate_number(parse_json(c.record)->as_object(), "2025-03-03"), c.number) << c.record;
  }
}

TEST_F(Graduation, AGraduatedRecordCarriesACertificateAfterEveryUpdate) {
  // Created as graduated, so `graduatedAt` is set at once. The null program leaves no member,
  // while the given gown size is kept.
  json::value created = data("graduation_create_cmd", R"({"input":{"studentId":")" + ada_ +
                                                         R"(","status":"graduated","program":null,"gownSize":"M"}})");
  EXPECT_EQ(keys_in(created), (std::vector<std::string>{"_id", "orgId", "studentId", "status", "recordedBy",
                                                        "createdAt", "updatedAt", "studentFirstName",
                                                        "studentLastName", "studentNumber", "educationLevel",
                                                        "gownSize", "graduatedAt"}));
  // The create issues no number; the next update does.
  EXPECT_FALSE(created.as_object().contains("certificateNumber"));
  const std::string id = text_of(created, "_id");
  const std::string expected = "CERT-ST1-" + today_date_text();
  // A patch that touches nothing but the notes is enough to have the number issued.
  EXPECT_EQ(text_of(patch(id, R"({"notes":"x"})").at("data"), "certificateNumber"), expected);
  // A blank number counts as missing and is issued again, whereas the caller's own text in the
  // next patch stands.
  EXPECT_EQ(text_of(patch(id, R"({"certificateNumber":""})").at("data"), "certificateNumber"), expected);
  EXPECT_EQ(text_of(patch(id, R"({"certificateNumber":"MINE"})").at("data"), "certificateNumber"), "MINE");
  EXPECT_EQ(to_compact_json(patch(id, R"({"status":"Graduated"})")),
            R"({"success":false,"error":"Invalid graduation status"})");
  // The patch is accepted, but the student and the creator of a record cannot be changed by it.
  json::value kept = patch(id, R"({"studentId":"other","recordedBy":"x","status":3})").at("data");
  EXPECT_EQ(text_of(kept, "studentId"), ada_);
  EXPECT_EQ(text_of(kept, "recordedBy"), owner_id_);

  // Two graduates without a student number get two numbers.
  const std::string plain = student(R"("firstName":"Cy","lastName":"Dube")");
  const std::string other = student(R"("firstName":"Di","lastName":"Dube")");
  std::set<std::string> numbers;
  // Both records are graduated on the same day with a null student number, so the record ids are
  // what tells the certificates apart. A set drops duplicates: a shared number would leave its
  // size at 1.
  for (const std::string& s : {plain, other}) {
    std::string record = id_of("graduation_create_cmd", R"({"studentId":")" + s + R"("})");
    json::value graduated = patch(record, R"({"status":"graduated","studentNumber":null})").at("data");
    numbers.insert(text_of(graduated, "certificateNumber"));
  }
  EXPECT_EQ(numbers.size(), 2u);
}

TEST_F(Graduation, OneRecordPerStudentInTheSchool) {
  // The payload must be an object, then the id must be given, and then the student must exist.
  const std::pair<std::string, std::string> cases[] = {
      {R"([])", "Invalid graduation payload"},
      {R"({"studentId":""})", "studentId is required"},
      {R"({"studentId":"nobody"})", "Student not found"},
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("graduation_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  const std::string id = id_of("graduation_create_cmd", R"({"studentId":")" + ada_ + R"(","status":"unknown"})");
  // Create turns an unknown status into "eligible", where an update refuses it.
  EXPECT_EQ(text_of(collection("school_graduation")[0], "status"), "eligible");
  EXPECT_EQ(error("graduation_create_cmd", R"({"input":{"studentId":")" + ada_ + R"("}})"),
            "Student is already on the graduation list");
  // The delete takes the record off the list, so a second delete finds nothing and the student may
  // be listed again.
  data("graduation_delete_cmd", R"({"recordId":")" + id + R"("})");
  EXPECT_EQ(error("graduation_delete_cmd", R"({"recordId":")" + id + R"("})"), "Graduation record not found");
  // Put on the list again, the pupil's record takes the id every device gives it.
  EXPECT_EQ(id_of("graduation_create_cmd", R"({"studentId":")" + ada_ + R"("})"), id);
}

}  // namespace
}  // namespace oak::testing
