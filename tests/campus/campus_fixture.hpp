// A signed-in school owner with two students, and the helpers the campus
// service tests share: a student or record created, and the change queue
// switched on.
#pragma once

#include <string>
#include <vector>

#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class CampusTest : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    ada_ = student(R"("firstName":"Ada","lastName":"Moyo","studentNumber":"ST1")");
    ben_ = student(R"("firstName":"Ben","lastName":"Ncube","studentNumber":"ST2")");
  }

  std::string student(const std::string& fields) {
    return text_of(data("school_create_student_cmd", R"({"input":{)" + fields + "}}"), "_id");
  }

  std::string id_of(std::string_view command, const std::string& input) {
    return text_of(data(command, R"({"input":)" + input + "}"), "_id");
  }


  // Changes of the school's synchronised collections are queued from now on.
  void queue_changes() {
    put_collection("database_settings", R"([{"orgId":")" + company_ + R"(","mode":"hybrid"}])");
  }
  std::vector<std::string> queued_collections() {
    std::vector<std::string> names;
    for (const auto& entry : collection("sync_queue")) names.push_back(text_of(entry, "collection"));
    return names;
  }

  static std::vector<std::string> keys_in(const json::value& value) {
    std::vector<std::string> keys;
    for (const auto& member : value.as_object()) keys.emplace_back(member.key());
    return keys;
  }
  static std::int64_t integer_of(const json::value& value, std::string_view key) {
    return value.as_object().at(key).to_number<std::int64_t>();
  }

  std::string ada_;
  std::string ben_;
};

}  // namespace oak::testing
