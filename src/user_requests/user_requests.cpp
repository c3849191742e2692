#include "user_requests/user_requests.hpp"

#include "core/ids.hpp"
#include "lists/ascii_case.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultLimit = 300;
constexpr const char* kNotFound = "User request not found";

// "completed" in any ASCII letter case, nothing more.
bool is_completed_status(const json::value* status) {
  return status != nullptr && status->is_string() && equals_ignoring_ascii_case(status->get_string(), "completed");
}

json::array requests_of(const AppState& app, std::string_view org_id) {
  auto documents = list_org_documents(app, kUserRequests, org_id);
  json::array requests = documents ? std::move(*documents) : json::array{};
  return requests;
}

json::array newest_first(json::array requests) {
  sort_by_created_at_desc(requests);
  return requests;
}

}  // namespace

Result<json::object> create_user_request(const AppState& app, const Caller& caller, const json::value& data) {
  if (!data.is_object()) return fail("Invalid user request payload");
  json::object request = data.get_object();
  // erase moves the last member into the freed place.
  request.erase("_id");
  request.erase("requestId");
  request.insert_or_assign("orgId", caller.company_id);
  request.insert_or_assign("createdAt", now_iso_string());
  return insert_org_document(app, kUserRequests, caller.company_id, std::move(request));
}

std::optional<json::object> get_user_request(const AppState& app, const Caller& caller, std::string_view request_id) {
  auto request = get_org_document(app, kUserRequests, caller.company_id, request_id);
  if (!request || !belongs_to_org(*request, caller.company_id)) return std::nullopt;
  return std::move(*request);
}

Result<json::object> update_user_request(const AppState& app, const Caller& caller, std::string_view request_id,
                                         const json::value& patch) {
  if (!get_user_request(app, caller, request_id)) return fail(kNotFound);
  if (!patch.is_object()) return fail("Invalid user request patch");
  json::object changes = patch.get_object();
  for (const char* key : {"_id", "orgId", "createdAt"}) changes.erase(key);
  if (is_completed_status(changes.if_contains("status")) && !changes.contains("completedAt")) {
    changes.emplace("completedAt", now_iso_string());
  }
  return update_org_document(app, kUserRequests, caller.company_id, request_id, changes);
}

Result<bool> delete_user_request(const AppState& app, const Caller& caller, std::string_view request_id) {
  if (!get_user_request(app, caller, request_id)) return fail(kNotFound);
  return delete_org_document(app, kUserRequests, caller.company_id, request_id);
}

json::array get_user_requests_by_org(const AppState& app, const Caller& caller, std::string_view) {
  return newest_first(requests_of(app, caller.company_id));
}

json::array get_user_requests_by_status(const AppState& app, const Caller& caller, std::string_view,
                                        std::string_view status) {
  json::array requests = requests_of(app, caller.company_id);
  filter_by_status_value(requests, status);
  return newest_first(std::move(requests));
}

json::array get_user_requests_by_user(const AppState& app, const Caller& caller, std::string_view user_id) {
  json::array requests = requests_of(app, caller.company_id);
  filter_by_user_id(requests, user_id);
  return newest_first(std::move(requests));
}

json::array get_user_requests_for_current_org(const AppState& app, const Caller& caller,
                                              std::optional<std::uint64_t> limit) {
  json::array requests = newest_first(requests_of(app, caller.company_id));
  const std::uint64_t keep = limit.value_or(kDefaultLimit);
  if (requests.size() > keep) requests.resize(keep);
  return requests;
}

}  // namespace oak
