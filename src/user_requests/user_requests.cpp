/*
 * Supplies what is particular to user requests: a record kind whose prepare hook stamps the
 * fields, and four lists. Each list reads the caller's records of that kind through list_records,
 * narrows them where asked and sorts them with newest_first. A failed read returns before any
 * filtering or sorting.
 */
#include "user_requests/user_requests.hpp"

#include <array>

#include "core/clock.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "store/collection_names.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultLimit = 300;
constexpr std::array<std::string_view, 1> kUserRequestProtected = {"createdAt"};

// "completed" in any ASCII letter case, nothing more.
bool is_completed_status(const json::value* status) {
  // The null test comes first because a request without "status" arrives as a null pointer; a
  // status that is not text counts as not completed.
  return status != nullptr && status->is_string() && equals_ignoring_ascii_case(status->get_string(), "completed");
}

json::array newest_first(json::array requests) {
  sort_by_created_at_desc(requests);
  return requests;
}

Status prepare_user_request(const AppState&, const Caller& caller, RecordChange change, json::object& request) {
  if (change == RecordChange::created) {
    // erase moves the last member into the freed place.
    request.erase("_id");
    request.erase("requestId");
    // Assigned rather than emplaced, so an `orgId` in the payload is replaced; emplace would keep
    // the payload's value. The same holds for `createdAt`.
    request.insert_or_assign("orgId", caller.company_id);
    request.insert_or_assign("createdAt", now_iso_string());
  } else if (is_completed_status(request.if_contains("status")) && !request.contains("completedAt")) {
    // Reached only on a change, so a request created as "completed" gets no time here. A
    // `completedAt` already in the object stays.
    request.emplace("completedAt", now_iso_string());
  }
  return {};
}

}  // namespace

const RecordKind kUserRequestKind{
    .collection = kUserRequests,
    .word = "user request",
    .shape = CreateShape::payload_then_ids,
    .protected_keys = kUserRequestProtected,
    .stamps = TimeStamps::by_kind,
    .existence = ExistenceCheck::first,
    .prepare = &prepare_user_request,
};

Result<json::array> get_user_requests_by_org(const AppState& app, const Caller& caller, std::string_view) {
  OAK_ASSIGN_OR_RETURN(json::array requests, list_records(app, caller, kUserRequestKind));
  return newest_first(std::move(requests));
}

Result<json::array> get_user_requests_by_status(const AppState& app, const Caller& caller, std::string_view,
                                                std::string_view status) {
  OAK_ASSIGN_OR_RETURN(json::array requests, list_records(app, caller, kUserRequestKind));
  filter_by_status(requests, status);
  return newest_first(std::move(requests));
}

Result<json::array> get_user_requests_by_user(const AppState& app, const Caller& caller, std::string_view user_id) {
  OAK_ASSIGN_OR_RETURN(json::array requests, list_records(app, caller, kUserRequestKind));
  filter_by_user_id(requests, user_id);
  return newest_first(std::move(requests));
}

Result<json::array> get_user_requests_for_current_org(const AppState& app, const Caller& caller,
                                                      std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(json::array requests, list_records(app, caller, kUserRequestKind));
  // Sorting must come before the cut, or the cut would keep the first stored requests, not the
  // newest. Without a limit 300 are asked for; a given 0 stays 0.
  requests = newest_first(std::move(requests));
  keep_first(requests, limit.value_or(kDefaultLimit));
  return requests;
}

}  // namespace oak
