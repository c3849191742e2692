// A device set up from an older backup of a school that synchronises brings
// back none of the school's deletes made since: the invoice and the pupil the
// office deleted after the backup stay deleted on every device. The owner's
// restore into the school names what it brings back.
#include "core/clock.hpp"
#include "store/collection_names.hpp"
#include "sync/queue/deletes_seen.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class RestoreKeepsDeletes : public SyncServerTest {
 protected:
  void TearDown() override {
    set_clock_offset_millis(0);
    if (!laptop_.empty()) std::filesystem::remove_all(laptop_);
    SyncServerTest::TearDown();
  }
  static std::vector<std::string> ids_of(const json::array& documents) {
    std::vector<std::string> ids;
    for (const json::value& document : documents) ids.emplace_back(document.at("_id").as_string());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::filesystem::path laptop_;
};

TEST_F(RestoreKeepsDeletes, ALaptopSetUpFromMondaysBackupDoesNotReviveWednesdaysDeletes) {
  const std::string kept_pupil = create_pupil_of_class(0);
  const std::string gone_pupil = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Ben","lastName":"Ncube"}})"), "_id");
  const auto invoice = [&](double amount) {
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + kept_pupil +
                                                       R"(","feeType":"tuition","amount":)" + std::to_string(amount) +
                                                       R"(,"dueDate":"2030-01-01"}})"),
                   "_id");
  };
  const std::string kept_invoice = invoice(100), gone_invoice = invoice(40);
  run("database_sync_now_cmd");
  const json::value monday = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");

  // Wednesday: the office deletes an invoice and a pupil, and runs.
  data("fees_delete_invoice_cmd", R"({"invoiceId":")" + gone_invoice + R"("})");
  data("school_delete_student_cmd", R"({"studentId":")" + gone_pupil + R"("})");
  run("database_sync_now_cmd");
  const std::filesystem::path office = app_.data_root;

  // The laptop, set up the README's way from Monday's backup.
  answer("auth_logout");
  laptop_ = office.string() + "-laptop";
  std::filesystem::remove_all(laptop_);
  std::filesystem::create_directories(laptop_ / "db" / "starlingoak");
  std::filesystem::create_directories(laptop_ / "secrets");
  app_.data_root = laptop_;
  const json::value restored = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{{"payload", monday}, {"passphrase", "a long passphrase"}}));
  EXPECT_EQ(restored.at("schools").at(0).at("restored"), "whole");
  sign_in("head@oak.example", "pw-owner");
  save_settings(server_->uri());  // the connection string is sealed with the office's key material

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(run_sync(laptop_, company_, SyncDirection::full));
    ASSERT_TRUE(run_sync(office, company_, SyncDirection::full));
  }
  const std::vector<std::string> invoices{kept_invoice};
  const std::vector<std::string> pupils{kept_pupil};
  EXPECT_EQ(ids_of(collection("school_fee_invoices")), invoices);
  EXPECT_EQ(ids_of(collection("school_students")), pupils);
  app_.data_root = office;
  EXPECT_EQ(ids_of(collection("school_fee_invoices")), invoices);
  EXPECT_EQ(ids_of(collection("school_students")), pupils);
  EXPECT_EQ(ids_of(remote_documents("school_fee_invoices")), invoices);
}

