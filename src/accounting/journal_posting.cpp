#include "accounting/journal_posting.hpp"

#include <cmath>

#include "accounting/accounting_setup.hpp"
#include "accounting/cents.hpp"
#include "accounting/insert_once.hpp"
#include "core/ids.hpp"

namespace oak {
namespace {

json::value cents_value(double amount) {
  if (!std::isfinite(amount)) return nullptr;
  return json::value(round_to_cents(amount));
}

}  // namespace

json::object journal_line(std::string_view account_code, std::string_view account_name, double debit, double credit) {
  return json::object{{"accountCode", account_code},
                      {"accountName", account_name},
                      {"debit", cents_value(debit)},
                      {"credit", cents_value(credit)}};
}

Result<json::object> post_journal_entry(const AppState& app, std::string_view org_id, std::string_view source_ref,
                                        std::string_view source_type, std::optional<std::string_view> source_id,
                                        std::string_view memo, json::array lines) {
  ensure_accounting_setup(app, org_id);
  json::object entry;
  entry["orgId"] = org_id;
  entry["date"] = now_iso_string();
  entry["memo"] = memo;
  entry["sourceType"] = source_type;
  if (source_id) entry["sourceId"] = *source_id;
  entry["sourceRef"] = source_ref;
  entry["lines"] = std::move(lines);
  entry["status"] = "posted";
  entry["postedAt"] = now_iso_string();

  auto same_source = [&](const json::value& document) {
    if (!document.is_object()) return false;
    const json::value* ref = document.get_object().if_contains("sourceRef");
    return ref != nullptr && ref->is_string() && ref->get_string() == source_ref;
  };
  OAK_ASSIGN_OR_RETURN(InsertOnceOutcome outcome,
                       insert_org_documents_once(app, "journal_entries", org_id, same_source, {std::move(entry)}));
  if (outcome.existing) return std::move(*outcome.existing);
  return std::move(outcome.stored.front());
}

}  // namespace oak
