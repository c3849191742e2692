// A signed-in school owner with two students, and the helpers the campus
// service tests share: a command's data or error, a collection made
// unreadable, and the change queue switched on.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ids.hpp"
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

  json::value data(std::string_view command, const std::string& args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == true) << command << " " << args << ": "
                                                                   << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("data") ? reply.at("data") : json::value();
  }
  std::string error(std::string_view command, const std::string& args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == false) << command << " " << args << ": "
                                                                    << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("error") ? std::string(reply.at("error").as_string())
                                                                    : "";
  }
  std::string id_of(std::string_view command, const std::string& input) {
    return text_of(data(command, R"({"input":)" + input + "}"), "_id");
  }

  // Makes a collection's file unreadable: bytes that do not decrypt.
  void damage(std::string_view collection) {
    put_collection(collection, "[]");
    for (const auto& entry : std::filesystem::directory_iterator(app_.db_dir())) {
      if (entry.path().filename().string().find(std::string(collection)) != std::string::npos) {
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "not a collection";
      }
    }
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