TEST_F(RestoreKeepsDeletes, TheOwnersRestoreNamesTheRecordsItBringsBack) {
  const std::string pupil = create_pupil_of_class(0);
  const std::string gone_pupil = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Ben","lastName":"Ncube"}})"), "_id");
  run("database_sync_now_cmd");
  const json::value monday = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
  data("school_delete_student_cmd", R"({"studentId":")" + gone_pupil + R"("})");
  run("database_sync_now_cmd");

  // Asked first, it names what it would bring back and writes nothing.
  const json::value preview = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{{"payload", monday}, {"passphrase", "a long passphrase"}, {"preview", true}}));
  EXPECT_EQ(preview.at("preview"), true);
  EXPECT_EQ(preview.at("revived").at("school_students"), json::array{json::value(gone_pupil)}) << preview;
  EXPECT_EQ(preview.at("totals").at("added"), 1) << preview;
  EXPECT_EQ(ids_of(collection("school_students")), std::vector<std::string>{pupil});
  EXPECT_TRUE(std::ranges::none_of(data("database_list_queue_cmd").as_array(),
                                   [](const json::value& entry) { return entry.at("operation") == "revive"; }));
  EXPECT_EQ(ids_of(remote_documents("school_students")), std::vector<std::string>{pupil});

  // Restored into the school, it brings the pupil back for good, and says so.
  const json::value restored = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{{"payload", monday}, {"passphrase", "a long passphrase"}}));
  EXPECT_FALSE(restored.as_object().contains("preview"));
  EXPECT_EQ(restored.at("revived"), preview.at("revived")) << restored;
  run("database_sync_now_cmd");
  EXPECT_EQ(ids_of(remote_documents("school_students")), ids_of(collection("school_students")));
  EXPECT_EQ(ids_of(collection("school_students")).size(), 2u);
}

// A school that does not sync is asked too: the preview names the pupil
// deleted since the backup and the member removed since (the member's
// account by its id) that the restore brings back.
TEST_F(RestoreKeepsDeletes, APreviewOfASchoolThatDoesNotSyncNamesWhatComesBack) {
  data("database_save_settings_cmd", R"({"input":{"mode":"local"}})");
  const std::string pupil = create_pupil_of_class(0);
  const std::string gone_pupil = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Bob","lastName":"Dube"}})"), "_id");
  const std::string member = approved_member("clerk@oak.example");
  const json::value backup = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
  data("school_delete_student_cmd", R"({"studentId":")" + gone_pupil + R"("})");
  data("admin_delete_local_user_cmd", R"({"userId":")" + member + R"("})");

  const json::value preview = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{{"payload", backup}, {"passphrase", "a long passphrase"}, {"preview", true}}));
  EXPECT_EQ(preview.at("revived").at("school_students"), json::array{json::value(gone_pupil)}) << preview;
  EXPECT_EQ(preview.at("revived").at("users"), json::array{json::value(member)}) << preview;
  EXPECT_EQ(preview.at("revived").at("join_requests").as_array().size(), 1u) << preview;
  EXPECT_EQ(ids_of(collection("school_students")), std::vector<std::string>{pupil});
  const json::value restored = data(
      "backup_restore_server_cmd", to_compact_json(json::object{{"payload", backup}, {"passphrase", "a long passphrase"}}));
  EXPECT_EQ(restored.at("revived"), preview.at("revived")) << restored;
  EXPECT_EQ(ids_of(collection("school_students")).size(), 2u);
  EXPECT_TRUE(data("database_list_queue_cmd").as_array().empty());  // nothing to send
  sign_in("clerk@oak.example", "pw-member");  // the member is back, with the sign-in
  EXPECT_EQ(text_of(answer("auth_get_current_user").at("user"), "id"), member);
}

