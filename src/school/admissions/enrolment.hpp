// Enrolment: an accepted application becomes a student of the organisation
// in "school_students" and the application is marked "enrolled". Both
// collections are held together, in the store's lock order, and a failed
// enrolment leaves neither changed: no student without an enrolled
// application, no enrolled application without its student, so a retry makes
// exactly one student. Thread-safe.
#pragma once

#include <functional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "store/collection_store.hpp"
#include "json/json.hpp"

namespace oak {

// {admission: the application as stored after the change, studentId}. Fails
// with "Application not found", "Application already enrolled", "Application
// must be accepted before enrolment" or the store's text.
Result<json::object> enroll_admission(const AppState& app, const Caller& caller, std::string_view admission_id);

// The read-modify-write the enrolment runs each collection's change through;
// tests hand in one that fails a chosen write.
using CollectionModifier =
    std::function<Status(std::string_view collection, const CollectionChange& change, const ModifyOptions& options)>;

Result<json::object> enroll_admission_with(const AppState& app, const Caller& caller, std::string_view admission_id,
                                           const CollectionModifier& modify);

}  // namespace oak
