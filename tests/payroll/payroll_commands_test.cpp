// Payroll records and leave requests through the real command table: the
// computed record, key orders, the lists' order, cut and filters, the
// organisation rule, look-ups by `_id` alone, and who may call what.
#include <map>

#include "payroll/payroll_fixture.hpp"

namespace oak::testing {
namespace {

// The tests name their employees by the ids e1, e2 and e9, which are put on the staff before each
// test begins.
class PayrollCommands : public PayrollTest {
 protected:
  void SetUp() override {
    PayrollTest::SetUp();
    add_staff({"e1", "e2", "e9"});
  }
};

TEST_F(PayrollCommands, CreateStoresTheComputedRecordInKeyOrder) {
  // The payload tries to set what the store decides (`_id`, `createdAt`) and what the computation
  // decides (`net`, the tax), to show which of the sent values survive.
  json::value stored = data("payroll_create_record_cmd",
                            R"({"data":{"_id":"mine","employeeId":"e1","payPeriod":"2026-06","gross":1500,)"
                            R"("deductions":{"tax":100},"net":999,"createdAt":"old","recordId":7}})");
  // Keys that were sent keep their places even where the value is replaced, such as `_id` and
  // `net`; the computed ones follow, and `orgId` comes last.
  EXPECT_EQ(keys_of(stored), (std::vector<std::string>{"_id", "employeeId", "payPeriod", "gross", "deductions", "net",
                                                       "createdAt", "recordId", "payrollCountry", "currency", "zwPaye",
                                                       "zwAidsLevy", "zwNssaEmployee", "zwNssaEmployer",
                                                       "employerCost", "netPay", "employeeName", "updatedAt",
                                                       "orgId"}));
  EXPECT_NE(text_of(stored, "_id"), "mine");
  EXPECT_NE(text_of(stored, "createdAt"), "old");
  EXPECT_EQ(stored.at("recordId"), 7);  // a given recordId is kept, of any type
  EXPECT_EQ(text_of(stored, "orgId"), company_);
  // For a gross of 1500 the tax is PAYE 355 plus the levy 10.65, so 365.65. Taking off the
  // employee's NSSA of 31.50 as well leaves 1102.85, and the employer's equal share brings the
  // cost to 1531.50. The sent net of 999 and tax of 100 are gone.
  EXPECT_EQ(stored.at("zwPaye").as_double(), 355);
  EXPECT_EQ(stored.at("deductions").at("tax").as_double(), 365.65);
  EXPECT_EQ(stored.at("net").as_double(), 1102.85);
  EXPECT_EQ(stored.at("employerCost").as_double(), 1531.5);
  ASSERT_EQ(collection("payroll_records").size(), 1u);

  // A gross that is no number is no pay: refused, nothing stored.
  EXPECT_EQ(error("payroll_create_record_cmd", R"({"data":{"employeeId":"e2","gross":"1500"}})"),
            "gross must be a number");
  ASSERT_EQ(collection("payroll_records").size(), 1u);
  // Without a gross there is nothing to compute: no country, currency or pay figures are added,
  // and the record is still accepted. `_id` ends up last because this payload did not send one.
  json::value fresh = data("payroll_create_record_cmd", R"({"data":{"employeeId":"e2"}})");
  EXPECT_EQ(keys_of(fresh), (std::vector<std::string>{"employeeId", "employeeName", "createdAt", "updatedAt", "recordId", "orgId",
                                                      "_id"}));
  // With no recordId sent, one of 24 characters is generated.
  EXPECT_EQ(text_of(fresh, "recordId").size(), 24u);
}

TEST_F(PayrollCommands, RefusalsWriteNothing) {
  // JSON that is valid but not an object is answered with an error envelope, and records and leave
  // requests each have their own wording.
  for (const char* payload : {"null", "[1,2]", "\"x\"", "5"}) {
    EXPECT_EQ(error("payroll_create_record_cmd", std::string(R"({"data":)") + payload + "}"),
              "Invalid payroll payload");
    EXPECT_EQ(error("payroll_create_leave_request_cmd", std::string(R"({"data":)") + payload + "}"),
              "Invalid leave request payload");
  }
  // Leaving `data` out altogether is different from sending null: the call itself is rejected and
  // no envelope is answered.
  EXPECT_EQ(rejection("payroll_create_record_cmd", "{}").empty(), false);
  // A limit has to be a whole number of zero or more; negative, fractional and quoted limits all
  // reject the call.
  for (const char* limit : {"-1", "2.5", "\"10\""}) {
    rejection("payroll_get_records_for_current_org_cmd", std::string(R"({"limit":)") + limit + "}");
    rejection("payroll_get_leave_requests_for_current_org_cmd", std::string(R"({"limit":)") + limit + "}");
  }
  rejection("payroll_get_record_cmd", R"({"recordId":5})");
  // Both collections are checked after all the refusals, so one that wrote before failing would be
  // seen here.
  EXPECT_TRUE(collection("payroll_records").empty());
  EXPECT_TRUE(collection("leave_requests").empty());
}

TEST_F(PayrollCommands, RecordsAreFoundByTheirIdInTheCallersSchoolOnly) {
  // The other school's record shares the recordId "r-own" with the caller's, so a look-up by that
  // field, or one that ignores the school, would find something to return.
  put_collection("payroll_records", R"([{"_id":"foreign","orgId":"elsewhere","gross":5,"recordId":"r-own"}])");
  json::value own = data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":100,"recordId":"r-own"}})");
  const std::string id = text_of(own, "_id");

