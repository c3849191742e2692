// Every analytics row names its module: the reports page data needs
// "reports", the staff figures "hr" and the money and stock figures
// "finance", so a member without them never reads the school's finances.
#include "analytics/analytics_commands.hpp"

#include <vector>

#include "analytics/analytics_inputs.hpp"
#include "analytics/figure_sets.hpp"
#include "analytics/reports_page_data.hpp"
#include "core/command_row.hpp"
#include "core/clock.hpp"

namespace oak {
namespace {

using namespace row;

Result<json::object> reports_page(const AppState& app, std::string_view org_id,
                                  const std::optional<ReportsPageInput>& input) {
  std::optional<std::string_view> range;
  if (input && input->range) range = *input->range;
  return reports_page_data_for_org(app, org_id, range, now_millis());
}

// The input's `orgId` is read (a malformed one rejects the call) but never
// chooses the school: the figures are the caller's own.
using OrgInput = std::optional<AnalyticsOrgInput>;

Result<json::object> finance(const AppState& app, std::string_view org_id, const OrgInput&) {
  return finance_figures_for_org(app, org_id);
}
Result<json::object> overview(const AppState& app, std::string_view org_id, const OrgInput&) {
  return overview_figures_for_org(app, org_id);
}
Result<json::object> hr(const AppState& app, std::string_view org_id, const OrgInput&) {
  return hr_figures_for_org(app, org_id, now_millis());
}
Result<json::object> marketing(const AppState& app, std::string_view org_id, const OrgInput&) {
  return marketing_figures_for_org(app, org_id);
}
Result<json::object> inventory_and_pos(const AppState& app, std::string_view org_id, const OrgInput&) {
  return inventory_and_pos_figures_for_org(app, org_id, now_millis());
}

}  // namespace

std::span<const CommandSpec> analytics_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&reports_page>("analytics_get_reports_page_data_cmd", module("reports"), envelope("ReportsPageData"), app,
                          caller_org, optional_record<kReportsPageInputShape>("input")),
      bind<&finance>("analytics_get_finance_analytics_cmd", module("finance"), envelope("FigureGroups"), app,
                     caller_org, optional_record<kAnalyticsOrgInputShape>("input")),
      bind<&overview>("analytics_get_overview_analytics_cmd", module("finance"), envelope("OverviewAnalytics"), app,
                      caller_org, optional_record<kAnalyticsOrgInputShape>("input")),
      bind<&hr>("analytics_get_hr_analytics_cmd", module("hr"), envelope("FigureGroups"), app, caller_org,
                optional_record<kAnalyticsOrgInputShape>("input")),
      bind<&marketing>("analytics_get_marketing_analytics_cmd", module("finance"), envelope("FigureGroups"), app,
                       caller_org, optional_record<kAnalyticsOrgInputShape>("input")),
      bind<&inventory_and_pos>("analytics_get_inventory_and_pos_analytics_cmd", module("finance"),
                               envelope("FigureGroups"), app, caller_org,
                               optional_record<kAnalyticsOrgInputShape>("input")),
  };
  return kRows;
}

}  // namespace oak
