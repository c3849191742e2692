// The audit log: store, read, the five listings and the purge.
#include "audit_log/audit_log.hpp"

#include "auth/access.hpp"
#include "auth/identity_fixture.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Exercises the audit commands as the owner of a newly registered organisation, whose id is kept
// for building entries and arguments. Listing tests store a fixed set of entries, run a command
// and reduce the envelope to entry ids, so both selection and order are compared. Purge tests also
// read the collection back, because the command answers only with a count. The last test replaces
// the owner's account and session with those of a member who lacks the audit module.
class AuditLog : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    json::object owner = register_owner("head@oak.example", "Oak");
    company_ = text_of(owner.at("user"), "companyId");
  }
  // Needs a successful envelope whose data is an array; the ids keep the order of the answer.
  std::vector<std::string> ids(const json::value& envelope) {
    std::vector<std::string> out;
    for (const json::value& entry : envelope.at("data").as_array()) out.push_back(text_of(entry, "_id"));
    return out;
  }
  // Each entry carries one peculiarity: e1 wraps its resourceId in $oid, e2 names its organisation
  // through companyId and capitalises its action, e3 has no timestamp, e4 belongs elsewhere, and
  // e5 has the same time as e2.
  void store_entries() {
    put_collection("audit_logs", R"([
      {"_id":"e1","orgId":")" + company_ + R"(","action":"fees.create","resource":"invoice","resourceId":{"$oid":"r1"},"actorId":"u1","timestamp":"2024-01-02T00:00:00.000Z"},
      {"_id":"e2","companyId":")" + company_ + R"(","action":"Fees.create","resource":"invoice","actorId":"u2","timestamp":"2024-03-01T00:00:00.000Z"},
      {"_id":"e3","orgId":")" + company_ + R"(","action":"fees.create","resource":"invoice","resourceId":"r2","actorId":"u1"},
      {"_id":"e4","orgId":"other","action":"fees.create","resource":"invoice","actorId":"u1","timestamp":"2024-05-01T00:00:00.000Z"},
      {"_id":"e5","orgId":")" + company_ + R"(","action":"x","resource":"y","actorId":"u1","timestamp":"2024-03-01T00:00:00.000Z"}])");
  }
  std::string company_;
};

TEST_F(AuditLog, CreateOverwritesOrganisationAndTimeAndKeepsTheRest) {
  json::value created = answer("audit_create_audit_log_cmd",
                               R"({"data":{"_id":"mine","action":"a","orgId":"other","timestamp":"old","createdAt":"c"}})");
  const json::object& entry = created.at("data").as_object();
  std::vector<std::string> keys;
  for (const auto& member : entry) keys.emplace_back(member.key());
  // orgId and timestamp are overwritten in their own slots, while the payload's _id is dropped and
  // the new one appended.
  EXPECT_EQ(keys, (std::vector<std::string>{"action", "orgId", "timestamp", "createdAt", "_id"}));
  EXPECT_EQ(text_of(entry, "orgId"), company_);
  EXPECT_NE(text_of(entry, "timestamp"), "old");
  EXPECT_NE(text_of(entry, "_id"), "mine");
  EXPECT_EQ(text_of(entry, "createdAt"), "c");
  // Reading the entry back gives the same text, so the answer to a create is the entry as stored.
  EXPECT_EQ(to_compact_json(answer("audit_get_audit_log_cmd", R"({"logId":")" + text_of(entry, "_id") + R"("})")),
            to_compact_json(created));
  for (const char* bad : {R"({"data":[1]})", R"({"data":null})", R"({"data":"x"})"}) {
    EXPECT_EQ(call("audit_create_audit_log_cmd", bad).text, R"({"success":false,"error":"Invalid audit log payload"})");
  }
}