  // Another school's record reads as null with success, the same answer as for an id that matches
  // nothing, so the caller does not learn that it exists.
  EXPECT_EQ(to_compact_json(answer("payroll_get_record_cmd", R"({"recordId":"foreign"})")),
            R"({"success":true,"data":null})");
  EXPECT_EQ(to_compact_json(answer("payroll_get_record_cmd", R"({"recordId":"r-own"})")),
            R"({"success":true,"data":null})");
  EXPECT_EQ(text_of(data("payroll_get_record_cmd", R"({"recordId":")" + id + R"("})"), "_id"), id);

  // The second entry is wrong twice, with an unknown id and an array for data, and must still say
  // "not found": the record is looked up before the payload is judged.
  const std::pair<std::string, std::string> refused[] = {
      {"payroll_update_record_cmd", R"({"recordId":"foreign","data":{"gross":1}})"},
      {"payroll_update_record_cmd", R"({"recordId":"r-own","data":[1,2]})"},
      {"payroll_delete_record_cmd", R"({"recordId":"foreign"})"},
      {"payroll_delete_record_cmd", R"({"recordId":"r-own"})"},
  };
  for (const auto& [command, args] : refused) EXPECT_EQ(error(command, args), "Payroll record not found") << args;
  // With an id that is found, the same array now reaches the payload check and gets its error.
  EXPECT_EQ(error("payroll_update_record_cmd", R"({"recordId":")" + id + R"(","data":[1,2]})"),
            "Invalid update payload");
  EXPECT_EQ(error("payroll_get_records_by_org_cmd", R"({"orgId":"elsewhere"})"), "Cannot access another organization");
  // An empty orgId is not a shorthand for the caller's own school; it is refused like any other
  // foreign id.
  EXPECT_EQ(error("payroll_get_records_by_period_cmd", R"({"orgId":"","payPeriod":"x"})"),
            "Cannot access another organization");
  // Both records are still there, so the refused deletes removed nothing.
  EXPECT_EQ(collection("payroll_records").size(), 2u);

