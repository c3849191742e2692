// A signed-in school owner calling the finance commands by name (data and
// error read the envelopes, as for every school owner test).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "finance/finance_fixture.hpp"
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class FinanceCommandTest : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    add_staff({"e1", "e2"});  // the members the payroll records name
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
  // One figure of the "Ops ↔ GL" band (opsNet, glNet, notPosted).
  double band(std::string_view figure) {
    return data("accounting_get_ops_ledger_net_cmd", "{" + org_arg() + "}").at(figure).to_number<double>();
  }
  // Every file of the data folder, byte for byte (the locks aside): a write
  // that stores nothing new still re-encrypts its file.
  std::map<std::string, std::string> folder_bytes() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".lock") continue;
      files[entry.path().string()] = read_text(entry.path());
    }
    return files;
  }
  // Puts back every file `folder_bytes` gave.
  void restore(const std::map<std::string, std::string>& files) {
    for (const auto& [path, bytes] : files) write_text(path, bytes);
  }
};

}  // namespace oak::testing
