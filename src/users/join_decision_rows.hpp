// The command rows of the owner's decision on a join request: the owner's
// panel and the members' page offer the same approval and rejection under
// names of their own. The bodies run the owner check themselves, so the rows
// declare no access rule. Only `*_commands.cpp` files include this header: it
// brings the row kit.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/command_row.hpp"
#include "users/join_decisions.hpp"

namespace oak {

struct JoinDecisionNames {
  std::string_view approve;
  std::string_view reject;
};

inline std::array<CommandSpec, 2> join_decision_rows(const JoinDecisionNames& names) {
  using namespace row;
  return {bind<&approve_join_request>(std::string(names.approve), open(), envelope("null"), app, session,
                                      text("requestId")),
          bind<&reject_join_request>(std::string(names.reject), open(), envelope("null"), app, session,
                                     text("requestId"))};
}

}  // namespace oak
