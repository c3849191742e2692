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
inline const RecordShape<CreateJoinRequestInput, 3> kCreateJoinRequestInputShape{
    "CreateJoinRequestInput",
    {{{"orgId", FieldType::required_text, &CreateJoinRequestInput::org_id},
      {"userEmail", FieldType::required_text, &CreateJoinRequestInput::user_email},
      {"userName", FieldType::required_text, &CreateJoinRequestInput::user_name}}}};

struct UserModulesInput {
  std::string user_id;
  std::vector<std::string> allowed_modules;
};
using UpdateUserAllowedModulesInput = UserModulesInput;
inline const RecordShape<UserModulesInput, 2> kUpdateUserAllowedModulesInputShape{
    "UpdateUserAllowedModulesInput",
    {{{"userId", FieldType::required_text, &UserModulesInput::user_id},
      {"allowedModules", FieldType::required_text_list, &UserModulesInput::allowed_modules}}}};

}  // namespace oak
