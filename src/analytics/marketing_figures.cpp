#include <algorithm>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "db/collection_names.hpp"
#include "finance/service/report_money.hpp"

namespace oak {
namespace {

bool has_deals(const json::value& contact) {
  if (!contact.is_object()) return false;
  const json::value* deals = contact.get_object().if_contains("deals");
  return deals != nullptr && deals->is_array() && !deals->get_array().empty();
}

// Pending, approved and rejected expenses alike: the status is not looked at.
double ad_spend(const json::array& expenses, const ReportingCurrency& in) {
  double spend = 0;
  for (const json::value& value : expenses) {
    if (!value.is_object()) continue;
    const json::object& expense = value.get_object();
    if (field_contains_text(expense, "category", "advertising") ||
        field_contains_text(expense, "category", "marketing")) {
      spend += money_field_value(expense, "amount", in);
    }
  }
  return spend;
}

}  // namespace

json::object marketing_figures(const json::array& contacts, const json::array& projects, const json::array& expenses,
                               const ReportingCurrency& in) {
  const auto leads = static_cast<std::size_t>(std::count_if(contacts.begin(), contacts.end(), has_deals));
  const auto campaigns = static_cast<std::size_t>(std::count_if(projects.begin(), projects.end(), [](const json::value& p) {
    return p.is_object() && field_contains_text(p.get_object(), "name", "campaign");
  }));
  const auto active = static_cast<std::size_t>(std::count_if(projects.begin(), projects.end(), [](const json::value& p) {
    return p.is_object() && status_is(p.get_object(), "active");
  }));
  const std::size_t contact_count = contacts.size();
  const double spend = ad_spend(expenses, in);
  const auto as_double = [](std::size_t count) { return static_cast<double>(count); };
  return json::object{
      {"affiliate", json::object{{"affiliateLeads", count_text(leads)},
                                 {"mediumCampaigns", count_text(campaigns)},
                                 {"websiteReferrals", count_text(contact_count)},
                                 {"affiliateProgress", progress_percent(as_double(leads), 2000)},
                                 {"campaignsProgress", progress_percent(as_double(campaigns), 5000)},
                                 {"referralsProgress", progress_percent(as_double(contact_count), 600)}}},
      {"campaign", json::object{{"activeCampaigns", count_text(active)},
                                {"leadsGenerated", count_text(contact_count)},
                                {"adSpend", money_text(spend)},
                                {"activeCampaignsProgress", progress_percent(as_double(active), 20)},
                                {"leadsProgress", progress_percent(as_double(contact_count), 20000)},
                                {"adSpendProgress", progress_percent(spend, 3000)}}},
      {"engagement", json::object{{"emailOpens", "810720"},
                                  {"socialEngagement", "235632"},
                                  {"landingPageVisits", "26640"},
                                  {"emailProgress", 81},
                                  {"socialProgress", 79},
                                  {"landingProgress", 53}}},
  };
}

Result<json::object> marketing_figures_for_org(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collections(app, org_id, {kContacts, kProjects, kExpenses}));
  return marketing_figures(read[0], read[1], read[2], reporting_currency_of(app, org_id));
}

}  // namespace oak
