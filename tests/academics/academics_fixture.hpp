// A signed-in school owner with one class, one subject and one student of
// their own, and the ids and queued changes the academic commands leave.
#pragma once

#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class AcademicsTest : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    put_collection("school_classes", R"([{"_id":"c1","orgId":")" + company_ + R"(","name":"Form 1A"},
                                         {"_id":"c2","orgId":")" + company_ + R"(","name":"Form 2B"},
                                         {"_id":"cx","orgId":"elsewhere","name":"Foreign class"}])");
    put_collection("school_subjects", R"([{"_id":"s1","orgId":")" + company_ + R"(","name":"Maths"}])");
    put_collection("school_students", R"([{"_id":"st1","orgId":")" + company_ +
                                          R"(","firstName":"Ada","lastName":"Moyo","studentNumber":"ST1","classId":"c1"},
                                         {"_id":"stx","orgId":"elsewhere","firstName":"Eve"}])");
  }

  std::string created_id(std::string_view command, const std::string& input) {
    return text_of(data(command, R"({"input":)" + input + "}"), "_id");
  }
  // Orders every stored change of the organisation the way it was queued.
  void enable_sync() {
    put_collection("database_settings", R"([{"orgId":")" + company_ + R"(","mode":"hybrid"}])");
  }
  std::vector<std::string> queued(std::string_view collection) {
    std::vector<std::string> entries;
    for (const auto& entry : this->collection("sync_queue")) {
      if (entry.at("collection").as_string() == collection) {
        entries.push_back(text_of(entry, "operation") + " " + text_of(entry, "documentId"));
      }
    }
    return entries;
  }
};

inline std::vector<std::string> keys_in(const json::value& value) {
  std::vector<std::string> keys;
  for (const auto& member : value.as_object()) keys.emplace_back(member.key());
  return keys;
}

}  // namespace oak::testing
