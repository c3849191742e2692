#include "core/ids.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "encryption/random_bytes.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date, by 400-year eras of
// 146097 days so that every 64-bit day number converts exactly.
CivilDate civil_from_days(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t quotient = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --quotient;
  return quotient;
}

bool matches_id(const json::value& document, std::string_view id) {
  const json::object* object = document.if_object();
  if (object == nullptr) return false;
  const json::value* member = object->if_contains("_id");
  if (member == nullptr) return false;
  if (member->is_string()) return member->get_string() == id;
  if (const json::object* wrapped = member->if_object()) {
    const json::value* oid = wrapped->if_contains("$oid");
    return oid != nullptr && oid->is_string() && oid->get_string() == id;
  }
  return false;
}

}  // namespace

std::string new_random_id() { return random_hex_bytes_or_abort(12); }

std::vector<std::string> new_random_ids(std::size_t count) {
  constexpr std::size_t kIdHexSize = 24;
  const std::string hex = random_hex_bytes_or_abort(count * kIdHexSize / 2);
  std::vector<std::string> ids;
  ids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) ids.push_back(hex.substr(i * kIdHexSize, kIdHexSize));
  return ids;
}

std::int64_t now_millis() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  return millis < 0 ? 0 : millis;
}

std::string millis_to_iso_string(std::int64_t millis) {
  const std::int64_t seconds = millis / 1000;  // truncates toward zero
  const std::int64_t days = floor_div(seconds, 86400);
  const std::int64_t second_of_day = seconds - days * 86400;
  const CivilDate date = civil_from_days(days);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.000Z", static_cast<long long>(date.year),
                date.month, date.day, static_cast<long long>(second_of_day / 3600),
                static_cast<long long>(second_of_day % 3600 / 60), static_cast<long long>(second_of_day % 60));
  return buffer;
}

std::string now_iso_string() { return millis_to_iso_string(now_millis()); }

std::string today_date_text() { return now_iso_string().substr(0, 10); }

bool belongs_to_org(const json::value& document, std::string_view org_id) {
  const json::object* object = document.if_object();
  if (object == nullptr) return false;
  if (const json::value* org = object->if_contains("orgId"); org != nullptr && !org->is_null()) {
    // Compared in place: this runs once per document of every list.
    const json::value* text = org;
    if (const json::object* oid = org->if_object()) text = oid->if_contains("$oid");
    return text != nullptr && text->is_string() && text->get_string() == org_id;
  }
  const json::value* company = object->if_contains("companyId");
  return company != nullptr && company->is_string() && company->get_string() == org_id;
}

void drop_foreign_company_id(json::object& document, std::string_view org_id) {
  const json::value* company = document.if_contains("companyId");
  if (company == nullptr) return;
  if (company->is_string() && company->get_string() == org_id) return;
  document.stable_erase("companyId");
}

bool has_document_id(const json::value& document, std::string_view id) { return matches_id(document, id); }

const json::value* find_by_id(const json::array& documents, std::string_view id) {
  for (const auto& document : documents) {
    if (matches_id(document, id)) return &document;
  }
  return nullptr;
}

json::value* find_by_id(json::array& documents, std::string_view id) {
  for (auto& document : documents) {
    if (matches_id(document, id)) return &document;
  }
  return nullptr;
}

std::optional<std::size_t> position_by_id(const json::array& documents, std::string_view id) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    if (matches_id(documents[i], id)) return i;
  }
  return std::nullopt;
}

std::optional<json::value> find_document_with_id(json::array documents, std::string_view id) {
  for (auto& document : documents) {
    if (matches_id(document, id)) return std::move(document);
  }
  return std::nullopt;
}

std::size_t remove_document_by_id(json::array& documents, std::string_view id) {
  const std::size_t before = documents.size();
  auto kept = std::remove_if(documents.begin(), documents.end(),
                             [&](const json::value& document) { return matches_id(document, id); });
  documents.erase(kept, documents.end());
  return before - documents.size();
}

}  // namespace oak
