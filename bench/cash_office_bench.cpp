// The cash office's two writes with the most behind them, each next to its
// floors (every collection it needs read once, every one it changes written
// once): a school-fee sale at the till, and a payroll record created among
// many. Without a tree each read is indexed and each changed collection
// written as the change of one document (bench::collection_write_floor);
// the older floor loads and stores the documents. Two sizes show whether the cost grows with the data alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "cash_office/cashier_transaction.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/ids.hpp"
#include "store/collection_store.hpp"
#include "payroll/payroll_records.hpp"
#include "record_life/record_life.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::measure;
using bench::measure_with_floors;
using bench::seconds_since;

constexpr const char* kTillOrg = "64f1a2b3c4d5e6f708192b40";
constexpr const char* kPayingPupil = "64f1a2b3c4d5e6f708192b41";

json::object stamped(json::object document, int i) {
  document["_id"] = new_random_id();
  document["orgId"] = i % 10 == 9 ? "another-school" : kTillOrg;
  document["createdAt"] = "2025-02-0" + std::to_string(1 + i % 9) + "T08:00:00.000Z";
  return document;
}

// `scale` 1: 2,000 students, 20,000 past transactions, 20,000 payments,
// 10,000 journal entries, 4,000 fee invoices and 5,000 payroll records.
AppState& till_school(int scale) {
  static std::map<int, AppState> cache;
  if (auto found = cache.find(scale); found != cache.end()) return found->second;
  AppState& app = cache[scale];
  app.data_root = bench::fresh_data_root("till-" + std::to_string(scale));
  json::array students, transactions, payments, journal, invoices, payroll;
  for (int i = 0; i < 2000 * scale; ++i) {
    json::object student = stamped({{"firstName", "Rudo"}, {"lastName", "Moyo"}, {"classId", "c1"}, {"status", "active"}}, i);
    if (i == 0) {
      student["_id"] = kPayingPupil;
      student["orgId"] = kTillOrg;
    }
    students.emplace_back(std::move(student));
  }
  for (int i = 0; i < 20000 * scale; ++i) {
    transactions.emplace_back(stamped({{"type", i % 7 == 0 ? "refund" : "sale"}, {"amount", 25.0}, {"currency", "USD"},
                                       {"paymentType", "Tuition Fees"}, {"studentId", "s" + std::to_string(i % 2000)},
                                       {"isSchoolPayment", true}},
                                      i));
    payments.emplace_back(stamped({{"amount", 25.0}, {"status", "completed"}, {"sourceType", "cashier"},
                                   {"sourceRef", "cashier:" + std::to_string(i)}},
                                  i));
  }
  for (int i = 0; i < 10000 * scale; ++i) {
    journal.emplace_back(stamped({{"sourceRef", "cashier:sale:" + std::to_string(i)}, {"memo", "Sale"},
                                  {"lines", json::array{json::object{{"accountCode", "1000"}, {"debit", 25.0}, {"credit", 0.0}},
                                                        json::object{{"accountCode", "4100"}, {"debit", 0.0}, {"credit", 25.0}}}}},
                                 i));
  }
  for (int i = 0; i < 4000 * scale; ++i) {
    invoices.emplace_back(stamped({{"studentId", i % 40 == 0 ? kPayingPupil : "s" + std::to_string(i % 2000)},
                                   {"feeType", "tuition"}, {"amount", 1.0e9}, {"paidAmount", 0.0}, {"status", "pending"},
                                   {"dueDate", "2025-03-15"}},
                                  i));
  }
  for (int i = 0; i < 5000 * scale; ++i) {
    payroll.emplace_back(stamped({{"employeeId", "e" + std::to_string(i % 300)}, {"payPeriod", "2025-01"}, {"gross", 900.0}}, i));
  }
  const std::pair<const char*, const json::array*> files[] = {
      {"school_students", &students}, {"cashier_transactions", &transactions}, {"payments", &payments},
      {"journal_entries", &journal},  {"school_fee_invoices", &invoices},      {"payroll_records", &payroll}};
  for (const auto& [name, documents] : files) bench::store_or_abort(app, name, *documents);
  return app;
}

Caller till_owner() { return Caller{.user = {{"firstName", "Rudo"}}, .user_id = "owner", .company_id = kTillOrg}; }

