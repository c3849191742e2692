// The fee office's heavy paths over a school with many invoices, each next to
// its floor: decrypting and parsing the collections it reads, plus
// serialising and encrypting what it writes. Two sizes show whether the cost
// grows with the data alone (no per-invoice re-read).
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/ids.hpp"
#include "store/collection_store.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/fees/fee_invoices.hpp"
#include "school/fees/fee_stats.hpp"

namespace oak {
namespace {

using bench::measure;
using bench::measure_with_floors;
using bench::read_floor;

// Nine invoices in ten carry this id; the tenth belongs to another school, so the commands meet
// records that are not the caller's.
constexpr const char* kFeeOrg = "64f1a2b3c4d5e6f708192a40";
constexpr const char* kPayingStudent = "64f1a2b3c4d5e6f708192a41";

// Builds `count` invoices whose shares of schools and students follow from the index, while fee
// types, amounts and due months come from the generator.
json::array invoices_of(std::size_t count) {
  static const char* types[] = {"tuition", "transport", "library", "examination"};
  static const char* statuses[] = {"pending", "partial", "paid", "overdue", "cancelled"};
  // The fixed seed repeats the same draws on every run, so the amounts and statuses of a given
  // size do not vary between runs. Only the ids differ. Adding or removing a draw shifts all the
  // values after it.
  std::mt19937 random(13);
  json::array invoices;
  for (std::size_t i = 0; i < count; ++i) {
    // The id is made before the document because the invoice number reuses its first eight
    // characters.
    const std::string id = new_random_id();
    // One student in fifty pays; the payment walks that student's invoices.
    const std::string student = i % 50 == 0 ? kPayingStudent : "student-" + std::to_string(i % 800);
    // An index divisible by 50 never ends in 9, so all the paying student's invoices belong to
    // kFeeOrg and are pending: 100 of 5,000, or 400 of 20,000. Amounts run from 100 to 499 and
    // paid amounts from 0 to 49, so every invoice is seeded with something unpaid. The due month
    // is 1 to 9, which keeps the "2025-0" prefix valid.
    invoices.emplace_back(json::object{
        {"_id", id},
        {"orgId", i % 10 == 9 ? "another-school" : kFeeOrg},
        {"studentId", student},
        {"feeType", types[random() % 4]},
        {"amount", 100.0 + random() % 400},
        {"paidAmount", static_cast<double>(random() % 50)},
        {"status", i % 50 == 0 ? "pending" : statuses[random() % 5]},
        {"invoiceNumber", "FEE-" + id.substr(0, 8)},
        {"recordedBy", "owner"},
        {"createdAt", "2025-01-10T08:00:00.000Z"},
        {"updatedAt", "2025-01-10T08:00:00.000Z"},
        {"studentFirstName", "Rudo"},
        {"studentLastName", "Moyo"},
        {"studentNumber", "ST251000A"},
        {"dueDate", "2025-0" + std::to_string(1 + random() % 9) + "-15"},
        {"termId", "term-1"},
        {"termLabel", "Term 1 2025"}});
  }
  return invoices;
}

AppState& fee_school(std::size_t invoice_count) {
  // Schools are kept by invoice count, so the three benchmarks share one set of files per size and
  // seeding happens once. References into the map stay valid as sizes are added.
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(invoice_count); found != cache.end()) return found->second;
  AppState& app = cache[invoice_count];
  app.data_root = bench::fresh_data_root("fees-" + std::to_string(invoice_count));
  bench::store_or_abort(app, "school_fee_invoices", invoices_of(invoice_count));
  json::array structures, scholarships;
  // Structures and scholarships stay at 40 each whatever the invoice count, so a difference
  // between the two sizes comes from the invoices.
  for (int i = 0; i < 40; ++i) {
    structures.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kFeeOrg}, {"name", "Fee"}, {"amount", 50.0}});
    scholarships.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kFeeOrg}, {"status", "active"}});
  }
  bench::store_or_abort(app, "school_fee_structures", structures);
  bench::store_or_abort(app, "school_scholarships", scholarships);
  return app;
}

// The company must equal the orgId given to the seeded invoices, so that the caller is of the
// school that owns them.
Caller fee_office() { return Caller{.user = {}, .user_id = "owner", .company_id = kFeeOrg}; }

void BM_FeesGetInvoices(benchmark::State& state) {
  AppState& app = fee_school(state.range(0));
  const Caller caller = fee_office();
  measure_with_floors(
      state,
      [&] {
        // The listing runs over the whole school's invoices and its result is checked first,
        // because the text can be written only from a successful answer.
        auto listed = list_fee_invoices(app, caller, std::nullopt);
        if (!listed) return state.SkipWithError(listed.error().c_str());
        // The answer's text, as the dispatcher writes it.
        std::string answer;
        // Writing the text counts as part of the measured command, while the floors only read.
        // DoNotOptimize keeps the compiler from dropping a string nobody uses.
        listed->append_to(answer);
        benchmark::DoNotOptimize(answer);
      },
      [&] { return bench::indexed_read_floor(app, {"school_fee_invoices"}); },
      [&] { return read_floor(app, {"school_fee_invoices"}); });
}

void BM_FeesGetStats(benchmark::State& state) {
  AppState& app = fee_school(state.range(0));
  measure_with_floors(
      state, [&] { benchmark::DoNotOptimize(fee_stats_for_org(app, kFeeOrg)); },
      // Besides its own records, the students' balances that give what is owed.
      [&] {
        // fee_school seeds only the first three of these collections, so the invoices are what
        // sets the two sizes apart.
        return bench::indexed_read_floor(app, {"school_fee_structures", "school_fee_invoices", "school_scholarships",
                                               "school_classes", "school_students", "cashier_transactions",
                                               "school_classes", "school_settings"});
      },
      [&] {
        return read_floor(app, {"school_fee_structures", "school_fee_invoices", "school_scholarships", "school_classes",
                                "school_students", "cashier_transactions", "school_classes", "school_settings"});
      });
}

// Naming one pupil narrows the work to that pupil's 100 or 400 invoices, yet the floors still read
// the whole collection they lie in.
void BM_RederiveInvoicePayments(benchmark::State& state) {
  AppState& app = fee_school(state.range(0));
  measure_with_floors(
      state,
      [&] {
        // The pupil's invoices as its account spreads its money: written once, then read alike.
        const Status rederived = rederive_invoice_payments(app, kFeeOrg, std::string_view(kPayingStudent));
        if (!rederived) state.SkipWithError(rederived.error().c_str());
      },
      [&] {
        return bench::indexed_read_floor(app, {"school_fee_invoices", "school_classes", "school_students",
                                               "cashier_transactions", "school_settings"});
      },
      [&] {
        return read_floor(app, {"school_fee_invoices", "school_classes", "school_students", "cashier_transactions",
                                "school_settings"});
      });
}

// The argument here is the invoice count itself, not a divisor, so the smaller school runs first
// and the second holds four times as many.
BENCHMARK(BM_FeesGetInvoices)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeesGetStats)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
// This one can change stored invoices in the shared school, so being registered last lets the
// listing and the statistics run on the invoices as seeded.
BENCHMARK(BM_RederiveInvoicePayments)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
