/*
 * Refuses an invoice reference that another invoice of the same school already holds. Both checks
 * end in one scan of the held invoices, which compares posting references rather than raw members,
 * so a match means that two invoices would share one ledger reference. They only read, so they
 * have to run before the invoice is written.
 */
#include "finance/records/invoice_numbers.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/posting_rules.hpp"
#include "store/collection_text.hpp"
#include "json/member_readers.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {
namespace {

// Fails when an invoice of the school other than those at `own` is posted
// under `reference`.
Status refuse_taken(const HeldRecords& held, std::string_view reference, const std::vector<std::size_t>& own) {
  for (std::size_t position : org_positions(held.read, held.caller.company_id)) {
    if (std::find(own.begin(), own.end(), position) != own.end()) continue;
    const IndexedMembers other(held.read.index(), held.read.text(), position);
    if (posted_invoice_reference(other) == reference) {
      return fail("Invoice number " + std::string(reference) + " is already in use");
    }
  }
  return {};
}

}  // namespace

Status check_new_invoice_number(const HeldRecords& held, json::object& invoice) {
  return refuse_taken(held, posted_invoice_reference(invoice), {});
}

Status check_renumbered_invoice(const HeldRecords& held, json::object& invoice) {
  const std::string reference = posted_invoice_reference(invoice);
  // Keeping the stored reference passes without a scan, so an invoice whose number is already
  // duplicated in the store can still be edited in its other members.
  if (held.stored != nullptr && held.stored->is_object() &&
      posted_invoice_reference(held.stored->get_object()) == reference) {
    return {};
  }
  return refuse_taken(held, reference, org_document_positions(held.read, held.caller.company_id, held.id));
}

}  // namespace oak
