/*
 * Puts stored invoice figures right by whole school. A predicate looks at each invoice, the
 * `orgId` of every one it picks goes into a set, and each school in that set is handed once to
 * `rederive_invoice_payments`, all inside one `change_together`. The three public functions differ
 * only in which invoices they pick and in whether a marker file ends the work early.
 */
#include "upgrade/invoice_rule_upgrade.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "school/fee_balances/typed_on_invoice.hpp"
#include "school/fees/invoice_payments.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

// Names the rule: a build that changes it names the marker anew.
std::filesystem::path rule_marker_of(const AppState& app) {
  return app.data_root / "db" / "invoices-paid-term-by-term-to-come-marked";
}

// Writes the invoices of every school holding one for which `pick` holds.
template <typename Pick>
Status refigure_schools_holding(const AppState& app, const Pick& pick) {
  // The load sits inside the change, with the writes that depend on it. The first school that
  // fails ends the loop and its error becomes the result.
  return change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(const json::array invoices, load_collection(app.db_dir(), kSchoolFeeInvoices));
    std::set<std::string> schools;
    for (const json::value& invoice : invoices) {
      if (!invoice.is_object() || !pick(invoice.get_object())) continue;
      // One picked invoice brings in its whole school, and three picked from the same school still
      // cost one pass. An invoice without an `orgId` brings in none.
      if (std::optional<std::string> org = id_member(invoice, "orgId")) schools.insert(std::move(*org));
    }
    for (const std::string& school : schools) OAK_TRY(rederive_invoice_payments(app, school));
    return {};
  });
}

}  // namespace

Status refigure_every_invoice(const AppState& app) {
  return refigure_schools_holding(app, [](const json::object&) { return true; });
}

Status refigure_invoices_others_wrote(const AppState& app) {
  return refigure_schools_holding(app, [](const json::object& invoice) {
    const ValueMembers stored(invoice);
    return !stored.has("figuredPaid") || typed_since_written(stored).has_value();
  });
}

Status refigure_invoices_for_this_rule(const AppState& app) {
  if (std::filesystem::exists(rule_marker_of(app))) return {};
  OAK_TRY(refigure_every_invoice(app));
  std::ofstream marker(rule_marker_of(app), std::ios::trunc);
  // The text is only for a reader: the check above tests that the file exists, not what it holds.
  marker << "The invoices were written by the rule of this build at " << now_iso_string() << "\n";
  if (!marker) return fail("could not write " + rule_marker_of(app).string());
  return {};
}

}  // namespace oak
