// The money figures of one school as text, to compare two data folders: each
// invoice's term, paid amount and status by id (and "stale" when the paid
// amount is not its pupil's account's), and the school's outstanding fees;
// and what is still to follow records taken in (nothing, once done).
#pragma once

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/app_state.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "school/fees/fee_stats.hpp"
#include "school/fees/invoice_payments.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/arrival_follow_ups.hpp"

namespace oak::testing {

inline std::string cents_text(double amount) { return std::to_string(std::llround(amount * 100)); }

inline std::string school_figures(const AppState& app, std::string_view org_id) {
  std::map<std::string, std::string> invoices;
  const Result<json::array> stored = load_collection(app.db_dir(), kSchoolFeeInvoices);
  if (!stored) return "unreadable invoices: " + stored.error();
  for (const json::value& invoice : *stored) {
    const std::string id = id_member(invoice, "_id").value_or("?");
    const double paid = number_member(invoice, "paidAmount").value_or(-1);
    const Result<std::optional<InvoiceMoney>> account =
        invoice_money(app, org_id, id_member(invoice, "studentId").value_or(""), id);
    const bool follows = account && *account && std::fabs((*account)->paid - paid) < 0.005;
    invoices[id] = std::string(text_member(invoice, "termId").value_or("")) + " paid " + cents_text(paid) + " " +
                   std::string(text_member(invoice, "status").value_or("")) + (follows ? "" : " stale");
  }
  std::string text;
  for (const auto& [id, figures] : invoices) text += id + ": " + figures + "\n";
  const Result<json::object> stats = fee_stats_for_org(app, org_id);
  text += "outstanding " + (stats ? cents_text(number_member(*stats, "outstanding").value_or(-1)) : stats.error()) + "\n";
  const Result<bool> due = arrival_follow_up_due(app.db_dir(), org_id);
  text += due ? (*due ? "follow-up due\n" : "") : "unreadable notes: " + due.error() + "\n";
  return text;
}

// What the stored records make is made: nothing left to follow, every
// invoice its account's, and (given) the invoices filed under `filed_under`.
inline void expect_followed(const AppState& app, std::string_view org_id, const std::string& at,
                            std::string_view filed_under = {}) {
  const std::string now = school_figures(app, org_id);
  EXPECT_EQ(now.find("stale"), std::string::npos) << at << "\n" << now;
  EXPECT_EQ(now.find("follow-up due"), std::string::npos) << at << "\n" << now;
  if (!filed_under.empty()) {
    EXPECT_NE(now.find(": " + std::string(filed_under) + " paid"), std::string::npos) << at << "\n" << now;
  }
}

// The school's settings name `term_id` (in their calendar).
inline bool settings_name(const AppState& app, std::string_view term_id) {
  const Result<json::array> settings = load_collection(app.db_dir(), kSchoolSettings);
  return settings && to_compact_json(*settings).find("\"" + std::string(term_id) + "\"") != std::string::npos;
}

}  // namespace oak::testing