// The owner restores a backup into the office while the pupil it brings back
// is deleted again on a third device after the restore: that later delete
// stands on every device, whether the office runs before or after it.
TEST_F(RestoreKeepsDeletes, ADeleteMadeAfterTheRestoreStands) {
  const std::filesystem::path office = app_.data_root;
  laptop_ = office.string() + "-laptop";
  const std::filesystem::path third = office.string() + "-third";
  const auto on = [&](const std::filesystem::path& device) { app_.data_root = device; };
  for (const bool office_runs_first : {false, true}) {
    SCOPED_TRACE(office_runs_first ? "the office runs before the later delete" : "the later delete is sent first");
    on(office);
    const std::string ivy = text_of(
        data("school_create_student_cmd", R"({"input":{"firstName":"Ivy","lastName":"Moyo"}})"), "_id");
    run("database_sync_now_cmd");
    const json::value backup = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
    for (const std::filesystem::path& device : {laptop_, third}) {
      std::filesystem::remove_all(device);
      std::filesystem::copy(office, device, std::filesystem::copy_options::recursive);
    }
    // The laptop deletes Ivy; the office learns of it, then restores the backup.
    on(laptop_);
    data("school_delete_student_cmd", R"({"studentId":")" + ivy + R"("})");
    run("database_sync_now_cmd");
    on(office);
    run("database_sync_now_cmd");
    const json::value restored = data(
        "backup_restore_server_cmd",
        to_compact_json(json::object{{"payload", backup}, {"passphrase", "a long passphrase"}}));
    ASSERT_EQ(restored.at("revived").at("school_students"), json::array{json::value(ivy)}) << restored;
    if (office_runs_first) run("database_sync_now_cmd");

    // Later, the third device (not run since) deletes Ivy too.
    on(third);
    data("school_delete_student_cmd", R"({"studentId":")" + ivy + R"("})");
    run("database_sync_now_cmd");
    for (const std::filesystem::path& device : {office, laptop_, third, office}) {
      on(device);
      run("database_sync_now_cmd");
    }
    const auto holds_ivy = [&](const json::array& pupils) {
      return std::ranges::count(ids_of(pupils), ivy) > 0;
    };
    for (const std::filesystem::path& device : {office, laptop_, third}) {
      on(device);
      EXPECT_FALSE(holds_ivy(collection("school_students"))) << device;
    }
    EXPECT_FALSE(holds_ivy(remote_documents("school_students")));
  }
  on(office);
  std::filesystem::remove_all(third);
}

// The laptop's clock runs ahead when it deletes Ivy; the office pulls the
// delete and then restores a backup holding her. The restore undoes the
// delete the office held, whatever the laptop's clock said: Ivy is back on
// every device.
TEST_F(RestoreKeepsDeletes, ARestoreUndoesADeleteItHeldWhateverTheDeletingClockSaid) {
  const std::filesystem::path office = app_.data_root;
  laptop_ = office.string() + "-laptop";
  const auto on = [&](const std::filesystem::path& device) { app_.data_root = device; };
  const std::string ivy =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ivy","lastName":"Moyo"}})"), "_id");
  run("database_sync_now_cmd");
  const json::value backup = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
  std::filesystem::remove_all(laptop_);
  std::filesystem::copy(office, laptop_, std::filesystem::copy_options::recursive);

  on(laptop_);
  set_clock_offset_millis(3'600'000);
  data("school_delete_student_cmd", R"({"studentId":")" + ivy + R"("})");
  run("database_sync_now_cmd");
  set_clock_offset_millis(0);
  on(office);
  run("database_sync_now_cmd");
  ASSERT_EQ(ids_of(collection("school_students")), std::vector<std::string>{});
  // What this device has seen is its own: no backup carries it.
  EXPECT_TRUE(std::filesystem::exists(app_.db_dir() / local_collection_file_name(kSyncDeletesSeen)));
  const json::value later = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
  EXPECT_FALSE(later.at("files").as_object().contains(local_collection_file_name(kSyncDeletesSeen))) << later;
  const json::value restored = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{{"payload", backup}, {"passphrase", "a long passphrase"}}));
  ASSERT_EQ(restored.at("revived").at("school_students"), json::array{json::value(ivy)}) << restored;

  for (const std::filesystem::path& device : {office, laptop_, office}) {
    on(device);
    run("database_sync_now_cmd");
  }
  const std::vector<std::string> pupils{ivy};
  for (const std::filesystem::path& device : {office, laptop_}) {
    on(device);
    EXPECT_EQ(ids_of(collection("school_students")), pupils) << device;
  }
  EXPECT_EQ(ids_of(remote_documents("school_students")), pupils);
  on(office);
}

}  // namespace
}  // namespace oak::testing
