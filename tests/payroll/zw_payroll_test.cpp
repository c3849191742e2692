// The Zimbabwe figures against the table the pages' copy runs too, the
// records the computation must leave alone, and where the written keys go.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "accounting/payroll_accrual.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "payroll/zw/zw_payroll.hpp"

namespace oak::testing {
namespace {

// Loads the shared table from the source tree, so the tests do not depend on the directory they
// are run from. If the text does not parse to an object, the expectation fails and an empty object
// is returned; the callers' `at` then throws instead of passing over missing rows.
json::object payroll_cases() {
  std::ifstream in(std::string(OAK_TEST_SOURCE_DIR) + "/tests/payroll/zw_payroll_cases.json");
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = parse_json(text.str());
  EXPECT_TRUE(parsed && parsed->is_object());
  return parsed && parsed->is_object() ? parsed->get_object() : json::object{};
}

// For literals written in the tests: the text must be a valid JSON object, since the parse result
// is used unchecked.
json::object object_of(std::string_view text) { return parse_json(text)->get_object(); }

// The keys come in the order the object holds them, which is what the placement tests compare.
std::vector<std::string> keys_of(const json::object& object) {
  std::vector<std::string> keys;
  for (const auto& member : object) keys.emplace_back(member.key());
  return keys;
}

// Exact doubles: the page's copy must give these very numbers.
TEST(ZwPayroll, GivesTheTableFiguresExactly) {
  const json::object cases = payroll_cases();
  // An empty table would let the loop below run zero times and pass, so it is ruled out first.
  ASSERT_FALSE(cases.at("figures").as_array().empty());
  for (const json::value& row : cases.at("figures").as_array()) {
    const json::object& expected = row.as_object();
    const double gross = expected.at("gross").to_number<double>();
    // The gross goes in as the table's own JSON value, not as the converted double, so whole and
    // fractional numbers both reach the computation as written.
    json::object record = compute_zw_payroll(json::object{{"gross", expected.at("gross")}});
    const std::string label = "gross " + to_compact_json(expected.at("gross"));
    const json::object& deductions = record.at("deductions").as_object();
    EXPECT_EQ(record.at("zwPaye").as_double(), expected.at("paye").to_number<double>()) << label;
    EXPECT_EQ(record.at("zwAidsLevy").as_double(), expected.at("aidsLevy").to_number<double>()) << label;
    EXPECT_EQ(record.at("zwNssaEmployee").as_double(), expected.at("nssa").to_number<double>()) << label;
    // Employee and employer are held to the same figure: the table has a single NSSA column for
    // both.
    EXPECT_EQ(record.at("zwNssaEmployer").as_double(), expected.at("nssa").to_number<double>()) << label;
    EXPECT_EQ(record.at("net").as_double(), expected.at("net").to_number<double>()) << label;
    EXPECT_EQ(record.at("netPay").as_double(), expected.at("net").to_number<double>()) << label;
    EXPECT_EQ(record.at("employerCost").as_double(), expected.at("employerCost").to_number<double>()) << label;
    EXPECT_EQ(deductions.at("tax").as_double(), expected.at("tax").to_number<double>()) << label;
    EXPECT_EQ(deductions.at("insurance").as_double(), expected.at("nssa").to_number<double>()) << label;
    // The accrual's reader has to agree with the computation's writer: it must find the cost in
    // the record just produced.
    EXPECT_EQ(payroll_employer_cost(json::value(record)), expected.at("employerCost").to_number<double>()) << label;
    // The bare figures are checked beside the record, so the two ways of asking cannot drift
    // apart.
    EXPECT_EQ(zw_payroll_figures(gross).net, expected.at("net").to_number<double>()) << label;
  }
}

TEST(ZwPayroll, LeavesRecordsItDoesNotApplyToExactlyAsTheyCame) {
  const json::object cases = payroll_cases();
  for (const json::value& row : cases.at("notComputed").as_array()) {
    const json::object& record = row.at("record").as_object();
    // Comparing the written text also catches a key that was added or moved, not just a changed
    // value.
    EXPECT_EQ(to_compact_json(compute_zw_payroll(record)), to_compact_json(record)) << row.at("why").as_string();
  }
}

TEST(ZwPayroll, WritesItsKeysInPlaceOrAtTheEnd) {
  json::object bare = compute_zw_payroll(object_of(R"({"employeeId":"e1","gross":150})"));
  // With just an id and a gross given, both stay in front and the computed keys follow in a fixed
  // order, `deductions` last.
  EXPECT_EQ(keys_of(bare), (std::vector<std::string>{"employeeId", "gross", "payrollCountry", "currency", "zwPaye",
                                                     "zwAidsLevy", "zwNssaEmployee", "zwNssaEmployer",
                                                     "employerCost", "net", "netPay", "deductions"}));
  EXPECT_EQ(keys_of(bare.at("deductions").as_object()),
            (std::vector<std::string>{"tax", "insurance", "retirement", "other", "paye", "aidsLevy", "nssaEmployee",
                                      "nssaEmployer"}));

  // Given keys keep their places; a lower-case "usd" is USD and is written so.
  json::object given = compute_zw_payroll(
      object_of(R"({"net":999,"currency":"usd","deductions":{"tax":1,"other":5},"gross":150,"payrollCountry":null,"country":"ZA"})"));
  // A null `payrollCountry` counts as not given and is filled in where it stands. The separate
  // `country` of "ZA" does not stop the computation and is left in its place.
  EXPECT_EQ(keys_of(given), (std::vector<std::string>{"net", "currency", "deductions", "gross", "payrollCountry",
                                                      "country", "zwPaye", "zwAidsLevy", "zwNssaEmployee",
                                                      "zwNssaEmployer", "employerCost", "netPay"}));
  EXPECT_EQ(given.at("currency").as_string(), "USD");
  EXPECT_EQ(given.at("payrollCountry").as_string(), "ZW");
  // From 150 go the tax of 10.30 and the NSSA of 6.75, which leaves 132.95; the sent net of 999
  // has no effect.
  EXPECT_EQ(given.at("net").as_double(), 132.95);
  // The sent deductions are replaced, not added to: `other` falls from 5 to 0, and so never comes
  // off the net.
  EXPECT_EQ(given.at("deductions").at("other").as_double(), 0);
  EXPECT_EQ(given.at("deductions").at("tax").as_double(), 10.3);
}

TEST(ZwPayroll, EmployerCostFallsBackToGrossPlusEmployerNssa) {
  // A numeric `employerCost` wins over the gross. Otherwise the cost is the gross plus the
  // employer's NSSA, where a missing or quoted number counts as zero: "12" alone gives 0, and a
  // gross of "1000" beside an NSSA of 2 gives 2. A value that is not an object costs nothing.
  const std::pair<std::string, double> cases[] = {
      {R"({"gross":1000,"zwNssaEmployer":31.5})", 1031.5},
      {R"({"employerCost":"12"})", 0},
      {R"({"employerCost":7,"gross":1000})", 7},
      {R"({"gross":"1000","zwNssaEmployer":2})", 2},
      {R"([1000])", 0},
  };
  for (const auto& [record, cost] : cases) {
    EXPECT_DOUBLE_EQ(payroll_employer_cost(*parse_json(record)), cost) << record;
  }
}

}  // namespace
}  // namespace oak::testing
