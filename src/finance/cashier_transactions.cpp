/*
 * Loads one organisation's cash-office transactions and, for the lists, narrows them in memory. A
 * list request settles the organisation first, so a refused one ends before the store is read. It
 * then turns the two date texts into a Period, loads all the organisation's transactions, filters
 * them, sorts them and cuts them to the limit.
 */
#include "finance/cashier_transactions.hpp"

#include <string>

#include "store/collection_names.hpp"
#include "finance/finance_org.hpp"
#include "lists/iso_time.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

// A bound of the cash-office filters: trimmed; a bare date is completed with
// the time of day the side needs; an empty or unreadable text is no bound.
std::optional<std::int64_t> cashier_bound(std::optional<std::string_view> text, std::string_view day_time) {
  if (!text) return std::nullopt;
  std::string trimmed(trim_unicode_whitespace(*text));
  if (trimmed.empty()) return std::nullopt;
  // Ten bytes are taken as a bare date: with "T23:59:59" an end of 2024-03-05 becomes
  // 2024-03-05T23:59:59, so that day's records still pass, while a longer text keeps its own time.
  if (trimmed.size() == 10) trimmed += day_time;
  return iso_string_to_millis(trimmed);
}

}  // namespace

Result<json::array> load_org_cashier_transactions(const AppState& app, std::string_view org_id) {
  return list_org_documents(app, kCashierTransactions, org_id);
}

Result<json::array> list_cashier_transactions(const AppState& app, const Caller& caller,
                                              std::optional<std::string_view> org_id,
                                              std::optional<std::string_view> cashier_id,
                                              std::optional<std::string_view> start_date,
                                              std::optional<std::string_view> end_date,
                                              std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  const Period period{cashier_bound(start_date, "T00:00:00"), cashier_bound(end_date, "T23:59:59")};
  OAK_ASSIGN_OR_RETURN(json::array transactions, load_org_cashier_transactions(app, org));
  json::array kept = filter_cashier_transactions(transactions, cashier_id, period);
  sort_by_created_at_desc(kept);
  // The cut follows the sort, so the newest survive. A limit of 0 gives an empty list, and the
  // cast loses nothing because *limit is below kept.size() here.
  if (limit && kept.size() > *limit) kept.resize(static_cast<std::size_t>(*limit));
  return kept;
}

}  // namespace oak
