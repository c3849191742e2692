#include "upgrade/arrived_records.hpp"

#include <optional>

#include "core/clock.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/school_term/term_refiling.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/after_pull.hpp"
#include "upgrade/history_upgrade.hpp"

namespace oak {
namespace {

// After a pull or an import: a calendar another device saved files this
// device's invoices of terms to come as that save did there (one edited here
// since kept the old term id); then the upgrade and the figures.
// The ids a note kept, by collection.
ArrivedIds arrived_ids(const json::object* arrived) {
  ArrivedIds ids;
  if (arrived == nullptr) return ids;
  for (const auto& member : *arrived) {
    if (!member.value().is_array()) continue;
    auto& of_collection = ids[std::string(member.key())];
    for (const json::value& id : member.value().get_array()) {
      if (id.is_string()) of_collection.emplace(id.get_string());
    }
  }
  return ids;
}

Status after_arrival(const std::filesystem::path& data_root, std::string_view org_id,
                     const json::object* settings_before, const json::object* arrived) {
  const AppState app{data_root};
  return change_together(app.db_dir(), [&]() -> Status {
    OAK_TRY(record_history_of_arrivals(app, org_id, arrived_ids(arrived)));
    OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
    OAK_ASSIGN_OR_RETURN(const PupilStartDays starts, pupil_start_days(app, org_id));
    OAK_TRY(refile_invoices_after_calendar_save(app, org_id, settings_before, settings ? &*settings : nullptr,
                                                starts, now_millis()));
    return rederive_invoice_payments(app, org_id);
  });
}

const bool kRegisteredAfterArrival = (add_after_pull(&after_arrival), true);

}  // namespace

Status upgrade_arrived_records(const AppState& app, std::string_view org_id, const ArrivedIds& arrived) {
  return change_together(app.db_dir(), [&]() -> Status {
    OAK_TRY(record_history_of_arrivals(app, org_id, arrived));
    return rederive_invoice_payments(app, org_id);
  });
}

}  // namespace oak
