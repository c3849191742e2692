#include "finance/records/invoice_numbers.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "db/collection_text.hpp"
#include "json/json_members.hpp"
#include "store_util/org_document_texts.hpp"

namespace oak {
namespace {

// Fails when an invoice of the school other than those at `own` carries `number`.
Status refuse_taken(const HeldRecords& held, std::string_view number, const std::vector<std::size_t>& own) {
  for (std::size_t position : org_positions(held.read, held.caller.company_id)) {
    if (std::find(own.begin(), own.end(), position) != own.end()) continue;
    if (held.read.member(position, "invoiceId").is_string(number)) {
      return fail("Invoice number " + std::string(number) + " is already in use");
    }
  }
  return {};
}

}  // namespace

Status check_new_invoice_number(const HeldRecords& held, json::object& invoice) {
  const std::optional<std::string_view> number = text_member(invoice, "invoiceId");
  return number ? refuse_taken(held, *number, {}) : Status{};
}

Status check_renumbered_invoice(const HeldRecords& held, json::object& invoice) {
  const std::optional<std::string_view> number = text_member(invoice, "invoiceId");
  if (!number) return {};
  if (held.stored != nullptr && text_member(*held.stored, "invoiceId") == number) return {};
  return refuse_taken(held, *number, org_document_positions(held.read, held.caller.company_id, held.id));
}

}  // namespace oak
