#include "currencies/currency_records.hpp"

#include "currencies/currency_code.hpp"
#include "money/exchange_rates.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "sync/engine/school_currency_list.hpp"

namespace oak {
namespace {

constexpr const char* kBaseCode = "USD";

json::object currency_record(std::string_view code, std::string_view symbol, std::int64_t decimals,
                             std::string_view now) {
  json::object record;
  record["_id"] = new_random_id();
  record["code"] = code;
  record["symbol"] = symbol;
  record["decimals"] = decimals;
  record["createdAt"] = now;
  record["updatedAt"] = now;
  return record;
}

json::value* find_currency(json::array& currencies, std::string_view id) { return find_by_id(currencies, id); }

bool code_is(const json::value& record, std::string_view code) {
  return text_field_equals(record, "code", code);
}

bool any_code_is(const json::array& currencies, std::string_view code) {
  for (const auto& record : currencies) {
    if (code_is(record, code)) return true;
  }
  return false;
}

// Keys a patch never changes: identity, the code the rate table is keyed by,
// and the table itself.
bool is_protected_currency_key(std::string_view key) {
  return key == "_id" || key == "code" || key == "createdAt" || key == "exchangeRates" || key == "orgId";
}

bool has_device_records(const json::array& currencies) {
  for (const json::value& record : currencies) {
    if (!record.is_object() || !record.get_object().contains("orgId")) return true;
  }
  return false;
}

}  // namespace

Status change_school_currencies(const AppState& app, std::string_view org_id,
                                const std::function<Result<WriteBack>(json::array& own)>& change) {
  return modify_collection(app.db_dir(), kCurrencies, [&](json::array& currencies) -> Result<WriteBack> {
    if (org_id.empty()) return change(currencies);  // the device's list itself
    if (!has_device_records(currencies)) {
      // Seeded first, so the other schools keep the defaults they read.
      for (json::value& record : default_currencies(now_iso_string())) currencies.push_back(std::move(record));
    }
    // A list older builds or two devices split is one list again before it changes.
    const bool merged = merge_school_currency_list_queued(app.db_dir(), currencies, org_id);
    json::array own;
    json::array others;
    for (const json::value& record : currencies) {
      const json::value* org = record.is_object() ? record.get_object().if_contains("orgId") : nullptr;
      const bool mine = org != nullptr && org->is_string() && org->get_string() == org_id;
      (mine ? own : others).push_back(record);
    }
    if (own.empty()) {
      // The school's first change starts from the device's list, so its
      // figures keep every currency and rate it has been using; each copy is
      // a record of its own, under the id every device of the school gives
      // it, so two devices making their first change apart make one list.
      own = school_currency_records(currencies, org_id);
      for (json::value& record : own) {
        json::object& copy = record.as_object();
        const std::optional<std::string_view> code = text_member(copy, "code");
        std::string id = code ? school_currency_id(org_id, *code) : new_random_id();
        copy["_id"] = std::move(id);
        copy["orgId"] = org_id;
      }
      (void)merge_school_currency_list(own, org_id);  // a code the device's list holds twice
    }
    OAK_ASSIGN_OR_RETURN(WriteBack write_back, change(own));
    if (write_back == WriteBack::no) return merged ? WriteBack::yes : WriteBack::no;
    for (json::value& record : own) {
      if (record.is_object()) record.get_object()["orgId"] = org_id;  // a base the change appended too
      others.push_back(std::move(record));
    }
    currencies = std::move(others);
    return WriteBack::yes;
  });
}

json::array default_currencies(std::string_view now) {
  json::array currencies;
  json::object usd;
  usd["_id"] = new_random_id();
  usd["code"] = kBaseCode;
  usd["symbol"] = "$";
  usd["decimals"] = 2;
  usd["exchangeRates"] = exchange_rates_value(default_exchange_rates(), now);
  usd["createdAt"] = now;
  usd["updatedAt"] = now;
  currencies.emplace_back(std::move(usd));
  currencies.emplace_back(currency_record("EUR", "\u20ac", 2, now));
  currencies.emplace_back(currency_record("GBP", "\u00a3", 2, now));
  currencies.emplace_back(currency_record("ZAR", "R", 2, now));
  return currencies;
}

Result<json::array> read_seeded_currencies(const AppState& app, std::string_view org_id) {
  json::array copy;
  OAK_TRY(modify_collection(app.db_dir(), kCurrencies, [&](json::array& currencies) -> Result<WriteBack> {
    const bool seed = !has_device_records(currencies);
    if (seed) {
      for (json::value& record : default_currencies(now_iso_string())) currencies.push_back(std::move(record));
    }
    copy = school_currency_records(currencies, org_id);
    return seed ? WriteBack::yes : WriteBack::no;
  }));
  return copy;
}

Status ensure_default_currencies(const AppState& app) {
  OAK_TRY(read_seeded_currencies(app, ""));
  return {};
}

Result<json::array> list_currencies(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array currencies, read_seeded_currencies(app, org_id));
  sort_by_code_asc(currencies);
  return currencies;
}

