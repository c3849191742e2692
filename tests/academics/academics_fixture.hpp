// A signed-in school owner with one class, one subject and one student of
// their own, and the answers of the academic commands read as data or error.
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
  // Makes a collection file unreadable: bytes that do not decrypt.
  void damage(std::string_view collection) {
    put_collection(collection, "[]");
    for (const auto& entry : fs::directory_iterator(app_.db_dir())) {
      const std::string name = entry.path().filename().string();
      if (name.find(collection) != std::string::npos && name.find(".lock") == std::string::npos) {
        write_text(entry.path(), "not a collection");
      }
    }
  }
};

inline std::vector<std::string> keys_in(const json::value& value) {
  std::vector<std::string> keys;
  for (const auto& member : value.as_object()) keys.emplace_back(member.key());
  return keys;
}

}  // namespace oak::testing