  EXPECT_EQ(data("payroll_delete_record_cmd", R"({"recordId":")" + id + R"("})"), true);
  // The delete goes by `_id`, so the foreign record with the same recordId stays exactly as it
  // was.
  EXPECT_EQ(to_compact_json(collection("payroll_records")),
            R"([{"_id":"foreign","orgId":"elsewhere","gross":5,"recordId":"r-own"}])");
}

TEST_F(PayrollCommands, AnEditRecomputesTheFiguresOverTheMergedRecord) {
  const std::string id = create("payroll_create_record_cmd", R"({"employeeId":"e1","payPeriod":"2026-06","gross":1000})");
  // The creation time is read from the store before the edit, to be compared with the answer
  // afterwards.
  const std::string created_at = text_of(collection("payroll_records")[0], "createdAt");
  // What the payroll page sends on an edit: its own split and net.
  json::value edited = data("payroll_update_record_cmd",
                            R"({"recordId":")" + id + R"(","data":{"_id":"x","orgId":"elsewhere","gross":1500,)"
                            R"("deductions":{"tax":100,"insurance":0,"retirement":0,"other":0},"net":1400}})");
  // The `_id` and `orgId` in the edit are ignored; otherwise an edit could move a record into
  // another school.
  EXPECT_EQ(text_of(edited, "_id"), id);
  EXPECT_EQ(text_of(edited, "orgId"), company_);
  EXPECT_EQ(text_of(edited, "createdAt"), created_at);
  // The page's net of 1400 is 1500 less its own tax of 100. It gives way to the computed 1102.85,
  // and the tax below to 365.65, the same figures a creation at this gross gives.
  EXPECT_EQ(edited.at("net").as_double(), 1102.85);
  EXPECT_EQ(edited.at("netPay").as_double(), 1102.85);
  EXPECT_EQ(edited.at("zwPaye").as_double(), 355);
  EXPECT_EQ(edited.at("employerCost").as_double(), 1531.5);
  EXPECT_EQ(edited.at("deductions").at("tax").as_double(), 365.65);
  // The answer must be the stored document itself, key order included, and not a separate view of
  // it.
  EXPECT_EQ(to_compact_json(collection("payroll_records")[0]), to_compact_json(edited));

  // A record kept in another currency keeps the figures it is given.
  const std::string rand = create("payroll_create_record_cmd", R"({"employeeId":"e2","currency":"ZAR","gross":9000,"net":8000})");
  // The edit does not repeat the currency, so ZAR has to come from the stored record. Judging the
  // edit alone would miss it and compute Zimbabwe figures over the given net.
  json::value kept = data("payroll_update_record_cmd", R"({"recordId":")" + rand + R"(","data":{"gross":9500,"net":8400}})");
  EXPECT_EQ(text_of(kept, "currency"), "ZAR");
  EXPECT_EQ(kept.at("net"), 8400);
  EXPECT_FALSE(kept.as_object().contains("zwPaye"));
}

TEST_F(PayrollCommands, ListsOrderFilterAndCut) {
  // The rows cover the awkward shapes: "b" wraps its employee id in `$oid`, "d" has a numeric
  // employee id with neither period nor date, and "z" belongs to another school though it has the
  // newest period.
  put_collection("payroll_records",
                 R"([{"_id":"a","orgId":")" + company_ + R"(","payPeriod":"2026-05","employeeId":"e1","createdAt":"2026-05-30T00:00:00.000Z"},)"
                 R"({"_id":"b","orgId":")" + company_ + R"(","payPeriod":"2026-06","employeeId":{"$oid":"e2"},"createdAt":"2026-06-01T00:00:00.000Z"},)"
                 R"({"_id":"c","orgId":")" + company_ + R"(","payPeriod":"2026-06","employeeId":"e1","createdAt":"2026-06-02T00:00:00.000Z"},)"
                 R"({"_id":"d","orgId":")" + company_ + R"(","employeeId":5},)"
                 R"({"_id":"z","orgId":"elsewhere","payPeriod":"2026-07","employeeId":"e1"}])");
  const std::string org = R"("orgId":")" + company_ + R"(")";
  // Each case is a command and its arguments joined by a bar. Lists by school and by employee run
  // newest first with the undated "d" last, but the list by period gives "b" before the newer "c".
  // Periods match as exact text, so "2026-6" finds nothing, and the number 5 is not found as "5".
  // A null limit cuts nothing, while 0 cuts everything.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {R"(payroll_get_records_by_org_cmd|{)" + org + "}", {"c", "b", "a", "d"}},
      {R"(payroll_get_records_by_period_cmd|{)" + org + R"(,"payPeriod":"2026-06"})", {"b", "c"}},
      {R"(payroll_get_records_by_period_cmd|{)" + org + R"(,"payPeriod":"2026-6"})", {}},
      {R"(payroll_get_records_by_employee_cmd|{"employeeId":"e1"})", {"c", "a"}},
      {R"(payroll_get_records_by_employee_cmd|{"employeeId":"e2"})", {"b"}},
      {R"(payroll_get_records_by_employee_cmd|{"employeeId":"5"})", {}},
      {R"(payroll_get_records_for_current_org_cmd|{"limit":null})", {"c", "b", "a", "d"}},
      {R"(payroll_get_records_for_current_org_cmd|{"limit":2})", {"c", "b"}},
      {R"(payroll_get_records_for_current_org_cmd|{"limit":0})", {}},
  };
  for (const auto& [call_text, expected] : cases) {
    // The first bar is the divider: command names contain none, so a bar inside the arguments
    // would do no harm.
    const std::size_t bar = call_text.find('|');
    EXPECT_EQ(ids(data(call_text.substr(0, bar), call_text.substr(bar + 1))), expected) << call_text;
  }
}