Result<json::value> get_currency(const AppState& app, std::string_view org_id, std::string_view id) {
  OAK_ASSIGN_OR_RETURN(json::array stored, load_collection(app.db_dir(), kCurrencies));
  json::array currencies = school_currency_records(stored, org_id);
  json::value* record = find_currency(currencies, id);
  return record != nullptr ? std::move(*record) : json::value(nullptr);
}

Result<json::value> get_currency_by_code(const AppState& app, std::string_view org_id, std::string_view code) {
  OAK_ASSIGN_OR_RETURN(json::array stored, load_collection(app.db_dir(), kCurrencies));
  json::array currencies = school_currency_records(stored, org_id);
  const std::string wanted = ascii_upper(code);
  for (auto& record : currencies) {
    if (code_is(record, wanted)) return std::move(record);
  }
  return json::value(nullptr);
}

Result<json::object> create_currency(const AppState& app, std::string_view org_id, const CurrencyInput& input) {
  const std::string code = ascii_upper(trim_unicode_whitespace(input.code));
  if (code.empty()) return fail("Currency code is required");
  if (!is_three_letter_code(code)) return fail(std::string(kCodeNotThreeLetters));
  json::object created;
  OAK_TRY(change_school_currencies(app, org_id, [&](json::array& currencies) -> Result<WriteBack> {
    // Codes are the rate table's keys: two records of one code would share,
    // and on delete lose, one rate.
    if (any_code_is(currencies, code)) return fail("Currency code already exists");
    // The table is written as it was: a new currency has no rate until one is
    // set, so no amount in it is ever taken at a rate made up for it.
    const RateTable table = rate_table_of(currencies);
    const std::string now = now_iso_string();
    created = currency_record(code, input.symbol, input.decimals, now);
    if (!org_id.empty()) {
      created["_id"] = school_currency_id(org_id, code);
      created["orgId"] = org_id;  // stamped again with the list; here for the answer
    }
    currencies.emplace_back(created);
    put_exchange_rates(currencies, exchange_rates_value(rate_table_to_json(table), now), now);
    return WriteBack::yes;
  }));
  return created;
}

Result<json::value> update_currency(const AppState& app, std::string_view org_id, std::string_view id,
                                    const json::value& patch) {
  json::value updated = nullptr;
  OAK_TRY(change_school_currencies(app, org_id, [&](json::array& currencies) -> Result<WriteBack> {
    json::value* record = find_currency(currencies, id);
    if (record == nullptr) return WriteBack::no;
    if (!patch.is_object()) return fail("Invalid currency payload");
    json::object& stored = record->get_object();
    for (const auto& [key, value] : patch.get_object()) {
      if (!is_protected_currency_key(key)) stored[key] = value;
    }
    drop_foreign_company_id(stored, org_id);
    stored["updatedAt"] = now_iso_string();
    updated = stored;
    return WriteBack::yes;
  }));
  return updated;
}

Result<bool> delete_currency(const AppState& app, std::string_view org_id, std::string_view id) {
  bool removed = false;
  OAK_TRY(change_school_currencies(app, org_id, [&](json::array& currencies) -> Result<WriteBack> {
    json::value* record = find_currency(currencies, id);
    if (record == nullptr) return WriteBack::no;
    if (code_is(*record, kBaseCode)) return fail("Cannot delete base currency (USD)");
    const json::value* code_value = record->get_object().if_contains("code");
    const std::optional<std::string> code =
        code_value != nullptr && code_value->is_string() ? std::optional(std::string(code_value->get_string()))
                                                         : std::nullopt;
    const std::size_t before = currencies.size();
    remove_document_by_id(currencies, id);
    removed = currencies.size() < before;
    if (code) {
      RateTable table = rate_table_of(currencies);
      // Older lists may hold a code twice; the survivor keeps its rate.
      if (!any_code_is(currencies, *code)) table.erase(*code);
      const std::string now = now_iso_string();
      put_exchange_rates(currencies, exchange_rates_value(rate_table_to_json(table), now), now);
    }
    return WriteBack::yes;
  }));
  return removed;
}

}  // namespace oak