TEST_F(AuditLog, ListingsStayInsideTheCallersOrganisation) {
  store_entries();
  // Newest first: e2 and e5 tie and keep their stored order, and e3, without a time, comes last.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_org_cmd", R"({"orgId":")" + company_ + R"("})")),
            (std::vector<std::string>{"e2", "e5", "e1", "e3"}));
  // The limit cuts after sorting; cutting the stored order would have given e1.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_org_cmd", R"({"orgId":")" + company_ + R"(","limit":1})")),
            (std::vector<std::string>{"e2"}));
  // A foreign orgId is an error here, not an empty list.
  EXPECT_EQ(call("audit_get_audit_logs_by_org_cmd", R"({"orgId":"other"})").text,
            R"({"success":false,"error":"Cannot access another organization"})");
  // This command takes no orgId; e4 has the same actor but is left out because of its
  // organisation.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_actor_cmd", R"({"actorId":"u1"})")),
            (std::vector<std::string>{"e5", "e1", "e3"}));
  // Actions match by exact case, so "Fees.create" in e2 does not count.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_action_cmd", R"({"orgId":")" + company_ + R"(","action":"fees.create"})")),
            (std::vector<std::string>{"e1", "e3"}));
  // The text "r1" matches the stored {"$oid":"r1"}.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_resource_cmd",
                       R"({"input":{"orgId":")" + company_ + R"(","resource":"invoice","resourceId":"r1"}})")),
            (std::vector<std::string>{"e1"}));
  // A null resourceId means no filter on it, so e2, which has none, is listed too. The order is
  // the stored one, not newest first, which would put e2 ahead of e1.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_resource_cmd",
                       R"({"input":{"orgId":")" + company_ + R"(","resource":"invoice","resourceId":null}})")),
            (std::vector<std::string>{"e1", "e2", "e3"}));
  // A bound may have a space instead of the T and no zone. Converted to UTC, the end would be
  // 19:00 on 29 February and would exclude e2 and e5; the expected result applies no such shift.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_date_range_cmd",
                       R"({"orgId":")" + company_ + R"(","startDateIso":"2024-02-01 00:00:00","endDateIso":"2024-03-01T00:00:00+05:00"})")),
            (std::vector<std::string>{"e2", "e5"}));
  // The end bound is inclusive, since e1 lies exactly on it. e3 stays out even with a start in
  // 1970, because it has no time.
  EXPECT_EQ(ids(answer("audit_get_audit_logs_by_date_range_cmd",
                       R"({"orgId":")" + company_ + R"(","startDateIso":"1970-01-01T00:00:00Z","endDateIso":"2024-01-02T00:00:00Z"})")),
            (std::vector<std::string>{"e1"}));
  // Another organisation's entry reads as null with success, just as an absent one would.
  EXPECT_EQ(to_compact_json(answer("audit_get_audit_log_cmd", R"({"logId":"e4"})")), R"({"success":true,"data":null})");
}

TEST_F(AuditLog, PurgeRemovesOldEntriesOfTheOrganisationOnly) {
  store_entries();
  // A month without a day is not a date, and the refusal must leave all five entries in place.
  EXPECT_EQ(call("audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":"2024-02"})").text,
            R"({"success":false,"error":"Invalid beforeDate"})");
  EXPECT_EQ(collection("audit_logs").size(), 5u);
  // The purge bound is exclusive: e2 and e5 lie exactly on it and stay, so only e1 is counted.
  EXPECT_EQ(call("audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":"2024-03-01T00:00:00.000Z"})").text,
            R"({"success":true,"data":1})");
  std::vector<std::string> left;
  for (const json::value& entry : collection("audit_logs")) left.push_back(text_of(entry, "_id"));
  EXPECT_EQ(left, (std::vector<std::string>{"e2", "e3", "e4", "e5"}));
  // Finding nothing to remove is a success with a count of 0.
  EXPECT_EQ(call("audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":"2000-01-01T00:00:00"})").text,
            R"({"success":true,"data":0})");
}

TEST_F(AuditLog, ADateThatDoesNotReadIsRefusedByThePurgeAndAsARangeBound) {
  store_entries();
  // Covers values just outside each field's range, a day that February lacks, text after a date,
  // plain text and the empty string.
  for (const char* date : {"2026-13-45T00:00:00Z", "2026-00-01T00:00:00Z", "2026-13-01T00:00:00Z",
                           "2026-01-00T00:00:00Z", "2026-01-32T00:00:00Z", "2026-02-30T00:00:00Z",
                           "2026-06-01T24:00:00Z", "2026-06-01T10:60:00Z", "2026-06-01T10:00:60Z",
                           "2026-12-00", "2026-12-17 x", "garbage", ""}) {
    EXPECT_EQ(call("audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":")" + std::string(date) + R"("})").text,
              R"({"success":false,"error":"Invalid beforeDate"})")
        << date;
    EXPECT_EQ(collection("audit_logs").size(), 5u) << date;
    // A bound that does not read is refused, never taken as no bound.
    const std::string readable = "2024-02-01T00:00:00Z";
    // One bound is always readable, so the error has to name the other one.
    const auto range = [&](const std::string& start, const std::string& end) {
      return call("audit_get_audit_logs_by_date_range_cmd",
                  R"({"orgId":")" + company_ + R"(","startDateIso":")" + start + R"(","endDateIso":")" + end + R"("})")
          .text;
    };
    EXPECT_EQ(range(readable, date), R"({"success":false,"error":"Invalid endDate"})") << date;
    EXPECT_EQ(range(date, readable), R"({"success":false,"error":"Invalid startDate"})") << date;
  }
}

