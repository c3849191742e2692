// Every student of the organisation with its normalised level and its fee
// balance for the school's current term, by the one rule of term fees
// (school/students/fee_balance.hpp): the student's invoices of the term when
// there are any, else the class fee and the school payments. Thread-safe;
// writes nothing.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json_text_array.hpp"
#include "core/app_state.hpp"
#include "store_util/org_document_texts.hpp"

namespace oak {

// Ordered by last then first name; each is the student's stored text with
// its `educationLevel` and `feeBalance` set as setting them on its value and
// writing it would. Fails with the store's text when the students, classes,
// cash-office transactions or fee invoices cannot be read.
Result<JsonTextArray> students_with_balances(const AppState& app, std::string_view org_id);

// The school's outstanding term fees: the sum of the remaining balances the
// list gives its students, over the organisation's fee invoices as the caller
// read them (with kTermInvoiceFields indexed). Fails as the list does.
Result<double> term_fees_outstanding(const AppState& app, std::string_view org_id, const OrgDocumentTexts& invoices);

}  // namespace oak
