#include "school/fees/fee_stats.hpp"

#include <algorithm>
#include <cstdint>

#include "json/json_members.hpp"
#include "school/service/org_lookup.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

bool has_status(const json::object& document, std::string_view status) {
  const json::value* value = document.if_contains("status");
  return value != nullptr && value->is_string() && value->get_string() == status;
}

json::array org_documents_or_empty(const AppState& app, std::string_view collection, std::string_view org_id) {
  auto documents = list_org_documents(app, collection, org_id);
  return documents ? std::move(*documents) : json::array();
}

}  // namespace

json::object fee_stats(const FeeRecords& records) {
  double billed = 0;
  double collected = 0;
  double outstanding = 0;
  std::int64_t overdue = 0;
  for (const auto& value : records.invoices) {
    const json::object* invoice = value.if_object();
    if (invoice == nullptr) continue;
    const double amount = money_member(*invoice, "amount");
    const double paid = money_member(*invoice, "paidAmount");
    collected += paid;
    if (has_status(*invoice, "overdue")) ++overdue;
    if (has_status(*invoice, "cancelled")) continue;
    billed += amount;
    outstanding += std::max(amount - paid, 0.0);
  }
  std::int64_t active_scholarships = 0;
  for (const auto& value : records.scholarships) {
    if (value.is_object() && has_status(value.get_object(), "active")) ++active_scholarships;
  }
  std::int64_t classes_with_fees = 0;
  for (const auto& value : records.classes) {
    const json::value* fee = value.is_object() ? value.get_object().if_contains("feesPerTerm") : nullptr;
    if (fee != nullptr && fee->is_number() && fee->to_number<double>() > 0) ++classes_with_fees;
  }
  json::object out;
  out["structures"] = static_cast<std::int64_t>(records.structures.size());
  out["invoices"] = static_cast<std::int64_t>(records.invoices.size());
  out["billed"] = billed;
  out["collected"] = collected;
  out["outstanding"] = outstanding;
  out["overdue"] = overdue;
  out["scholarships"] = static_cast<std::int64_t>(records.scholarships.size());
  out["activeScholarships"] = active_scholarships;
  out["classesWithFees"] = classes_with_fees;
  return out;
}

json::object fee_stats_for_org(const AppState& app, std::string_view org_id) {
  const json::array structures = org_documents_or_empty(app, kSchoolFeeStructures, org_id);
  const json::array invoices = org_documents_or_empty(app, kSchoolFeeInvoices, org_id);
  const json::array scholarships = org_documents_or_empty(app, kSchoolScholarships, org_id);
  const json::array classes = org_documents_or_empty(app, kSchoolClasses, org_id);
  return fee_stats({structures, invoices, scholarships, classes});
}

}  // namespace oak
