// The caller of a command once its access rule has passed: the signed-in
// offline user and the organisation the command works on.
#pragma once

#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

struct Caller {
  json::object user;       // the whole offline user record
  std::string user_id;
  std::string company_id;  // the caller's organisation
};

// A caller known by its organisation alone, for services that are handed the
// organisation the access check established.
inline Caller organisation_caller(std::string_view org_id) { return {{}, {}, std::string(org_id)}; }

}  // namespace oak