TEST_F(PayrollCommands, LeaveRequestsKeepTheirStatusAsSentAndListNewestFirst) {
  // `_id` and `orgId` are sent on purpose, to show that they are replaced by the store's own
  // values.
  json::value stored = data("payroll_create_leave_request_cmd",
                            R"({"data":{"employeeId":"e1","leaveType":"Annual","status":"Pending","_id":"x","orgId":"y"}})");
  EXPECT_EQ(keys_of(stored), (std::vector<std::string>{"employeeId", "leaveType", "status", "_id", "orgId",
                                                       "createdAt", "updatedAt", "submittedDate", "requestId"}));
  // The submission date is the creation time itself, which is what puts the new request at the top
  // of the lists below.
  EXPECT_EQ(text_of(stored, "submittedDate"), text_of(stored, "createdAt"));
  EXPECT_EQ(text_of(stored, "orgId"), company_);
  const std::string pending = text_of(stored, "_id");

  // The text is inserted at position 1, just after the opening bracket, and each added object ends
  // in a comma. This needs a list that already holds something, here the request just created.
  // That request ends up last in the store, so finding it first in a list proves the sorting.
  put_collection("leave_requests",
                 to_compact_json(collection("leave_requests")).insert(1,
                     R"({"_id":"old","orgId":")" + company_ + R"(","employeeId":{"$oid":"e1"},"submittedDate":"2020-01-01T00:00:00.000Z","requestId":"own"},)"
                     R"({"_id":"same1","orgId":")" + company_ + R"(","submittedDate":"2021-01-01T00:00:00.000Z"},)"
                     R"({"_id":"same2","orgId":")" + company_ + R"(","submittedDate":"2021-01-01T00:00:00.000Z","status":"Approved"},)"
                     R"({"_id":"far","orgId":"elsewhere","status":"Pending"},)"));
  const std::string org = R"("orgId":")" + company_ + R"(")";
  // The two requests with the same date keep their stored order. Status is matched exactly:
  // "pending" in lower case finds nothing, and "all" is an ordinary value, not a wildcard. The
  // employee look-up accepts both a plain id and one wrapped in `$oid`.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {R"(payroll_get_leave_requests_by_org_cmd|{)" + org + "}", {pending, "same1", "same2", "old"}},
      {R"(payroll_get_leave_requests_by_status_cmd|{)" + org + R"(,"status":"Pending"})", {pending}},
      {R"(payroll_get_leave_requests_by_status_cmd|{)" + org + R"(,"status":"pending"})", {}},
      {R"(payroll_get_leave_requests_by_status_cmd|{)" + org + R"(,"status":"all"})", {}},
      {R"(payroll_get_leave_requests_by_employee_cmd|{"employeeId":"e1"})", {pending, "old"}},
      {R"(payroll_get_leave_requests_for_current_org_cmd|{})", {pending, "same1", "same2", "old"}},
      {R"(payroll_get_leave_requests_for_current_org_cmd|{"limit":1})", {pending}},
  };
  for (const auto& [call_text, expected] : cases) {
    const std::size_t bar = call_text.find('|');
    EXPECT_EQ(ids(data(call_text.substr(0, bar), call_text.substr(bar + 1))), expected) << call_text;
  }

  json::value approved = data("payroll_update_leave_request_cmd",
                              R"({"requestId":")" + pending + R"(","data":{"status":"Approved"}})");
  EXPECT_EQ(text_of(approved, "status"), "Approved");
  // A change keeps every key in its place and adds just one, at the end.
  std::vector<std::string> keys = keys_of(stored);
  keys.push_back("version");  // the version the change raised
  EXPECT_EQ(keys_of(approved), keys);
  // A request of another school gets the same "not found" as one that does not exist.
  EXPECT_EQ(error("payroll_update_leave_request_cmd", R"({"requestId":"far","data":{"status":"x"}})"),
            "Leave request not found");
  EXPECT_EQ(error("payroll_update_leave_request_cmd", R"({"requestId":")" + pending + R"(","data":null})"),
            "Invalid update payload");
  // "own" is the requestId of the request whose `_id` is "old". Despite the argument's name, only
  // `_id` is searched, so this finds nothing; the delete by "old" further down succeeds.
  EXPECT_EQ(error("payroll_delete_leave_request_cmd", R"({"requestId":"own"})"), "Leave request not found");
  EXPECT_EQ(to_compact_json(answer("payroll_get_leave_request_cmd", R"({"requestId":"far"})")),
            R"({"success":true,"data":null})");
  EXPECT_EQ(error("payroll_get_leave_requests_by_org_cmd", R"({"orgId":"elsewhere"})"),
            "Cannot access another organization");
  EXPECT_EQ(data("payroll_delete_leave_request_cmd", R"({"requestId":"old"})"), true);
  // Five requests less the deleted one leave four, the other school's among them.
  EXPECT_EQ(collection("leave_requests").size(), 4u);
}