// Reads every collection named once and writes back those that change.
double read_write_floor(const AppState& app, std::initializer_list<const char*> read, std::initializer_list<const char*> written) {
  const auto start = Clock::now();
  std::map<std::string, json::array> loaded;
  for (const char* name : read) {
    auto documents = load_collection(app.db_dir(), name);
    if (!documents) std::abort();
    loaded[name] = std::move(*documents);
  }
  const fs::path scratch = app.data_root / "floor";
  fs::create_directories(scratch);
  for (const char* name : written) {
    if (!store_collection(scratch, name, loaded[name])) std::abort();
  }
  return seconds_since(start);
}

// The floor without a tree: every collection named in `read` read indexed,
// and each of `written` read, indexed and written with `document` spliced in.
double index_write_floors(const AppState& app, std::initializer_list<const char*> read,
                          std::initializer_list<const char*> written, const json::value& document) {
  static bench::WriteFloorBuffers buffers;
  double seconds = bench::indexed_read_floor(app, read);
  for (const char* name : written) {
    seconds += bench::collection_write_floor(app, name, std::span<const json::value>(&document, 1), buffers);
  }
  return seconds;
}

void BM_CashOfficeSchoolFeeSale(benchmark::State& state) {
  AppState& app = till_school(static_cast<int>(state.range(0)));
  const Caller owner = till_owner();
  const json::value sale = json::object{{"type", "sale"}, {"amount", 0.01}, {"paymentTypeId", "tuition-fees"},
                                        {"paymentType", "Tuition Fees"}, {"studentId", kPayingPupil}};
  const json::value written = stamped(sale.get_object(), 0);
  measure_with_floors(
      state,
      [&] {
        auto stored = create_cashier_transaction(app, owner, sale);
        if (!stored) state.SkipWithError(stored.error().c_str());
        benchmark::DoNotOptimize(stored);
      },
      [&] {
        return index_write_floors(app,
                                  {"finance_settings", "currencies", "school_students", "school_classes", "school_settings",
                                   "accounting_settings", "chart_of_accounts"},
                                  {"cashier_transactions", "journal_entries", "payments", "school_fee_invoices", "audit_logs"},
                                  written);
      },
      [&] {
        return read_write_floor(app,
                                {"finance_settings", "currencies", "school_students", "school_classes", "school_settings",
                                 "school_fee_invoices", "cashier_transactions", "accounting_settings", "chart_of_accounts",
                                 "journal_entries", "payments", "audit_logs"},
                                {"cashier_transactions", "journal_entries", "payments", "school_fee_invoices", "audit_logs"});
      });
}

// 1,000 pupils of a class of 300 a term, joined three years ago, each with
// three years of till payments (nine terms, two payments a term) and an
// invoice a term: the school a school-fee sale is weighed in beside a
// general sale.
AppState& three_year_school() {
  static AppState app = [] {
    AppState made;
    made.data_root = bench::fresh_data_root("till-three-years");
    json::array students, transactions, invoices;
    const json::array classes{json::object{{"_id", "c1"}, {"orgId", kTillOrg}, {"name", "Form 1"}, {"feesPerTerm", 300.0}}};
    for (int pupil = 0; pupil < 1000; ++pupil) {
      const std::string id = pupil == 0 ? std::string(kPayingPupil) : "p" + std::to_string(pupil);
      students.emplace_back(json::object{{"_id", id}, {"orgId", kTillOrg}, {"firstName", "Rudo"}, {"lastName", "Moyo"},
                                         {"classId", "c1"}, {"status", "active"},
                                         {"createdAt", "2023-01-05T08:00:00.000Z"}});
      for (int term = 0; term < 9; ++term) {
        constexpr const char* kMonths[] = {"02", "06", "10"};  // one in each term of the year
        const std::string day = std::to_string(2023 + term / 3) + "-" + kMonths[term % 3] + "-10";
        for (int payment = 0; payment < 2; ++payment) {
          transactions.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kTillOrg}, {"type", "sale"},
                                                 {"amount", 150.0}, {"currency", "USD"},
                                                 {"paymentType", "Tuition Fees"}, {"studentId", id},
                                                 {"isSchoolPayment", true}, {"createdAt", day + "T08:00:00.000Z"}});
        }
        invoices.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kTillOrg}, {"studentId", id},
                                           {"feeType", "library"}, {"amount", 10.0}, {"paidAmount", 0.0},
                                           {"status", "pending"}, {"dueDate", day}});
      }
    }
    const std::pair<const char*, const json::array*> files[] = {{"school_students", &students},
                                                                {"school_classes", &classes},
                                                                {"cashier_transactions", &transactions},
                                                                {"school_fee_invoices", &invoices}};
    for (const auto& [name, documents] : files) bench::store_or_abort(made, name, *documents);
    return made;
  }();
  return app;
}

