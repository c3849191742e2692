/*
 * Takes the data folder through its upgrade steps in a fixed order, ending with the follow-ups of
 * earlier arrivals. Record ids are settled before history is recorded and invoices are figured.
 * Each result lives only in its own `if`, so a failure reaches the report and nothing after it.
 */
#include "upgrade/upgrade_data_folder.hpp"

#include "core/side_effect_failure.hpp"
#include "currencies/twin_currency_ids.hpp"
#include "store/store_key.hpp"
#include "sync/engine/arrival_follow_ups.hpp"
#include "sync/engine/natural_splits.hpp"
#include "upgrade/history_upgrade.hpp"
#include "upgrade/invoice_rule_upgrade.hpp"
#include "upgrade/invoices_written_here.hpp"
#include "upgrade/own_derived_ids.hpp"

namespace oak {

void upgrade_data_folder(const AppState& app) {
  if (!check_store_key(app.db_dir())) return;
  // Comes before the steps because they may write invoices themselves: a write made before the
  // watch was set would leave the marker naming an older file.
  note_invoices_written_here();
  if (Status mended = mend_twin_currency_ids(app); !mended) {
    report_side_effect_failure("currencies", "twin id mend failed", mended.error());
  }
  if (Status merged = mend_natural_splits(app.db_dir()); !merged) {
    report_side_effect_failure("sync", "split record merge failed", merged.error());
  }
  if (Status owned = give_records_their_own_ids(app); !owned) {
    report_side_effect_failure("sync", "records not given their own ids", owned.error());
  }
  if (Status recorded = record_history_of_old_data(app); !recorded) {
    report_side_effect_failure("school", "history of old data not recorded", recorded.error());
  }
  if (Status refigured = refigure_invoices_for_this_rule(app); !refigured) {
    report_side_effect_failure("school", "invoices not written by this build's rule", refigured.error());
  }
  // After the rule step on purpose: if that one has just rewritten the invoices, the watch has
  // marked the file and this check finds nothing to do.
  if (Status refigured = refigure_invoices_when_others_wrote(app); !refigured) {
    report_side_effect_failure("school", "invoices another release wrote not written again", refigured.error());
  }
  // What a pull or an import left to follow its records (cut off, or failed).
  follow_up_every_arrival(app.data_root);
}

}  // namespace oak
