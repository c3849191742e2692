// A device of the previous release beside an upgraded one: the previous
// release orders two copies by their time first and never raises `version`,
// so with its clock ahead it keeps a copy the upgraded device's version rule
// would replace. The upgraded device judges such a pair by the older rule,
// and the two settle on one copy instead of writing it back and forth on
// every run.
#include <gtest/gtest.h>

#include "core/clock.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

// The previous release's device, holding one record of the school's students.
class PreviousReleaseDevice {
 public:
  explicit PreviousReleaseDevice(json::value copy) : copy_(std::move(copy)) {}

  // An edit as that release makes it: a new time, the version left as it is.
  void edit(std::string_view name, std::string_view updated_at) {
    copy_.as_object()["firstName"] = name;
    copy_.as_object()["updatedAt"] = updated_at;
  }
  // Its run: the later time, then the greater version, then the content
  // keeps; its own copy goes out stamped when it wins. Answers whether it
  // pushed.
  bool run(const json::value& remote, const std::function<void(const json::value&)>& push) {
    if (same_record(copy_, remote)) return false;
    const std::string mine = time_of(copy_), theirs = time_of(remote);
    const bool mine_wins = mine != theirs ? mine > theirs : record_version(copy_) > record_version(remote);
    copy_ = stamped(mine_wins ? copy_ : remote);
    if (mine_wins) push(copy_);
    return mine_wins;
  }
  std::string name() const { return text_of(copy_, "firstName"); }

 private:
  static std::string time_of(const json::value& copy) { return text_of(copy, "updatedAt"); }
  static json::value stamped(json::value copy) {
    copy.as_object()["syncStatus"] = "synced";
    copy.as_object()["lastSyncedAt"] = now_iso_string();
    return copy;
  }
  json::value copy_;
};

using MixedReleases = SyncServerTest;

TEST_F(MixedReleases, AnUpgradedDeviceAndOneOfThePreviousReleaseSettleOnOneCopy) {
  const std::string id =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Orig","lastName":"S"}})"), "_id");
  data("school_update_student_cmd", R"({"studentId":")" + id + R"(","input":{"lastName":"T"}})");
  run("database_sync_now_cmd");
  auto remote_copy = [&] {
    for (const auto& document : remote_documents("school_students")) {
      if (document.at("_id") == json::value(id)) return json::value(document);
    }
    return json::value();
  };
  PreviousReleaseDevice older(remote_copy());
  auto push_older = [&](const json::value& copy) { put_remote("school_students", to_compact_json(copy)); };

  // Its clock is a year ahead when it edits; the upgraded device edits after
  // it, which raises the version past the copy both started from.
  older.edit("Older", "2099-01-01T00:00:00.000Z");
  data("school_update_student_cmd", R"({"studentId":")" + id + R"(","input":{"firstName":"Upgraded"}})");
  std::vector<std::string> writes;
  for (int round = 0; round < 3; ++round) {
    const json::value result = run("database_sync_now_cmd");
    const bool older_pushed = older.run(remote_copy(), push_older);
    writes.push_back(to_compact_json(result.at("pushed")) + "/" + (older_pushed ? "1" : "0"));
  }
  // Both settle on the older release's copy, the later by its clock, and
  // then neither writes again.
  EXPECT_EQ(writes.back(), "0/0") << ::testing::PrintToString(writes);
  EXPECT_EQ(older.name(), "Older");
  EXPECT_EQ(by_id_name(collection("school_students"), id), "Older");
  EXPECT_EQ(by_id_name(remote_documents("school_students"), id), "Older");
  const json::value again = run("database_sync_now_cmd");
  EXPECT_EQ(again.at("pushed"), 0);
  EXPECT_EQ(again.at("pulled"), 0);
}

}  // namespace
}  // namespace oak::testing
