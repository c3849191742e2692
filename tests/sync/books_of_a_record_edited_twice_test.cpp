// Against the real test server: an invoice and an expense edited on two
// devices of one school (twice on the office's, once on the laptop's) end,
// after the usual round, with the books equal to the record on both devices
// and one journal on both.
#include <filesystem>
#include <map>
#include <set>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

namespace fs = std::filesystem;

struct EditedKind {
  std::string_view name;
  std::string_view collection;
  std::string_view create;  // the command and its data
  std::string_view created;
  std::string_view update;
  std::string_view id_key;  // of the update's argument
  std::string_view amount;  // the record's member the books follow
  std::string_view account;
  double sign;  // of the account's net to the amount
};

const EditedKind kKinds[] = {
    {"invoice", "invoices", "finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-1","total":100,"status":"sent"}})",
     "finance_update_invoice_cmd", "invoiceId", "total", "4000", -1},
    {"expense", "expenses", "finance_create_expense_cmd", R"({"data":{"amount":100,"status":"approved"}})",
     "finance_update_expense_cmd", "expenseId", "amount", "5000", 1},
};

class BooksOfOneRecord : public SyncServerTest {
 protected:
  void SetUp() override {
    SyncServerTest::SetUp();
    // Beside the office's own folder, which SetUp names.
    laptop_ = root_.string() + "-laptop";
    third_ = root_.string() + "-third";
  }
  void TearDown() override {
    set_clock_offset_millis(0);
    app_.data_root = root_;
    fs::remove_all(laptop_);
    fs::remove_all(third_);
    SyncServerTest::TearDown();
  }
  // The record, by its `_id` (an invoice is named by its `invoiceId` in the commands).
  json::object record(const EditedKind& kind, std::string_view id) {
    for (const json::value& stored : collection(kind.collection)) {
      if (id_member(stored, "_id") == id) return stored.as_object();
    }
    ADD_FAILURE() << kind.name << " " << id << " not found";
    return {};
  }
  // Debits less credits on the kind's account over the entries of the record.
  double net(const EditedKind& kind, std::string_view source_id) {
    double sum = 0;
    for (const json::value& entry : collection("journal_entries")) {
      if (text_member(entry, "sourceId") != source_id) continue;
      for (const json::value& line : entry.at("lines").as_array()) {
        if (text_of(line, "accountCode") == kind.account) {
          sum += line.at("debit").to_number<double>() - line.at("credit").to_number<double>();
        }
      }
    }
    return sum;
  }
  std::set<std::string> journal_ids() {
    std::set<std::string> ids;
    for (const json::value& entry : collection("journal_entries")) ids.insert(id_member(entry, "_id").value_or(""));
    return ids;
  }
  // Each entry of the journal by id: its reference and lines.
  std::map<std::string, std::string> journal() {
    std::map<std::string, std::string> entries;
    for (const json::value& entry : collection("journal_entries")) {
      entries[id_member(entry, "_id").value_or("")] =
          text_of(entry, "sourceRef") + " " + to_compact_json(entry.at("lines"));
    }
    return entries;
  }
  void edit(const EditedKind& kind, std::string_view id_arg, double amount) {
    data(kind.update, "{\"" + std::string(kind.id_key) + "\":\"" + std::string(id_arg) + "\",\"data\":{\"" +
                          std::string(kind.amount) + "\":" + std::to_string(amount) + "}}");
  }
  void on_laptop() { app_.data_root = laptop_; }
  void on_office() { app_.data_root = root_; }

  fs::path laptop_;
  fs::path third_;
};

TEST_F(BooksOfOneRecord, EditsOnTwoDevicesEndWithTheBooksEqualToTheRecordOnBoth) {
  struct Made {
    std::string id;      // the record's `_id`
    std::string id_arg;  // what the update names it by
    std::string source;  // its entries' `sourceId`
  };
  std::vector<Made> made;
  for (const EditedKind& kind : kKinds) {
    const json::value stored = data(kind.create, kind.created);
    const std::string id = text_of(stored, "_id");
    const std::string named = kind.id_key == "invoiceId" ? "INV-1" : id;
    made.push_back({id, named, named});
  }
  data("database_sync_now_cmd");
  fs::remove_all(laptop_);
  fs::copy(root_, laptop_, fs::copy_options::recursive);

  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    edit(kKinds[i], made[i].id_arg, 200);
    edit(kKinds[i], made[i].id_arg, 220);
  }
  const std::map<std::string, std::string> office_posted = journal();
  on_laptop();
  for (std::size_t i = 0; i < std::size(kKinds); ++i) edit(kKinds[i], made[i].id_arg, 300);
  const std::map<std::string, std::string> laptop_posted = journal();

  for (int run = 0; run < 3; ++run) {
    run % 2 == 0 ? on_office() : on_laptop();
    data("database_sync_now_cmd");
  }
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const EditedKind& kind = kKinds[i];
    on_office();
    const double office = record(kind, made[i].id).at(kind.amount).to_number<double>();
    EXPECT_NEAR(net(kind, made[i].source), kind.sign * office, 0.005) << kind.name << " on the office's device";
    on_laptop();
    EXPECT_NEAR(record(kind, made[i].id).at(kind.amount).to_number<double>(), office, 0.005) << kind.name;
    EXPECT_NEAR(net(kind, made[i].source), kind.sign * office, 0.005) << kind.name << " on the laptop";
  }
  // Every entry either device posted stands as posted on both: none took another's id.
  for (const bool office : {true, false}) {
    office ? on_office() : on_laptop();
    const std::map<std::string, std::string> now = journal();
    for (const auto* posted : {&office_posted, &laptop_posted}) {
      for (const auto& [id, entry] : *posted) {
        EXPECT_EQ(now.contains(id) ? now.at(id) : "", entry) << (office ? "on the office's device" : "on the laptop");
      }
    }
  }
  // One more round: one journal on both devices, nothing posted again.
  on_laptop();
  data("database_sync_now_cmd");
  const std::set<std::string> laptop = journal_ids();
  on_office();
  data("database_sync_now_cmd");
  EXPECT_EQ(journal_ids(), laptop);
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const double amount = record(kKinds[i], made[i].id).at(kKinds[i].amount).to_number<double>();
    EXPECT_NEAR(net(kKinds[i], made[i].source), kKinds[i].sign * amount, 0.005);
  }
}

