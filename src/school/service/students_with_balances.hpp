// Every student of the organisation with its normalised level and its fee
// balance for the current term of the three-term year, from the class fee and
// the school payments. Thread-safe; writes nothing.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json_text_array.hpp"
#include "core/app_state.hpp"

namespace oak {

// Ordered by last then first name; each is the student's stored text with
// its `educationLevel` and `feeBalance` set as setting them on its value and
// writing it would. Fails with the store's text when the students, classes or
// cash-office transactions cannot be read.
Result<JsonTextArray> students_with_balances(const AppState& app, std::string_view org_id);

}  // namespace oak
