// Answers kept as stored text: an object holding values and text arrays is
// written whole and piece by piece as the same JSON, bare and enveloped.
#include "core/command_outcome.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace oak {
namespace {

// Builds an object mixing parsed values with arrays of stored text. The list's two views point
// into `stored`, which travels with them as a shared pointer so the characters outlive this
// function. "}{" is found at 16, so split is 17, the opening brace of the second element.
JsonTextObject panel_like() {
  auto stored = std::make_shared<const std::string>(R"({"a":"caf\u00e9"}{"b":1.50})");
  const std::string_view text(*stored);
  const std::size_t split = text.find("}{") + 1;
  JsonTextObject object;
  object.emplace("head", json::value(json::object{{"name", "Oak \"A\""}}));
  object.emplace("list", JsonTextArray{stored, {text.substr(0, split), text.substr(split)}});
  object.emplace("none", JsonTextArray{});
  object.emplace("flag", json::value(true));
  return object;
}

// Joins the pieces in the order they arrive; returning true asks for the next one.
std::string pieces_of(const CommandOutcome& outcome) {
  std::string joined;
  EXPECT_TRUE(outcome.write_text([&](std::string_view piece) {
    joined.append(piece);
    return true;
  }));
  return joined;
}

TEST(StoredObjectAnswer, IsWrittenAsOneTextAndAsPiecesBareAndInTheEnvelope) {
  const std::string bare = R"({"head":{"name":"Oak \"A\""},"list":[{"a":"caf\u00e9"},{"b":1.50}],"none":[],"flag":true})";
  const CommandOutcome plain = CommandOutcome::stored(panel_like());
  EXPECT_EQ(plain.text(), bare);
  EXPECT_EQ(pieces_of(plain), bare);
  const CommandOutcome enveloped = CommandOutcome::stored_in_envelope(panel_like());
  EXPECT_EQ(enveloped.text(), R"({"success":true,"data":)" + bare + "}");
  EXPECT_EQ(pieces_of(enveloped), enveloped.text());
}

TEST(StoredObjectAnswer, StopsAtThePieceTheWriterRefuses) {
  const CommandOutcome outcome = CommandOutcome::stored(panel_like());
  std::string taken;
  EXPECT_FALSE(outcome.write_text([&](std::string_view piece) {
    // Refuses the list's second element. The comma before it is already in `taken`, so it is
    // handed over ahead of that element, and a piece sent after the refusal would show up as extra
    // text.
    if (piece.starts_with(R"({"b")")) return false;
    taken.append(piece);
    return true;
  }));
  EXPECT_EQ(taken, R"({"head":{"name":"Oak \"A\""},"list":[{"a":"caf\u00e9"},)");
}

}  // namespace
}  // namespace oak
