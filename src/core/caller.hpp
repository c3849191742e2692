// The caller of a command once its access rule has passed: the signed-in
// offline user and the organisation the command works on.
#pragma once

#include <string>

#include "json/json.hpp"

namespace oak {

struct Caller {
  json::object user;       // the whole offline user record
  std::string user_id;
  std::string company_id;  // the caller's organisation
};

}  // namespace oak