// Edits on two and three devices with runs between them, in the orders that
// once had each device correct what another had already corrected, round
// after round: after one round every device holds one journal equal to the
// record, and later rounds post nothing.
TEST_F(BooksOfOneRecord, EditsWithRunsBetweenThemSettleOnEveryDevice) {
  struct Step {
    int device;     // 0 the office, 1 the laptop, 2 the third device
    double amount;  // the edit, or 0 for a run
  };
  struct Order {
    std::string_view name;
    int devices;
    std::vector<Step> steps;
    std::vector<int> round;  // the devices in the order they run
    bool queued_on_save = true;  // false: the school queues nothing on save, each run compares
  };
  const Order orders[] = {
      {"a run between the office's edits, the laptop first", 2, {{0, 200}, {0, 0}, {0, 220}, {1, 300}}, {1, 0}},
      {"a run between the office's edits, the office first", 2, {{0, 200}, {0, 0}, {0, 220}, {1, 300}}, {0, 1}},
      {"three devices", 3, {{0, 200}, {0, 0}, {0, 220}, {1, 300}, {1, 0}, {2, 330}}, {0, 1, 2}},
      {"three devices, the last first", 3, {{0, 200}, {0, 0}, {0, 220}, {1, 300}, {1, 0}, {2, 330}}, {2, 1, 0}},
      {"nothing queued on save, the laptop first", 2, {{0, 200}, {0, 0}, {0, 220}, {1, 300}}, {1, 0}, false},
      {"nothing queued on save, three devices", 3, {{0, 200}, {0, 0}, {0, 220}, {1, 300}, {2, 330}}, {1, 0, 2}, false},
  };
  const fs::path devices[] = {root_, laptop_, third_};
  std::int64_t clock = 0;  // the steps a second apart, as people make them
  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    on_office();
    save_settings(server_->uri(), order.queued_on_save ? "" : R"("syncAfterSave":false)");
    const EditedKind& invoice = kKinds[0];
    const std::string number = "INV-" + std::string(order.name);
    const std::string id = text_of(data(invoice.create, "{\"data\":{\"invoiceId\":\"" + number +
                                                           "\",\"total\":100,\"status\":\"sent\"}}"),
                                   "_id");
    data("database_sync_now_cmd");
    for (int device = 1; device < order.devices; ++device) {
      fs::remove_all(devices[device]);
      fs::copy(root_, devices[device], fs::copy_options::recursive);
    }
    for (const Step& step : order.steps) {
      app_.data_root = devices[step.device];
      set_clock_offset_millis(clock += 1'100);
      step.amount == 0 ? (void)data("database_sync_now_cmd") : edit(invoice, number, step.amount);
    }
    // The settling round, and one for what its last runs made to reach the first devices.
    for (int round = 0; round < 2; ++round) {
      for (int device : order.round) {
        app_.data_root = devices[device];
        data("database_sync_now_cmd");
      }
    }
    std::vector<std::map<std::string, std::string>> settled;
    for (int device = 0; device < order.devices; ++device) {
      app_.data_root = devices[device];
      settled.push_back(journal());
    }
    // Two more rounds: nothing moves.
    for (int extra = 0; extra < 2; ++extra) {
      for (int device : order.round) {
        app_.data_root = devices[device];
        data("database_sync_now_cmd");
      }
    }
    app_.data_root = root_;
    const double total = record(invoice, id).at("total").to_number<double>();
    for (int device = 0; device < order.devices; ++device) {
      app_.data_root = devices[device];
      SCOPED_TRACE("device " + std::to_string(device));
      EXPECT_EQ(journal(), settled[0]);
      EXPECT_EQ(journal(), settled[device]) << "posted again after the settling round";
      EXPECT_NEAR(record(invoice, id).at("total").to_number<double>(), total, 0.005);
      EXPECT_NEAR(net(invoice, number), invoice.sign * total, 0.005);
    }
  }
}

}  // namespace
}  // namespace oak::testing
