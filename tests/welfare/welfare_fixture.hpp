// A signed-in school owner with one student of their own and one student of
// another school, and the helpers the welfare command tests share.
#pragma once

#include <string>
#include <vector>

#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class WelfareTest : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    put_collection("school_students",
                   R"([{"_id":"ada","orgId":")" + company_ +
                       R"(","firstName":"Ada","lastName":"Moyo","studentNumber":"ST261000A"},)"
                       R"({"_id":"bo","orgId":")" + company_ +
                       R"(","firstName":"Bo"},)"
                       R"({"_id":"foreign","orgId":"other-school","firstName":"Xe","lastName":"Y","studentNumber":"N"}])");
  }

  // The `_id` of what a create answers.
  std::string created(std::string_view command, const std::string& input) {
    json::value document = data(command, R"({"input":)" + input + "}");
    return document.is_object() ? text_of(document, "_id") : "";
  }

  static std::vector<std::string> keys_in(const json::value& value) {
    std::vector<std::string> keys;
    for (const auto& member : value.as_object()) keys.emplace_back(member.key());
    return keys;
  }

  static std::vector<std::string> ids(const json::value& list) {
    std::vector<std::string> out;
    for (const auto& document : list.as_array()) out.push_back(text_of(document, "_id"));
    return out;
  }

  // The change queue's changes of `collection` (its updates and deletes).
  std::size_t queued(std::string_view collection_name) {
    std::size_t count = 0;
    for (const auto& entry : collection("sync_queue")) {
      const json::value* name = entry.as_object().if_contains("collection");
      // A revive entry carries no change of its own (a mark made under an id it had before).
      if (entry.as_object().if_contains("operation") && entry.at("operation") == "revive") continue;
      if (name != nullptr && name->is_string() && name->as_string() == collection_name) ++count;
    }
    return count;
  }

  // Changes are queued only for a school that synchronises.
  void synchronise() {
    put_collection("database_settings", R"([{"_id":"s","orgId":")" + company_ +
                                            R"(","mode":"hybrid","syncAfterSave":true}])");
  }
};

}  // namespace oak::testing
