/*
 * Refuses an invoice whose lines, subtotal, tax and total disagree. check_invoice_lines gets each
 * line's amount from line_cents and adds them as whole cents, so no floating-point remainder
 * builds up, then compares the sum with the figures the invoice gives. touches_invoice_lines tells
 * whether a patch holds a member these checks read.
 */
#include "finance/records/invoice_lines.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "money/money_amount.hpp"

namespace oak {
namespace {

// Has to name each invoice member check_invoice_lines reads, or a patch of that member would go
// unnoticed.
constexpr std::array<std::string_view, 4> kLineFigureKeys = {"lines", "subtotal", "tax", "total"};

// The line's total in cents: the one it gives, which must be its quantity ×
// unit price to the cent when it gives both.
Result<std::int64_t> line_cents(const json::object& line, std::size_t number) {
  const std::string line_text = "Line " + std::to_string(number);
  const std::optional<double> unit_price = number_member(line, "unitPrice");
  if (unit_price) OAK_TRY(check_money_amount(line_text + ": unitPrice", *unit_price));
  const std::optional<double> total = number_member(line, "total");
  if (total) OAK_TRY(check_money_amount(line_text + ": total", *total));
  const std::optional<double> quantity = number_member(line, "quantity");
  // Without both factors the given total stands unchecked; a line with no total either adds 0.
  if (!unit_price || !quantity) return total ? to_cents(*total) : 0;
  const double product = *quantity * *unit_price;
  // A price within range can still leave it once multiplied, so this comes before the conversion
  // to cents.
  if (!fits_in_cents(product)) return fail(money_out_of_range_text(line_text + ": total"));
  const std::int64_t worked_out = to_cents(round_to_cents(product));
  // 3 × 19.99 gives 5997 cents: a total of 59.97 passes, 59.98 is refused.
  if (total && to_cents(*total) != worked_out) {
    return fail(line_text + ": total must be its quantity × unit price, to the cent");
  }
  return worked_out;
}

}  // namespace

Status check_invoice_lines(const json::object& invoice) {
  const json::value* lines = invoice.if_contains("lines");
  if (lines == nullptr || !lines->is_array()) return {};
  for (std::string_view key : {"subtotal", "tax", "total"}) OAK_TRY(check_money_member(invoice, key));
  std::int64_t sum = 0;
  std::size_t number = 0;
  for (const json::value& line : lines->get_array()) {
    ++number;
    // Skipped but counted, so the number in a message remains the line's position from 1.
    if (!line.is_object()) continue;
    OAK_ASSIGN_OR_RETURN(const std::int64_t cents, line_cents(line.get_object(), number));
    sum += cents;
  }
  // An empty `lines` array sums to 0, so a subtotal given with it must be 0.
  if (const std::optional<double> subtotal = number_member(invoice, "subtotal"); subtotal && to_cents(*subtotal) != sum) {
    return fail("subtotal must be the sum of the lines' totals, to the cent");
  }
  const std::int64_t tax = to_cents(number_member(invoice, "tax").value_or(0));
  // Lines of 5997 cents and a tax of 3.00 need a total of 62.97; a missing tax counts as 0.
  if (const std::optional<double> total = number_member(invoice, "total"); total && to_cents(*total) != sum + tax) {
    return fail("total must be the sum of the lines' totals and the tax, to the cent");
  }
  return {};
}

bool touches_invoice_lines(const json::object& patch) {
  for (std::string_view key : kLineFigureKeys) {
    if (patch.contains(key)) return true;
  }
  return false;
}

}  // namespace oak
