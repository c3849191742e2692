#include "school/fees/fee_invoices.hpp"

#include <algorithm>
#include <array>

#include "audit_log/audit_log.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "core/side_effect_failure.hpp"
#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "platform/text.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "json/json_members.hpp"
#include "record_life/record_fields.hpp"
#include "school/fees/fee_student.hpp"
#include "school/school_term/academic_term.hpp"
#include "json/json_members.hpp"
#include "org_documents/school_changes.hpp"
#include "school/settings/school_settings.hpp"
#include "org_documents/org_documents.hpp"
#include "org_documents/org_document_texts.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 3> kInvoiceProtected = {"studentId", "recordedBy", "invoiceNumber"};

bool is_protected_invoice_key(std::string_view key) {
  return key == "_id" || key == "orgId" || key == "createdAt" ||
         std::find(kInvoiceProtected.begin(), kInvoiceProtected.end(), key) != kInvoiceProtected.end();
}

std::string invoice_number_of(std::string_view id) {
  std::string number = "FEE-";
  return number + ascii_upper(id.substr(0, 8));
}

// The current term of the school's calendar. Settings that cannot be read
// fail the invoice rather than leave it without a term.
Result<AcademicTerm> default_term(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
  return current_academic_term(settings ? &*settings : nullptr, now_millis());
}

Status prepare_invoice(const AppState& app, const Caller& caller, RecordChange, json::object& document) {
  const json::object payload = std::move(document);
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(payload, "studentId"));
  const std::optional<std::string_view> fee_type = text_member(payload, "feeType");
  if (!fee_type || !is_fee_type(*fee_type)) return fail("feeType is required");
  const std::optional<double> amount = number_member(payload, "amount");
  if (!amount || !(*amount > 0)) return fail("amount must be > 0");
  OAK_TRY(check_money_amount("amount", *amount));
  OAK_TRY(check_money_member(payload, "paidAmount"));
  OAK_TRY(check_school_money_rates(school_rates(app, caller.company_id)));
  const double paid = std::max(number_member(payload, "paidAmount").value_or(0), 0.0);
  const std::optional<std::string_view> due_date = text_member(payload, "dueDate");
  const std::optional<std::string_view> given_status = text_member(payload, "status");
  const std::string status = given_status && is_invoice_status(*given_status)
                                 ? std::string(*given_status)
                                 : fee_invoice_status(*amount, paid, due_date);
  std::optional<json::object> student = lookup_fee_student(app, caller.company_id, student_id);
  if (!student) return fail("Student not found");

  const std::string id(payload.at("_id").as_string());
  document = json::object();
  document["_id"] = id;
  document["orgId"] = payload.at("orgId");
  document["studentId"] = student_id;
  document["feeType"] = *fee_type;
  document["amount"] = *amount;
  document["paidAmount"] = paid;
  document["status"] = status;
  document["invoiceNumber"] = invoice_number_of(id);
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  for (auto& [key, value] : *student) document[key] = std::move(value);
  if (due_date) document["dueDate"] = *due_date;
  copy_given(document, payload, {"termId", "termLabel", "description", "notes", "structureId", "educationLevel"});

  const std::optional<std::string> term_id(text_member(document, "termId"));
  if (!term_id || term_id->empty()) {
    OAK_ASSIGN_OR_RETURN(const AcademicTerm term, default_term(app, caller.company_id));
    document["termId"] = term.id;
    document["termLabel"] = term.label;
  }
  return {};
}

// A patch's amount and paid amount, when it carries them: finite numbers of
// at least 0 that fit to the cent, or the update stores nothing.
Status check_patch_amounts(const json::object& patch) {
  for (std::string_view key : {"amount", "paidAmount"}) {
    const json::value* value = patch.if_contains(key);
    if (value == nullptr) continue;
    const std::optional<double> number = number_value(value);
    if (!number || !(*number >= 0)) return fail(std::string(key) + " must be a number of at least 0");
    OAK_TRY(check_money_amount(key, *number));
  }
  return {};
}

