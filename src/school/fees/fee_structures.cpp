/*
 * Holds what is particular to fee structures: the checks and shaping of a document about to be
 * stored, and the filtered list. kFeeStructureKind hands prepare_structure and the protected keys
 * to the shared record code, and list_fee_structures reads through the same kind. A create is
 * rebuilt member by member from the payload, while another change keeps the document it was given.
 */
#include "school/fees/fee_structures.hpp"

#include <array>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "json/json_members.hpp"
#include "record_life/record_fields.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// A structure's amount, given or patched: a JSON number that fits to the cent.
constexpr std::string_view kStructureMoneyKeys[] = {"amount"};

constexpr std::array<std::string_view, 1> kStructureProtected = {"recordedBy"};

// A patch that leaves feeType out passes, since only a given one is checked.
Status invalid_fee_type(const json::object& patch) {
  if (auto fee_type = text_member(patch, "feeType"); fee_type && !is_fee_type(*fee_type)) {
    return fail("Invalid feeType");
  }
  return {};
}

Status prepare_structure(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  // Runs ahead of the branch so that a created and a patched amount meet the same money check.
  OAK_TRY(take_money_members(document, kStructureMoneyKeys));
  if (change != RecordChange::created) return invalid_fee_type(document);
  // The payload is moved aside and the document built afresh, so a member not named below is
  // dropped.
  const json::object payload = std::move(document);
  const std::optional<std::string> name = trimmed_text(payload, "name");
  if (!name) return fail("name is required");
  const json::value* fee_type = payload.if_contains("feeType");
  if (fee_type == nullptr || !fee_type->is_string() || !is_fee_type(fee_type->get_string())) {
    return fail("feeType is required");
  }
  const std::optional<double> amount = number_member(payload, "amount");
  // Zero is a valid amount. The negated comparison also refuses a NaN, which `*amount < 0` would
  // let through.
  if (!amount || !(*amount >= 0)) return fail("amount must be >= 0");
  const json::value* active = payload.if_contains("active");
  document = record_ids_of(payload);
  document["name"] = *name;
  document["feeType"] = *fee_type;
  document["amount"] = *amount;
  // Only a JSON boolean counts: a payload with the text "false" is stored as active.
  document["active"] = active != nullptr && active->is_bool() ? active->get_bool() : true;
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  copy_given(document, payload, {"educationLevel", "classId", "className", "term", "notes", "frequency"});
  return {};
}

}  // namespace

const RecordKind kFeeStructureKind{
    .collection = kSchoolFeeStructures,
    .word = "fee structure",
    .patch_message = kInvalidPatchText,
    .protected_keys = kStructureProtected,
    .prepare = &prepare_structure,
};

Result<json::array> list_fee_structures(const AppState& app, const Caller& caller,
                                        const std::optional<StructureFilters>& filters) {
  return filtered_on_field_in_order(list_records(app, caller, kFeeStructureKind), filters, sort_by_name_asc,
                                    "educationLevel", &StructureFilters::education_level);
}

}  // namespace oak
