// A device set up from an older backup of a school that synchronises brings
// back none of the school's deletes made since: the invoice and the pupil the
// office deleted after the backup stay deleted on every device. The owner's
// restore into the school names what it brings back.
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class RestoreKeepsDeletes : public SyncServerTest {
 protected:
  void TearDown() override {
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

  // Restored into the school, it brings the pupil back for good, and says so.
  const json::value restored = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{{"payload", monday}, {"passphrase", "a long passphrase"}}));
  EXPECT_EQ(restored.at("revived").at("school_students"), json::array{json::value(gone_pupil)}) << restored;
  run("database_sync_now_cmd");
  EXPECT_EQ(ids_of(remote_documents("school_students")), ids_of(collection("school_students")));
  EXPECT_EQ(ids_of(collection("school_students")).size(), 2u);
}

}  // namespace
}  // namespace oak::testing
