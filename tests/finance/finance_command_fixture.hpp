// A signed-in school owner calling the finance commands by name (data and
// error read the envelopes, as for every school owner test).
#pragma once

#include <string>
#include <vector>

#include "finance/finance_fixture.hpp"
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class FinanceCommandTest : public SchoolOwnerTest {
 protected:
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
