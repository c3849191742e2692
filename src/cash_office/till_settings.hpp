// What the till needs of the organisation's finance settings, readable with
// the "cashier" module alone: a cashier granted only the till holds no
// "finance" and cannot read the finance settings, yet must sell in the
// organisation's currency and offer its categories and payment types.
// Thread-safe; once the caller is known, fails only with the store's text
// when the finance settings cannot be read.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// {defaultCurrency, reportingCurrency, accountCategories, paymentTypes} of the
// caller's organisation (the built-in defaults while none are stored).
Result<json::object> till_settings(const AppState& app, const Caller& caller);

}  // namespace oak