void merge_invoice_patch(json::object& invoice, const json::object& patch) {
  for (const auto& [key, value] : patch) {
    if (!is_protected_invoice_key(key)) invoice[key] = value;
  }
  // A withdrawn charge stays withdrawn until a patch says otherwise: the cash
  // office would otherwise pay into it again.
  const bool cancelled = text_member(invoice, "status") == std::optional<std::string>("cancelled");
  if (!patch.contains("status") && !cancelled) {
    invoice["status"] = fee_invoice_status(money_member(invoice, "amount"), money_member(invoice, "paidAmount"),
                                           text_member(invoice, "dueDate"));
  }
  invoice["updatedAt"] = now_iso_string();
}

// What an invoice owes and has been paid: the figures a change of which the
// audit trail records.
json::object settlement_of(const json::object& invoice) {
  json::object figures;
  for (std::string_view key : {"amount", "paidAmount", "status"}) {
    figures[key] = member_or_null(invoice, key);
  }
  return figures;
}

// Who changed what an invoice was paid, and from what to what. Never fails
// the update.
void audit_settlement_change(const AppState& app, const Caller& caller, std::string_view id,
                             const json::object& before, const json::object& after) {
  if (before == after) return;
  const json::object entry{{"action", "fees.invoice.update"},
                           {"resource", "fee_invoice:" + std::string(id)},
                           {"actorId", caller.user_id},
                           {"module", "fees"},
                           {"before", before},
                           {"after", after}};
  if (auto audited = record_audit_entry(app, caller, json::value(entry)); !audited) {
    report_side_effect_failure("audit", "invoice change log failed", audited.error());
  }
}

}  // namespace

const RecordKind kFeeInvoiceKind{
    .collection = kSchoolFeeInvoices,
    .word = "invoice",
    .protected_keys = kInvoiceProtected,
    .prepare = &prepare_invoice,
};

Result<JsonTextArray> list_fee_invoices(const AppState& app, const Caller& caller,
                                        const std::optional<InvoiceFilters>& filters) {
  constexpr std::string_view kFields[] = {"status", "studentId", "dueDate"};
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts invoices,
                       list_org_document_texts(app, kFeeInvoiceKind.collection, caller.company_id, kFields));
  if (filters && (filters->status || filters->student_id)) {
    std::erase_if(invoices.positions, [&](std::size_t position) {
      return !match_invoice_filters(filters->status, filters->student_id,
                                    json::value(invoices.read->named_members(position)));
    });
  }
  invoices.sort(kDueDateDesc);
  return invoices.texts();
}

// Not the generic update: the status is recomputed from the merged invoice,
// which only the read-modify-write sees.
Result<json::value> update_fee_invoice(const AppState& app, const Caller& caller, std::string_view id,
                                       const json::value& input) {
  if (!input.is_object()) return fail("Invalid patch");
  const json::object& patch = input.get_object();
  if (auto fee_type = text_member(patch, "feeType"); fee_type && !is_fee_type(*fee_type)) {
    return fail("Invalid feeType");
  }
  OAK_TRY(check_patch_amounts(patch));
  if (patch.contains("amount") || patch.contains("paidAmount")) {
    OAK_TRY(check_school_money_rates(school_rates(app, caller.company_id)));
  }
  json::value updated;
  json::object before;
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolFeeInvoices,
      [&](json::array& invoices) -> Result<WriteBack> {
        json::value* invoice = find_by_id(invoices, id);
        if (invoice == nullptr || !belongs_to_org(*invoice, caller.company_id)) {
          return fail(not_found_text(kFeeInvoiceKind));
        }
        if (json::object* object = invoice->if_object()) {
          before = settlement_of(*object);
          merge_invoice_patch(*object, patch);
          drop_foreign_company_id(*object, caller.company_id);
        }
        updated = *invoice;
        return WriteBack::yes;
      },
      {.after_write = [&] {
        if (!updated.is_object()) return;
        take_raised_version(app.db_dir(), kSchoolFeeInvoices, updated.get_object());
        queue_upsert(app, caller.company_id, kSchoolFeeInvoices, updated.get_object());
      }}));
  if (updated.is_object()) audit_settlement_change(app, caller, id, before, settlement_of(updated.get_object()));
  return updated;
}

}  // namespace oak