TEST_F(PayrollCommands, AMemberWithoutTheseModulesIsRefusedBeforeAnythingIsRead) {
  // The cashier module opens neither set of commands: leave requests ask for hr, payroll records
  // for payroll.
  sign_in_member_with(R"(["cashier"])");
  EXPECT_EQ(error("payroll_create_leave_request_cmd", R"({"data":{}})"),
            "Access denied: you are not assigned the hr module");
  // No record "x" exists, yet the answer is about access, so the module is checked before the
  // look-up.
  EXPECT_EQ(error("payroll_get_record_cmd", R"({"recordId":"x"})"),
            "Access denied: you are not assigned the payroll module");
  EXPECT_TRUE(collection("leave_requests").empty());
}

}  // namespace
}  // namespace oak::testing

namespace oak::testing {
namespace {

// The accrual is the larger of the employer's cost and the net pay, posted
// once under the record's id.
TEST_F(PayrollCommands, CreationAccruesTheLargerOfEmployerCostAndNet) {
  // Here the employer's cost of 1531.50 is above the net of 1102.85, so the cost is accrued.
  const std::string zimbabwe = create("payroll_create_record_cmd", R"({"employeeName":"Ann Lee","gross":1500})");
  // The country ZA keeps the Zimbabwe figures out, so the sent ones stand. The cost is 1000 + 10 =
  // 1010, which is below the net of 1200, and the net is accrued.
  const std::string abroad = create("payroll_create_record_cmd",
                                    R"({"employeeId":"e9","payrollCountry":"ZA","gross":1000,"zwNssaEmployer":10,"net":1200})");
  // Entries are gathered by their source, so the checks depend neither on the order of the journal
  // nor on other entries in it.
  std::map<std::string, double> debit_by_source;
  std::map<std::string, std::string> memo_by_source;
  for (const json::value& entry : collection("journal_entries")) {
    const std::string source = text_of(entry, "sourceRef");
    // The amount is read from the first line of the entry, so the debit has to be written before
    // the credit.
    debit_by_source[source] = entry.at("lines").as_array()[0].at("debit").to_number<double>();
    memo_by_source[source] = text_of(entry, "memo");
  }
  EXPECT_DOUBLE_EQ(debit_by_source["payroll:accrued:" + zimbabwe], 1531.5);
  EXPECT_DOUBLE_EQ(debit_by_source["payroll:accrued:" + abroad], 1200);
  // This record was sent with an employee id and no name, and the memo must still say whose pay it
  // is.
  EXPECT_EQ(memo_by_source["payroll:accrued:" + abroad], "Payroll — e9");
}

}  // namespace
}  // namespace oak::testing