TEST_F(AuditLog, AStoredTimeThatDoesNotReadIsInNoRangeAndSurvivesThePurge) {
  // Stored times are read more strictly than bounds: the form with a space is accepted as a start
  // date above but counts as unreadable here.
  const struct {
    const char* timestamp;  // a JSON value
    bool reads;
  } cases[] = {
      {R"("2026-06-01T00:00:00Z")", true},   {R"("2026-06-01")", true},
      {R"("1970-01-01T00:00:00Z")", true},   {R"("garbage")", false},
      {R"("2026-12-00T00:00:00Z")", false},  {R"("2030-02-30T00:00:00Z")", false},
      {R"("2026-06-01T00:00:00 x")", false}, {R"("2026-06-01 00:00:00")", false},
      {"20260601", false},                   {"null", false},
  };
  std::string entries;
  std::vector<std::string> readable;
  std::vector<std::string> unreadable;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string id = "t" + std::to_string(i);
    // The timestamp goes in without added quotes because each case brings its own; that is how a
    // bare number and null can be stored.
    entries += std::string(entries.empty() ? "" : ",") + R"({"_id":")" + id + R"(","orgId":")" + company_ +
               R"(","timestamp":)" + cases[i].timestamp + "}";
    (cases[i].reads ? readable : unreadable).push_back(id);
  }
  put_collection("audit_logs", "[" + entries + "]");
  const auto range = [&](const char* start, const char* end) {
    return ids(answer("audit_get_audit_logs_by_date_range_cmd", R"({"orgId":")" + company_ + R"(","startDateIso":")" +
                                                                    start + R"(","endDateIso":")" + end + R"("})"));
  };
  EXPECT_EQ(range("0000-01-01T00:00:00Z", "9999-12-31T23:59:59Z"), readable);
  // The readable times lie in June 2026 and 1970, so an entry found here would be an unreadable
  // one slipping through.
  EXPECT_EQ(range("2026-01-01T00:00:00Z", "2026-03-31T00:00:00Z"), std::vector<std::string>{});
  // The bound is later than each readable time, so the count must be 3, for t0 to t2.
  EXPECT_EQ(call("audit_delete_old_audit_logs_cmd", R"({"beforeDateIso":"9999-01-01T00:00:00Z"})").text,
            R"({"success":true,"data":)" + std::to_string(readable.size()) + "}");
  std::vector<std::string> left;
  for (const json::value& entry : collection("audit_logs")) left.push_back(text_of(entry, "_id"));
  EXPECT_EQ(left, unreadable);
}

TEST_F(AuditLog, SystemEntriesAreWrittenForCallersWithoutTheAuditModule) {
  // Replaces the whole accounts file, leaving one member of the same company who holds only the
  // cashier module.
  write_text(secrets("offline-users.json"),
             R"([{"id":"cashier","email":"c@oak.example","passwordHash":"x","companyId":")" + company_ +
                 R"(","metadata":{"allowedModules":["cashier"]},"createdAt":1}])");
  // The session is set directly; no password is checked on the way.
  session_.replace(StoredSession{"cashier", "c@oak.example", now_millis()});
  EXPECT_EQ(call("audit_get_audit_logs_by_org_cmd", R"({"orgId":")" + company_ + R"("})").text,
            R"({"success":false,"error":"Access denied: you are not assigned the audit module"})");
  auto caller = require_module_access(app_, session_, "cashier");
  ASSERT_TRUE(caller);
  // Takes a caller who has already passed a module check, here for cashier, and does not ask for
  // the audit module that the read above was denied for.
  auto entry = record_audit_entry(app_, *caller, *parse_json(R"({"action":"cashier.create","actorId":"cashier"})"));
  ASSERT_TRUE(entry) << entry.error();
  EXPECT_EQ(text_of(collection("audit_logs")[0], "action"), "cashier.create");
}

}  // namespace
}  // namespace oak::testing
