/*
 * Seeds an organisation's chart and settings through one insert-once helper, then answers the
 * posting switch from the stored settings. The switch seeds before it reads, so a first call
 * normally finds the settings just written, with posting on. The seed records are built on every
 * call, even when nothing needs inserting.
 */
#include "accounting/accounting_setup.hpp"

#include <vector>

#include "accounting/default_chart.hpp"
#include "accounting/insert_once.hpp"
#include "core/clock.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// Accepts a document without looking at it, so a single existing record, even a disabled account,
// is enough to stop the seeding.
bool any_document(const CollectionText&, std::size_t) { return true; }

std::vector<json::object> default_chart_records(std::string_view org_id) {
  std::vector<json::object> records;
  for (const DefaultAccount& account : default_chart_of_accounts()) {
    records.push_back(json::object{{"code", account.code},
                                   {"name", account.name},
                                   {"type", account.type},
                                   {"enabled", true},
                                   {"system", true},
                                   {"orgId", org_id}});
  }
  return records;
}

json::object seeded_settings(std::string_view org_id) {
  // Whole numbers on purpose: they are stored without a decimal point.
  return json::object{{"orgId", org_id},
                      {"basis", "hybrid"},
                      {"fiscalYearStartMonth", 1},
                      {"autoPostFromOps", true},
                      {"cashOpeningBalance", 0},
                      {"bankOpeningBalance", 0},
                      {"seededAt", now_iso_string()}};
}

}  // namespace

void ensure_accounting_setup(const AppState& app, std::string_view org_id) {
  // Failures are dropped: whoever asked for seeding goes on with what the
  // store holds.
  (void)insert_org_documents_once(app, kChartOfAccounts, org_id, {}, any_document, default_chart_records(org_id));
  (void)insert_org_documents_once(app, kAccountingSettings, org_id, {}, any_document, {seeded_settings(org_id)});
}

bool auto_post_enabled(const AppState& app, std::string_view org_id) {
  ensure_accounting_setup(app, org_id);
  Result<json::array> settings = list_org_documents(app, kAccountingSettings, org_id);
  // The order matters: the result must hold a value before `empty()` is asked, and `front()` needs
  // a non-empty array.
  if (!settings || settings->empty() || !settings->front().is_object()) return true;
  const json::value* flag = settings->front().get_object().if_contains("autoPostFromOps");
  // Only a real boolean decides: a stored text "false" or number 0 still returns true, and
  // `get_bool` is reached only for a boolean.
  if (flag == nullptr || !flag->is_bool()) return true;
  return flag->get_bool();
}

}  // namespace oak
