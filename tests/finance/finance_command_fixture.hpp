// A signed-in school owner calling the finance commands by name.
#pragma once

#include <string>
#include <vector>

#include "finance/finance_fixture.hpp"
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class FinanceCommandTest : public SchoolOwnerTest {
 protected:
  json::value data(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == true) << command << ": " << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("data") ? reply.at("data") : json::value();
  }
  std::string error(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == false) << command << ": " << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("error") ? std::string(reply.at("error").as_string()) : "";
  }
  // The organisation's journal entries' source references, in stored order.
  std::vector<std::string> posted_sources() {
    std::vector<std::string> sources;
    for (const auto& entry : collection("journal_entries")) sources.emplace_back(entry.at("sourceRef").as_string());
    return sources;
  }
  void corrupt(std::string_view name) {
    write_text(app_.db_dir() / local_collection_file_name(name), "not an envelope");
  }
  std::string org_arg() const { return R"("orgId":")" + company_ + R"(")"; }
};

}  // namespace oak::testing
