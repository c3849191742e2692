// The run, test and status commands wait on the remote database outside the
// dispatcher's lane, so cancel, status and the log answer meanwhile.
#include "database_tab/database_commands.hpp"

#include "core/clock.hpp"
#include "core/command_row.hpp"
#include "json/json_members.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/fees/invoice_status_now.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_names.hpp"
#include "sync/settings/database_settings.hpp"
#include "sync/engine/arrival_follow_ups.hpp"
#include "sync/engine/local_export.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

using namespace row;

constexpr std::uint64_t kDefaultLogLimit = 50;

json::object get_settings(const AppState& app, std::string_view org_id) { return get_database_settings(app, org_id); }

Result<json::object> save_settings(const AppState& app, std::string_view org_id, const DatabaseSettingsInput& input) {
  return save_database_settings(app, org_id, input);
}

Result<json::object> test_connection(const AppState& app, std::string_view org_id,
                                     std::optional<std::string_view> uri_override) {
  return test_database_connection(app.data_root, org_id, uri_override);
}

json::object get_sync_status(const AppState& app, std::string_view org_id, bool internet_online) {
  return sync_status(app.data_root, org_id, internet_online);
}

Result<json::object> run(const AppState& app, std::string_view org_id, SyncDirection direction) {
  OAK_ASSIGN_OR_RETURN(SyncRunResult result, run_sync(app.data_root, org_id, direction));
  return to_json(result);
}
Result<json::object> sync_now(const AppState& app, std::string_view org_id) { return run(app, org_id, SyncDirection::full); }
Result<json::object> push(const AppState& app, std::string_view org_id) { return run(app, org_id, SyncDirection::push); }
Result<json::object> pull(const AppState& app, std::string_view org_id) { return run(app, org_id, SyncDirection::pull); }

json::object cancel() { return cancel_sync(); }

json::array list_logs(const AppState& app, std::string_view org_id, std::optional<std::uint64_t> limit) {
  return list_sync_logs(app.db_dir(), org_id, limit.value_or(kDefaultLogLimit));
}

json::array list_queue(const AppState& app, std::string_view org_id) { return list_sync_queue(app.db_dir(), org_id); }

std::string export_logs(const AppState& app, std::string_view org_id) {
  return export_sync_logs_csv(app.db_dir(), org_id);
}

// The invoices leave with the figures the account gives them now, and each
// with its status as of now.
Result<json::object> export_local(const AppState& app, std::string_view org_id) {
  OAK_TRY(refigure_invoices_of_begun_terms(app, org_id));
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
  const std::int64_t now = now_millis();
  OAK_ASSIGN_OR_RETURN(json::object exported, export_local_database(app.db_dir(), org_id));
  if (json::value* invoices = exported.if_contains(kSchoolFeeInvoices); invoices != nullptr && invoices->is_array()) {
    give_status_now(invoices->get_array(), invoice_status_day(settings ? &*settings : nullptr, now));
  }
  return exported;
}

// Records taken in may move any pupil's money or charges: once every
// collection is stored, what they make is made in one commit (the upgrade of
// an earlier release's records, invoices of terms to come filed under a
// calendar that came in, the invoices' figures). Each commit of records
// noted it, so an import cut off before is finished here, and one whose
// follow-up fails says so; the next import or start does it. An import the
// store refused part-way makes what the records it stored make, and says
// whether it did.
Result<json::object> import_local(const AppState& app, std::string_view org_id, const json::value& payload) {
  Result<json::object> imported = import_local_database(app.db_dir(), org_id, payload);
  if (!imported) {
    if (!imported.error().starts_with(kImportStopped)) return imported;
    const Result<bool> due = arrival_follow_up_due(app.db_dir(), org_id);
    if (!due || !*due) return imported;
    const Status followed = follow_up_arrivals(app.data_root, org_id, nullptr, false);
    return fail(imported.error() + (followed ? " The school's figures were made from what was stored."
                                             : " The school's figures are made from what was stored at the next "
                                               "import or start."));
  }
  if (Status followed = follow_up_arrivals(app.data_root, org_id, nullptr, false); !followed) {
    return fail("The records were imported, but the school's figures were not made from them: " + followed.error() +
                ". They are made at the next import or start.");
  }
  return *std::move(imported);
}

Access owner_guard() { return org_owner(kDatabaseOwnerOnly); }

}  // namespace

std::span<const CommandSpec> database_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&get_settings>("database_get_settings_cmd", owner_guard(), envelope("DatabaseSettings"), app, caller_org),
      bind<&save_settings>("database_save_settings_cmd", owner_guard(), envelope("DatabaseSettings"), app, caller_org,
                           input_record<kDatabaseSettingsInputShape>("input")),
      outside_lane(bind<&test_connection>("database_test_connection_cmd", owner_guard(),
                                          envelope("ConnectionTestResult"), app, caller_org,
                                          optional_text("uriOverride"))),
      outside_lane(bind<&get_sync_status>("database_get_sync_status_cmd", owner_guard(), envelope("SyncStatus"), app,
                                          caller_org, flag("internetOnline"))),
      outside_lane(bind<&sync_now>("database_sync_now_cmd", owner_guard(), envelope("SyncRunResult"), app, caller_org)),
      outside_lane(bind<&push>("database_push_cmd", owner_guard(), envelope("SyncRunResult"), app, caller_org)),
      outside_lane(bind<&pull>("database_pull_cmd", owner_guard(), envelope("SyncRunResult"), app, caller_org)),
      bind<&cancel>("database_cancel_sync_cmd", owner_guard(), envelope("SyncCancelled")),
      bind<&list_logs>("database_list_logs_cmd", owner_guard(), envelope("SyncLogEntry[]"), app, caller_org,
                       optional_count("limit")),
      bind<&list_queue>("database_list_queue_cmd", owner_guard(), envelope("SyncQueueEntry[]"), app, caller_org),
      bind<&export_logs>("database_export_logs_cmd", owner_guard(), envelope("string"), app, caller_org),
      bind<&export_local>("database_export_local_cmd", owner_guard(), envelope("LocalDatabaseExport"), app,
                          caller_org),
      commits_in_steps("an import keeps each collection it merged; a large one is never held whole",
                       bind<&import_local>("database_import_local_cmd", owner_guard(),
                                           envelope("LocalDatabaseImport"), app, caller_org, json_value("payload"))),
  };
  return kRows;
}

}  // namespace oak