namespace oak::testing {
namespace {

TEST_F(PayrollCommands, TheMirroredExpenseFollowsAnEdit) {
  const std::string id = create("payroll_create_record_cmd", R"({"employeeName":"Ann Lee","payPeriod":"2026-06","gross":1000})");
  ASSERT_EQ(collection("expenses").size(), 1u);
  // The expense carries the gross of 1000, not the net and not the employer's cost of 1031.50 that
  // the ledger accrues.
  EXPECT_DOUBLE_EQ(collection("expenses")[0].at("amount").to_number<double>(), 1000);

  data("payroll_update_record_cmd", R"({"recordId":")" + id + R"(","data":{"gross":1500}})");
  const json::array expenses = collection("expenses");
  // Still one expense after the edit: the mirrored one is changed in place, found again through
  // the source "payroll:" and the record's id.
  ASSERT_EQ(expenses.size(), 1u);
  EXPECT_EQ(text_of(expenses[0], "sourceRef"), "payroll:" + id);
  EXPECT_DOUBLE_EQ(expenses[0].at("amount").to_number<double>(), 1500);
  EXPECT_EQ(text_of(expenses[0], "notes"), "Zimbabwe payroll · Gross 1500.00 · Net 1102.85 · PAYE 355.00 · NSSA 31.50");
  // The creation's accrual stays as posted; the edit adds the difference.
  const json::array entries = collection("journal_entries");
  ASSERT_EQ(entries.size(), 2u);
  // The first entry is the creation's: gross 1000 plus the employer's NSSA of 31.50.
  EXPECT_DOUBLE_EQ(entries[0].at("lines").as_array()[0].at("debit").to_number<double>(), 1031.5);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the rest of the source open.
  EXPECT_EQ(text_of(entries[1], "sourceRef").rfind("payroll:adjusted:" + id + ":1:", 0), 0u);
  // The adjustment is the new cost less the old one: 1531.50 - 1031.50 = 500. The NSSA share is
  // the same at both grosses, so only the gross moves it.
  EXPECT_DOUBLE_EQ(entries[1].at("lines").as_array()[0].at("debit").to_number<double>(), 500);
}

// The expense carries the record's money at the record's own rate, through a
// move to another currency and back to dollars, so the figures count what
// the ledger accrues: a thousand dollars each time (18,500 rand at 18.5 to
// the dollar, 920 euros at 0.92).
TEST_F(PayrollCommands, TheMirroredExpenseKeepsTheRateOfTheRecordsNewValues) {
  // The country ZA also matters for the last edit: back in dollars, a Zimbabwe record would gain
  // the employer's NSSA and accrue 1031.50 instead of 1000.
  const std::string id =
      create("payroll_create_record_cmd", R"({"employeeId":"e1","payrollCountry":"ZA","gross":18500,"currency":"ZAR"})");
  // Gives the balance of account 5100 over all entries so far, or zero when the trial balance does
  // not list it. The balance is used because edits add entries beside the first one.
  const auto accrued = [&] {
    const json::value rows = data("accounting_get_trial_balance_cmd", "{}");
    for (const json::value& row : rows.as_array()) {
      if (text_of(row, "code") == "5100") return row.at("balance").to_number<double>();
    }
    return 0.0;
  };
  // The empty first step sends no edit and checks the record as created; the next two check it
  // after each move, 920 / 0.92 and then 1000 / 1.
  for (const char* edit : {"", R"({"gross":920,"currency":"EUR"})", R"({"gross":1000,"currency":"USD"})"}) {
    SCOPED_TRACE(edit);
    if (*edit != '\0') data("payroll_update_record_cmd", R"({"recordId":")" + id + R"(","data":)" + edit + "}");
    const json::object record = data("payroll_get_record_cmd", R"({"recordId":")" + id + R"("})").as_object();
    const json::array expenses = collection("expenses");
    ASSERT_EQ(expenses.size(), 1u);
    const json::object& expense = expenses[0].as_object();
    EXPECT_DOUBLE_EQ(expense.at("amount").to_number<double>(), record.at("gross").to_number<double>());
    EXPECT_EQ(expense.at("currency"), record.at("currency"));
    // The rate must move together with the currency. If 920 euros kept the rand's 18.5, they would
    // count as about 50 dollars.
    EXPECT_EQ(expense.at("exchangeRateToUsd"), record.at("exchangeRateToUsd"));
    EXPECT_NEAR(data("finance_get_financial_summary_cmd", "{}").at("totalExpenses").to_number<double>(), 1000, 0.005);
    // The accrued total stays at a thousand through all three steps. An edit that accrued afresh
    // without taking off the earlier amount would show 2000 here. Half a cent is allowed for
    // rounding in the conversions.
    EXPECT_NEAR(accrued(), 1000, 0.005);
  }
}

}  // namespace
}  // namespace oak::testing
