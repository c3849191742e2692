// The trial balance and the financial statements built from it, over every
// posted entry of the organisation's journal. Nothing is stored or cached.
// Thread-safe; failures are the store's texts.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

// One row {code, name, type, debit, credit, balance} per account with
// activity, by code. Chart accounts come first in their own right; a code
// that lines name but the chart lacks still gets its row (named by its first
// line, typed as the default chart types it), so debits always equal
// credits. Seeds the ledger first.
Result<json::array> trial_balance(const AppState& app, std::string_view org_id);

// {basis "hybrid", incomeStatement, balanceSheet, trialBalance}.
Result<json::object> financial_statements(const AppState& app, std::string_view org_id);

// The same over the organisation's journal as the caller read it
// (list_org_document_texts, with `status` and `lines` indexed).
Result<json::object> financial_statements(const AppState& app, std::string_view org_id,
                                          const OrgDocumentTexts& journal);

}  // namespace oak
