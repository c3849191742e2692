// A caller who fails the access rule is rejected outright, not answered with
// an envelope; the other refusals are envelopes.
#include "payments/payment_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "lists/record_reader.hpp"
#include "money/money_amount.hpp"
#include "payments/paynow_payments.hpp"

namespace oak {
namespace {

using namespace row;

inline constexpr auto kInitiatePosPaynowPaymentInputShape = record_shape(
    "InitiatePosPaynowPaymentInput", field("orgId", &PosPaynowInput::org_id), field("amount", &PosPaynowInput::amount),
    field("msisdn", &PosPaynowInput::msisdn), field("method", &PosPaynowInput::method));

// The outer failure (the store's) rejects the call; the inner one is answered.
Result<Result<json::object>> initiate(const AppState& app, const Caller& owner, const PosPaynowInput& input) {
  if (auto refusal = pos_paynow_refusal(input.org_id, owner.company_id)) {
    return Result<json::object>(fail(std::move(*refusal)));
  }
  if (Status fits = check_money_amount("amount", input.amount); !fits) {
    return Result<json::object>(fail(std::move(fits).error()));
  }
  auto record = record_pos_paynow_payment(app, owner.user_id, input);
  if (!record) return fail(std::move(record).error());
  return Result<json::object>(std::move(record).value());
}

json::array for_current_org(const AppState& app, std::string_view org_id) {
  return list_org_paynow_payments(app, org_id);
}

Result<json::array> for_named_org(const AppState& app, std::string_view owner_org_id, std::string_view org_id) {
  if (org_id != owner_org_id) return fail("Cannot access another organization");
  return list_org_paynow_payments(app, org_id);
}

}  // namespace

std::span<const CommandSpec> payment_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&initiate>("payments_initiate_pos_paynow_payment_cmd", org_owner().rejecting(), envelope("StoredDocument"),
                      app, caller, input_record<kInitiatePosPaynowPaymentInputShape>("input")),
      // The list of the till's own records: the cash office's, not every member's.
      bind<&for_current_org>("payments_get_for_current_org_cmd", module("cashier").rejecting(),
                             envelope("StoredDocument[]"), app, caller_org),
      bind<&for_named_org>("payments_get_for_org_cmd", org_owner().rejecting(), envelope("StoredDocument[]"), app,
                           caller_org, text("orgId")),
  };
  return kRows;
}

}  // namespace oak
