// Money the school holds for a pupil it no longer lists: a device took it
// while another deleted the pupil, and no copy of the pupil came back with
// it. It stays in sight as the credit of a deleted pupil on Debtors, so the
// pupils' payments still add up to what the school collected.
#pragma once

#include <string>
#include <vector>

#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"

namespace oak {

struct DeletedPupilMoney {
  std::string student_id;
  std::string student_name;  // as the till records name the pupil; may be empty
  StudentTermFeeBalance balance;
};

// Each pupil id the school's till payments name that no pupil of `book`
// holds, whose money is more than the charges of its invoices left behind:
// that rest is its credit, its money of the term what it paid this term.
// In id order.
std::vector<DeletedPupilMoney> money_of_deleted_pupils(const FeeBook& book);

}  // namespace oak
