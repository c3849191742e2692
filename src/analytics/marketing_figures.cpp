/*
 * Builds the marketing figures by counting contacts and projects and summing the expenses whose
 * category speaks of advertising or marketing. marketing_figures_for_org reads the three
 * collections and the reporting currency and passes them on to marketing_figures. That function
 * counts contacts and projects in one pass each, leaves the expenses to ad_spend, and notes how
 * many expenses had no usable rate once the sum is done.
 */
#include <algorithm>
#include <span>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "store/collection_names.hpp"
#include "finance/records/report_money.hpp"

namespace oak {
namespace {

constexpr std::string_view kContactFields[] = {"deals"};
constexpr std::string_view kProjectFields[] = {"name", "status"};
// The two currency members must stay last and in this order, because the assertion below compares
// everything from position 2 on with kRecordCurrencyFields.
constexpr std::string_view kAdExpenseFields[] = {"category", "amount", "currency", "exchangeRateToUsd"};
static_assert(std::ranges::equal(std::span(kAdExpenseFields).subspan(2), kRecordCurrencyFields));

// Pending, approved and rejected expenses alike: the status is not looked at.
template <class Documents>
double ad_spend(const Documents& expenses, const ReportingCurrency& in, RecordsWithoutRate& without_rate) {
  double spend = 0;
  for_each_document(expenses, [&](const auto& expense) {
    // One condition with two tests, so an expense in the category "Marketing and Advertising" is
    // added once, not twice. Case does not matter, and the word may stand anywhere in the text.
    if (field_contains_text(expense, "category", "advertising") || field_contains_text(expense, "category", "marketing")) {
      // Only expenses of a matching category get this far, so a missing rate on other expenses
      // does not raise the count of records left out.
      spend += without_rate.amount(money_field_value(expense, "amount", in));
    }
  });
  return spend;
}

}  // namespace

template <class Documents>
json::object marketing_figures(const Documents& contacts, const Documents& projects, const Documents& expenses,
                               const ReportingCurrency& in) {
  std::size_t leads = 0, campaigns = 0, active = 0;
  // Counts contacts, not deals: a contact with three deals adds one, and one with an empty list
  // adds nothing.
  for_each_document(contacts, [&](const auto& contact) { leads += contact.non_empty_array("deals") ? 1 : 0; });
  for_each_document(projects, [&](const auto& project) {
    // The two project tests are independent, so a project can add to both counts, to one or to
    // neither.
    campaigns += field_contains_text(project, "name", "campaign") ? 1 : 0;
    active += status_is(project, "active") ? 1 : 0;
  });
  const std::size_t contact_count = contacts.size();
  RecordsWithoutRate without_rate;
  // Has to run before the count is noted below, since ad_spend is what fills without_rate.
  const double spend = ad_spend(expenses, in, without_rate);
  const auto as_double = [](std::size_t count) { return static_cast<double>(count); };
  // Progress is rounded to a whole percent and capped: 12 leads of 2000 are 0.6 percent and give
  // 1, 9 leads give 0, and 25 active projects of 20 give 100.
  json::object figures{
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
  note_records_without_rate(figures, without_rate.count());
  return figures;
}

// Both forms a read can take, value trees and indexed texts, are instantiated here because the
// template's body is not visible to other files.
template json::object marketing_figures(const json::array&, const json::array&, const json::array&,
                                        const ReportingCurrency&);
template json::object marketing_figures(const IndexedDocuments&, const IndexedDocuments&, const IndexedDocuments&,
                                        const ReportingCurrency&);

Result<json::object> marketing_figures_for_org(const AppState& app, std::string_view org_id) {
  // The order must match the parameters of marketing_figures; all three arguments have the same
  // type, so the compiler would not notice a swap.
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kContacts, kContactFields},
                                                             {kProjects, kProjectFields},
                                                             {kExpenses, kAdExpenseFields}}));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org_id));
  return marketing_figures(read[0].documents(), read[1].documents(), read[2].documents(),
                           reporting);
}

}  // namespace oak
