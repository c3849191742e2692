// Every fee command checks the module "fees" and answers the envelope.
#include "school/fees/fee_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/fees/fee_filters.hpp"
#include "school/fees/fee_invoices.hpp"
#include "school/fees/fee_stats.hpp"
#include "school/fees/fee_structures.hpp"
#include "school/fees/scholarships.hpp"
#include "record_life/record_rows.hpp"

namespace oak {
namespace {

// The figures are always the caller's own school's.
Result<json::object> fee_stats(const AppState& app, const Caller& caller) {
  // The row for this command declares no arguments, so a request has no way to name another
  // organisation.
  return fee_stats_for_org(app, caller.company_id);
}

}  // namespace

// The rows are built on the first call and shared by later ones; C++ initialises a function's
// static once, even when threads race to it.
std::span<const CommandSpec> fee_commands() {
  using namespace row;
  // Argument readers follow the order of the function's parameters after app and caller:
  // update_fee_invoice takes the id and then the input, so invoiceId stands before input. Invoices
  // have a row per function because their writes also spread the pupil's money again, while
  // structures and scholarships take theirs from a record kind.
  static const std::vector<CommandSpec> kRows = module_rows("fees",
      // invoices
      filtered_list<&list_fee_invoices, kInvoiceFiltersShape>("fees_get_invoices_cmd"),
      command<&create_fee_invoice>("fees_create_invoice_cmd", "StoredDocument", json_value("input")),
      command<&update_fee_invoice>("fees_update_invoice_cmd", "StoredDocument", text("invoiceId"), json_value("input")),
      command<&delete_fee_invoice>("fees_delete_invoice_cmd", "null", text("invoiceId")),
      // the catalogue
      filtered_list<&list_fee_structures, kStructureFiltersShape>("fees_get_structures_cmd"),
      stored_record_rows<kFeeStructureKind>(
          {"fees_create_structure_cmd", "fees_update_structure_cmd", "fees_delete_structure_cmd", "structureId"}),
      // scholarships
      filtered_list<&list_scholarships, kScholarshipFiltersShape>("fees_get_scholarships_cmd"),
      stored_record_rows<kScholarshipKind>({"fees_create_scholarship_cmd", "fees_update_scholarship_cmd",
                                            "fees_delete_scholarship_cmd", "scholarshipId"}),
      // figures
      command<&fee_stats>("fees_get_stats_cmd", "JsonObject"));
  // The span returned only views this vector, which therefore has to be static: a local one would
  // be gone before the caller read a row.
  return kRows;
}

}  // namespace oak
