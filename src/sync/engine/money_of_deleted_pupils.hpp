// Money a run brings for a pupil the school does not hold: one deleted here
// of whom no copy is left to bring back (a deletion record of an earlier
// build keeps none), or an id of which the school knows no pupil, deleted or
// not (an earlier release took money for any id). The money stays counted, on Debtors as the credit of a deleted pupil
// (school/fee_balances/deleted_pupils_money.hpp), and the run says so, in its
// answer (`keptMoney`) and its log (status "kept", the till collection).
#pragma once

#include <string_view>
#include <unordered_set>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

inline constexpr std::string_view kMoneyOfADeletedPupil =
    "money arrived for a pupil deleted here of whom no copy is left: it is kept on Debtors as a deleted pupil's credit";
inline constexpr std::string_view kMoneyOfNoPupil =
    "money arrived for a pupil id the school does not hold, and no pupil of the school is known to have held it: it is "
    "kept on Debtors in a row of its own";

// The ids of the school's till records held here. Fails with the store's text.
Result<std::unordered_set<std::string>> till_records_held(const CycleParams& params);

// The pupils, each logged, that a till record held here now and not among
// `held_before` names while the school holds no such pupil, each with the
// reason `deleted` gives (its delete, or none). Fails with the store's text.
Result<std::vector<KeptMoney>> money_of_deleted_pupils_pulled(const CycleParams& params, const DeletedIds& deleted,
                                                               const std::unordered_set<std::string>& held_before);

}  // namespace oak