// A school-fee sale beside a general sale of the same school, alternately:
// `ratio` is the one over the other (the fee sale reads the pupil's own
// records to settle).
void BM_SchoolFeeSaleBesideAGeneralSale(benchmark::State& state) {
  AppState& app = three_year_school();
  const Caller owner = till_owner();
  const json::value fee_sale = json::object{{"type", "sale"}, {"amount", 0.01}, {"paymentTypeId", "tuition-fees"},
                                            {"paymentType", "Tuition Fees"}, {"studentId", kPayingPupil}};
  const json::value general_sale = json::object{{"type", "sale"}, {"amount", 0.01}, {"paymentType", "General Sale"}};
  const auto sell = [&](const json::value& sale) {
    auto stored = create_cashier_transaction(app, owner, sale);
    if (!stored) state.SkipWithError(stored.error().c_str());
    benchmark::DoNotOptimize(stored);
  };
  measure(state, [&] { sell(fee_sale); }, [&] {
    const auto start = Clock::now();
    sell(general_sale);
    return seconds_since(start);
  });
}

void BM_PayrollCreateRecord(benchmark::State& state) {
  AppState& app = till_school(static_cast<int>(state.range(0)));
  const Caller owner = till_owner();
  const json::value record = json::object{{"employeeId", "owner"}, {"employeeName", "Ann Lee"}, {"payPeriod", "2025-02"}, {"gross", 1500}};
  const json::value written = stamped(record.get_object(), 0);
  measure_with_floors(
      state,
      [&] {
        auto stored = create_payroll_record(app, owner, record);
        if (!stored) state.SkipWithError(stored.error().c_str());
        benchmark::DoNotOptimize(stored);
      },
      [&] {
        return index_write_floors(app, {"accounting_settings", "chart_of_accounts"},
                                  {"payroll_records", "expenses", "journal_entries"}, written);
      },
      [&] {
        return read_write_floor(app, {"payroll_records", "expenses", "accounting_settings", "chart_of_accounts", "journal_entries"},
                                {"payroll_records", "expenses", "journal_entries"});
      });
}

// A payroll record's gross changed among many: the record, its expense and its
// accrual. Arg 0 commits each change on its own (three files, one after the
// other); arg 1 as the dispatcher runs a command, in one commit through the
// commit record.
void BM_PayrollUpdateRecord(benchmark::State& state) {
  AppState& app = till_school(1);
  const Caller owner = till_owner();
  const json::value record = json::object{{"employeeId", "owner"}, {"employeeName", "Ann Lee"}, {"payPeriod", "2025-02"}, {"gross", 1500}};
  auto created = create_payroll_record(app, owner, record);
  if (!created) {
    state.SkipWithError(created.error().c_str());
    return;
  }
  const std::string id(created->at("_id").as_string());
  const bool one_commit = state.range(0) == 1;
  int gross = 1500;
  for (auto _ : state) {
    const json::value patch = json::object{{"gross", ++gross}};
    const auto start = Clock::now();
    Result<json::value> updated = fail("not run");
    const auto update = [&] { updated = update_of<kPayrollRecordKind>(app, owner, id, patch); };
    if (one_commit) {
      const Status committed = run_as_one_change(app.db_dir(), [&] {
        update();
        return updated ? KeepChanges::yes : KeepChanges::no;
      });
      if (!committed) state.SkipWithError(committed.error().c_str());
    } else {
      update();
    }
    state.SetIterationTime(seconds_since(start));
    if (!updated) state.SkipWithError(updated.error().c_str());
  }
}

BENCHMARK(BM_CashOfficeSchoolFeeSale)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchoolFeeSaleBesideAGeneralSale)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayrollCreateRecord)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayrollUpdateRecord)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
