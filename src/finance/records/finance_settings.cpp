/*
 * Serves and changes the one settings document an organisation uses, giving built-in defaults
 * while none is stored. Reads go through org_finance_settings. An update takes its "before" state
 * from there too, lays the payload over a copy, lets check_currency_change compare the two, and
 * then repeats the merge on the stored document inside modify_collection. The result is kept in
 * `written`, which the after_write hook queues for sync.
 */
#include "finance/records/finance_settings.hpp"

#include "core/natural_ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_names.hpp"
#include "finance/finance_org.hpp"
#include "json/json_members.hpp"
#include "money/school_money.hpp"
#include "platform/text.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/fee_tolerance.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

json::object category(std::string_view id, std::string_view name) {
  return {{"id", id}, {"name", name}, {"slug", id}, {"enabled", true}};
}

json::object payment_type(std::string_view id, std::string_view name) {
  return {{"id", id}, {"name", name}, {"enabled", true}};
}

// Keys a settings write never takes from the page: the document's identity
// and birth stay those of the stored document.
bool is_fixed_settings_key(std::string_view key) { return key == "_id" || key == "createdAt"; }

// Whether the organisation keeps fees in its own currency: a class with a
// term fee above 0, any fee invoice, or a pupil who owes or holds money (an
// earlier term's fee, a credit). Their amounts carry no currency, so a
// change of it would read every one as the new currency.
Result<bool> keeps_fees(const AppState& app, std::string_view org_id) {
  // One invoice of whatever amount settles the answer. The fee book is read only when neither the
  // invoices nor the classes have done so.
  OAK_ASSIGN_OR_RETURN(const json::array invoices, list_org_documents(app, kSchoolFeeInvoices, org_id));
  if (!invoices.empty()) return true;
  OAK_ASSIGN_OR_RETURN(const json::array classes, list_org_documents(app, kSchoolClasses, org_id));
  for (const json::value& klass : classes) {
    // A class without a numeric `feesPerTerm` counts as 0 and does not hold the currency.
    if (number_member(klass, "feesPerTerm").value_or(0.0) > 0) return true;
  }
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_fee_book(app, org_id));
  for (const IndexedMembers& student : book.students) {
    const FeeAccount account = pupil_balance(book, student).account;
    // An amount at or below kFeeTolerance counts as settled, on the owed side as on the credit
    // side, so such a remainder does not block the change.
    if (account.owed > kFeeTolerance || account.credit > kFeeTolerance) return true;
  }
  return false;
}

// The school's own currency changes only while no fee is kept in it.
Status check_currency_change(const AppState& app, std::string_view org_id, const json::object& before,
                             const json::object& after) {
  const std::string from = currency_codes_in(before).own;
  const std::string to = currency_codes_in(after).own;
  // A change of letter case alone, such as "usd" to "USD", is no change of currency and passes
  // without reading the fees.
  if (equals_ignoring_ascii_case(from, to)) return {};
  // A failed read of the fees refuses the change; it is not taken to mean that there are none.
  OAK_ASSIGN_OR_RETURN(const bool fees, keeps_fees(app, org_id));
  if (!fees) return {};
  return fail("The school's currency cannot change from " + from + " to " + to +
              " while class fees or fee invoices are kept in it: their amounts would be read as " + to);
}

}  // namespace

json::object default_finance_settings() {
  return {
      {"defaultCurrency", "USD"},
      {"accountCategories", json::array{category("cash", "Cash"), category("bank", "Bank"), category("other", "Other")}},
      {"paymentTypes", json::array{payment_type("tuition-fees", "Tuition Fees"), payment_type("transport", "Transport"),
                                   payment_type("uniform-fee", "Uniform Fee"),
                                   payment_type("general-sale", "General Sale"), payment_type("supplies", "Supplies"),
                                   payment_type("services", "Services"), payment_type("misc", "Miscellaneous")}},
  };
}

Result<json::object> org_finance_settings(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array stored, list_org_documents(app, kFinanceSettings, org_id));
  // A first entry that is not an object gives the defaults too, as if nothing were stored.
  if (!stored.empty() && stored.front().is_object()) return stored.front().get_object();
  json::object defaults = default_finance_settings();
  defaults["orgId"] = org_id;
  return defaults;
}

Result<json::object> get_finance_settings(const AppState& app, const Caller& caller,
                                          std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  return org_finance_settings(app, org);
}

Result<bool> update_finance_settings(const AppState& app, const Caller& caller,
                                     std::optional<std::string_view> org_id, const json::value& settings) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  if (!settings.is_object()) return fail("Invalid finance settings");
  const auto db_dir = app.db_dir();
  // The fees are read before the hold: a command's reads see one committed state.
  OAK_ASSIGN_OR_RETURN(const json::object before, org_finance_settings(app, org));
  // A preview for the currency check alone and never stored, so it need not leave out the fixed
  // keys. With "USD" stored and "EUR" in the payload, `before` gives USD and `after` EUR, and the
  // fees are looked at.
  json::object after = before;
  for (const auto& member : settings.get_object()) after[member.key()] = member.value();
  OAK_TRY(check_currency_change(app, org, before, after));
  json::object written;
  OAK_TRY(modify_collection(
      db_dir, kFinanceSettings,
      [&](json::array& documents) -> Result<WriteBack> {
        // Points into `documents`, so it holds only while the array does not grow; the one
        // emplace_back below runs when it is null.
        json::value* stored = nullptr;
        for (json::value& document : documents) {
          if (belongs_to_org(document, org)) {
            stored = &document;
            break;
          }
        }
        // The payload's `_id` is skipped below, so this write could not give one to a row that
        // lacks it; get_object also needs an object.
        if (stored != nullptr && (!stored->is_object() || !id_member(*stored, "_id"))) {
          return fail("Invalid finance settings row");
        }
        const bool first_write = stored == nullptr;
        // A first write starts from the defaults, so a payload of one key still stores a full
        // document.
        json::object target = first_write ? default_finance_settings() : stored->get_object();
        for (const auto& member : settings.get_object()) {
          // Members are replaced whole, not merged: a payload with one account category leaves
          // only that one in the stored list.
          if (!is_fixed_settings_key(member.key())) target[member.key()] = member.value();
        }
        // Set after the payload is copied, so an `orgId` in it cannot move the document to another
        // organisation. The time stamps below win over the payload's in the same way.
        target["orgId"] = org;
        drop_foreign_company_id(target, org);
        if (first_write) target["createdAt"] = now_iso_string();
        target["updatedAt"] = now_iso_string();
        if (first_write) {
          target["_id"] = school_record_id(org, kFinanceSettings);
          documents.emplace_back(target);
        } else {
          *stored = target;
        }
        // Moved only after the array has its own copy; an earlier move would store an emptied
        // object.
        written = std::move(target);
        return WriteBack::yes;
      },
      {.after_write = [&] { enqueue_upsert_change(db_dir, org, kFinanceSettings, written); }}));
  return true;
}

}  // namespace oak
