// A call whose text gives a key twice is refused before any command runs,
// wherever the repeat sits: which value was meant cannot be told.
#include "app/bridge/bridge_message.hpp"

#include <gtest/gtest.h>

namespace oak {
namespace {

TEST(BridgeCall, AKeyGivenTwiceIsRefused) {
  const struct {
    const char* text;
    const char* expected;  // the refusal, or "" when the call reads
  } cases[] = {
      {R"({"command":"school_get_student_cmd","args":{"studentId":"a","studentId":"b"}})", "duplicate field `studentId`"},
      {R"({"command":"school_build_fee_snapshot_cmd","args":{"input":{"studentId":"a","studentId":"b"}}})",
       "duplicate field `studentId`"},
      {R"({"command":"a","command":"b","args":{}})", "duplicate field `command`"},
      {R"({"command":"x","args":{"input":{"studentId":"a"},"other":{"studentId":"b"}}})", ""},
  };
  for (const auto& c : cases) {
    auto call = parse_bridge_call(c.text);
    EXPECT_EQ(call ? std::string() : call.error(), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace oak
