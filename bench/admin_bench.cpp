// The owner's panel over a large school and the asset register's list and
// update, each next to its floors: one read of every collection it touches
// (and one write of what it changes), without a tree (the change written as
// the old text with one document spliced in) and as values (the older floor). Two sizes (a quarter and the whole) show
// whether the cost grows with the data alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "admin/admin_panel.hpp"
#include "assets/asset_register.hpp"
#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/session_state.hpp"
#include "store/collection_store.hpp"
#include "lib/commands.hpp"
#include "lib/dispatcher.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using bench::indexed_read_floor;
using bench::measure_with_floors;
using bench::read_floor;

// Times loading the owner's panel, listing the assets and patching one asset, each against its two
// floors. The panel's school starts with a real owner registration sent through the dispatcher,
// which fills the session that the panel is later loaded with, and is then enlarged directly in
// the store. The asset register needs no session: its documents are written straight to the store
// and read through a plain caller of the same organisation. Both schools are built once per
// divisor and kept in static maps, so the asset updates change the register that later runs see.
constexpr const char* kAssetsOrg = "64f1a2b3c4d5e6f708192a60";

// Builds the ids on both sides of a lookup, so "asset-" with 7 gives asset-7 in the stored
// document and in the update alike.
std::string numbered(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

// The two belong together: the session is the one the registration ran with against this app's
// data, so one school's session must not be used with another's app.
struct PanelSchool {
  AppState app;
  SessionState session;
};

// A registered, signed-in owner; 10,000 users documents (half of them the
// school's) and 2,000 of its join requests at scale 1.
PanelSchool& panel_school(std::size_t divisor) {
  // The heap allocation gives each school a fixed address, which the dispatcher's pointers and the
  // returned reference rely on.
  static std::map<std::size_t, std::unique_ptr<PanelSchool>> cache;
  if (auto found = cache.find(divisor); found != cache.end()) return *found->second;
  auto& school = *(cache[divisor] = std::make_unique<PanelSchool>());
  school.app.data_root = bench::fresh_data_root("admin-panel-" + std::to_string(divisor));
  fs::create_directories(school.app.db_dir());
  fs::create_directories(school.app.secrets_dir());
  Dispatcher dispatcher(command_table(), &school.app, &school.session);
  const CommandPayload registration =
      json::object{{"email", "head@oak.example"}, {"password", "a long owner pass"}, {"companyName", "Oak"}};
  const CommandReply reply = dispatcher.dispatch("auth_register_owner", registration);
  if (!reply.resolved) std::abort();
  // Loaded after the registration because storing replaces the whole collection. The new users are
  // appended to what the command wrote, so the owner's own document survives.
  auto users = load_collection(school.app.db_dir(), "users");
  auto orgs = load_collection(school.app.db_dir(), "orgs");
  if (!users || !orgs) std::abort();
  // The registration chose the id, so it is read back from the only place that has it here, and
  // copied because the documents below need it as a string of their own.
  const std::string company(orgs->at(0).at("_id").as_string());
  for (std::size_t i = 0; i < 10000 / divisor; ++i) {
    // Even numbers join the owner's company, odd ones another school. Divisor 4 gives 2,500 added
    // users, 1,250 of them in the company.
    users->emplace_back(json::object{{"id", numbered("user-", i)}, {"clerkId", numbered("user-", i)},
                                     {"email", numbered("member", i) + "@oak.example"}, {"firstName", "Rudo"},
                                     {"lastName", "Moyo"}, {"orgId", i % 2 == 0 ? company : "another-school"},
                                     {"role", "user"}, {"publicMetadata", json::object{{"allowedModules", json::array{"fees"}}}}});
  }
  json::array requests;
  // Request i comes from user-i, and there are fewer requests than users at either size, so each
  // names a stored user. The times rise by one with i, so no two are equal.
  for (std::size_t i = 0; i < 2000 / divisor; ++i) {
    requests.emplace_back(json::object{{"_id", numbered("req-", i)}, {"companyId", company},
                                       {"userId", numbered("user-", i)}, {"userName", "Rudo Moyo"},
                                       {"status", "pending"}, {"requestedAt", std::int64_t(1700000000000 + i)}});
  }
  if (!store_collection(school.app.db_dir(), "users", *users) ||
      !store_collection(school.app.db_dir(), "join_requests", requests)) {
    std::abort();
  }
  return school;
}

// Only the id and the tag depend on the number, so all the assets have nearly the same size and
// asset_of(0) can stand for any of them in a write floor.
json::value asset_of(std::size_t i) {
  return json::object{{"_id", numbered("asset-", i)}, {"orgId", kAssetsOrg}, {"name", "Science laptop"},
                      {"tag", numbered("LT-", i)}, {"category", "IT equipment"}, {"status", "available"},
                      {"location", "Lab 2"}, {"purchaseDate", "2025-01-10"}, {"purchaseCost", 1234.5},
                      {"condition", "good"}, {"createdAt", "2025-01-10T08:00:00.000Z"}};
}

// 20,000 assets of one school at scale 1.
AppState& asset_register(std::size_t divisor) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(divisor); found != cache.end()) return found->second;
  AppState& app = cache[divisor];
  app.data_root = bench::fresh_data_root("admin-assets-" + std::to_string(divisor));
  json::array assets;
  for (std::size_t i = 0; i < 20000 / divisor; ++i) assets.emplace_back(asset_of(i));
  bench::store_or_abort(app, "assets", assets);
  return app;
}

