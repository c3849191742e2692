// A fee invoice's status as of now. The stored `status` is the rule's result
// when the invoice was last written (an earlier release reads it so); the
// list and its status filter, the fee stats and the exports give the rule's
// result on today's date instead, from the invoice's stored amount, paid
// amount and due date: an unpaid invoice turns "overdue" the day after its
// due date without being written. A cancelled invoice stays "cancelled". An
// invoice whose figures were written before its term began (kFiguredToComeKey)
// is of a term to come while that term has not begun by `now_ms`. Pure;
// thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// The clock and calendar a read gives its invoices' statuses by.
struct InvoiceStatusDay {
  const json::object* settings = nullptr;  // the school's settings (its calendar), or none
  std::int64_t now_ms = 0;
  std::string today;  // "YYYY-MM-DD" of `now_ms`
};

// The day of `now_ms` (the clock's now_millis() as a read took it), by the
// school's settings `settings`.
InvoiceStatusDay invoice_status_day(const json::object* settings, std::int64_t now_ms);

template <MemberReader Invoice>
std::string invoice_status_now(const Invoice& invoice, const InvoiceStatusDay& day);

// Sets the `status` member of each invoice of `invoices` to its status as of `day`.
void give_status_now(json::array& invoices, const InvoiceStatusDay& day);

}  // namespace oak
