// Every fee command checks the module "fees" and answers the envelope.
#include "school/fees/fee_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/fees/fee_filters.hpp"
#include "school/fees/fee_invoices.hpp"
#include "school/fees/fee_stats.hpp"
#include "school/fees/fee_structures.hpp"
#include "school/fees/scholarships.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> fee_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      // invoices
      bind<&list_fee_invoices>("fees_get_invoices_cmd", module("fees"), envelope("StoredDocument[]"), app, caller,
                               optional_record<kInvoiceFiltersShape>("filters")),
      bind<&create_of<kFeeInvoiceKind>>("fees_create_invoice_cmd", module("fees"), envelope("StoredDocument"), app, caller,
                                json_value("input")),
      bind<&update_fee_invoice>("fees_update_invoice_cmd", module("fees"), envelope("StoredDocument"), app, caller,
                                text("invoiceId"), json_value("input")),
      bind<&delete_of<kFeeInvoiceKind>>("fees_delete_invoice_cmd", module("fees"), envelope("null"), app, caller,
                                text("invoiceId")),
      // the catalogue
      bind<&list_fee_structures>("fees_get_structures_cmd", module("fees"), envelope("StoredDocument[]"), app,
                                 caller, optional_record<kStructureFiltersShape>("filters")),
      stored_record_rows<kFeeStructureKind>(module("fees"),
          {"fees_create_structure_cmd", "fees_update_structure_cmd", "fees_delete_structure_cmd", "structureId"}),
      // scholarships
      bind<&list_scholarships>("fees_get_scholarships_cmd", module("fees"), envelope("StoredDocument[]"), app, caller,
                               optional_record<kScholarshipFiltersShape>("filters")),
      stored_record_rows<kScholarshipKind>(module("fees"),
          {"fees_create_scholarship_cmd", "fees_update_scholarship_cmd",
           "fees_delete_scholarship_cmd", "scholarshipId"}),
      // figures
      bind<&fee_stats_for_org>("fees_get_stats_cmd", module("fees"), envelope("JsonObject"), app, caller_org)
  );
  return kRows;
}

}  // namespace oak