Caller asset_office() { return Caller{.user = {}, .user_id = "owner", .company_id = kAssetsOrg}; }

void BM_AdminLoadPanel(benchmark::State& state) {
  PanelSchool& school = panel_school(state.range(0));
  measure_with_floors(
      state,
      [&] {
        auto panel = load_admin_panel(school.app, school.session);
        // SkipWithError does not leave the lambda by itself. The return does, so the failed panel
        // is not used below.
        if (!panel) return state.SkipWithError(panel.error().c_str());
        // The answer's text, as the dispatcher writes it.
        std::string answer;
        // Writing the text is part of the operation, while the floors only read, so the ratio
        // includes the cost of the answer.
        panel->append_to(answer);
        benchmark::DoNotOptimize(answer);
      },
      [&] { return indexed_read_floor(school.app, {"orgs", "users", "join_requests"}); },
      [&] { return read_floor(school.app, {"orgs", "users", "join_requests"}); });
}

// The call passes a limit of 500, but the floors read the whole register, 5,000 or 20,000 assets.
void BM_AssetsListForCurrentOrg(benchmark::State& state) {
  AppState& app = asset_register(state.range(0));
  const Caller caller = asset_office();
  measure_with_floors(
      state,
      [&] {
        auto listed = list_assets_for_current_org(app, caller, 500);
        benchmark::DoNotOptimize(listed);
      },
      [&] { return indexed_read_floor(app, {"assets"}); },
      [&] { return read_floor(app, {"assets"}); });
}

// Patches assets that are already stored, so unlike a create it needs no fresh document for each
// turn.
void BM_AssetsUpdate(benchmark::State& state) {
  AppState& app = asset_register(state.range(0));
  const Caller caller = asset_office();
  std::size_t next = 0;
  const json::value changed = asset_of(0);
  static bench::WriteFloorBuffers buffers;
  measure_with_floors(
      state,
      [&] {
        const json::value patch = json::object{{"status", next % 2 == 0 ? "maintenance" : "available"}};
        // The counter advances here, after the patch was built, so status and id come from the
        // same value. The remainder keeps the id within asset-0 to asset-99, which exist at both
        // sizes.
        auto updated = update_of<kAssetKind>(app, caller, numbered("asset-", next++ % 100), patch);
        if (!updated) state.SkipWithError(updated.error().c_str());
      },
      [&] { return bench::collection_write_floor(app, "assets", std::span(&changed, 1), buffers); },
      [&] { return bench::rewrite_floor(app, "assets"); });
}

// The argument divides the counts, so Arg(4) is the smaller school and Arg(1) the whole one.
BENCHMARK(BM_AdminLoadPanel)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssetsListForCurrentOrg)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssetsUpdate)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
