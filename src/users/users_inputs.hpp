// The input records of the users commands: a join request and a member's
// allowed modules, read by the record reader (by keys from an object, by
// position from an array). Thread-safe.
#pragma once

#include <string>
#include <vector>

#include "lists/record_reader.hpp"

namespace oak {

struct CreateJoinRequestInput {
  std::string org_id;
  std::string user_email;
  std::string user_name;
};
inline constexpr auto kCreateJoinRequestInputShape = record_shape(
    "CreateJoinRequestInput", field("orgId", &CreateJoinRequestInput::org_id),
    field("userEmail", &CreateJoinRequestInput::user_email), field("userName", &CreateJoinRequestInput::user_name));

struct UserModulesInput {
  std::string user_id;
  std::vector<std::string> allowed_modules;
};
using UpdateUserAllowedModulesInput = UserModulesInput;
inline constexpr auto kUpdateUserAllowedModulesInputShape =
    record_shape("UpdateUserAllowedModulesInput", field("userId", &UserModulesInput::user_id),
                 field("allowedModules", &UserModulesInput::allowed_modules));

}  // namespace oak
