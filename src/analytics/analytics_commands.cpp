// Every analytics row names its module: the reports page data needs
// "reports", the staff figures "hr" and the money and stock figures
// "finance", so a member without them never reads the school's finances.
#include "analytics/analytics_commands.hpp"

#include <vector>

#include "analytics/analytics_inputs.hpp"
#include "analytics/reports_page_data.hpp"
#include "core/command_row.hpp"
#include "core/ids.hpp"

namespace oak {
namespace {

using namespace row;

Result<json::object> reports_page(const AppState& app, std::string_view org_id,
                                  const std::optional<ReportsPageInput>& input) {
  std::optional<std::string_view> range;
  if (input && input->range) range = *input->range;
  return reports_page_data_for_org(app, org_id, range, now_millis());
}

std::vector<CommandSpec> rows() {
  return {
      bind<&reports_page>("analytics_get_reports_page_data_cmd", module("reports"), envelope("ReportsPageData"), app,
                          caller_org, optional_record<kReportsPageInputShape>("input")),
  };
}

}  // namespace

std::span<const CommandSpec> analytics_commands() {
  static const std::vector<CommandSpec> kRows = rows();
  return kRows;
}

}  // namespace oak
