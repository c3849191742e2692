/*
 * Decides whether an older release wrote a copy last by comparing the copy with the version and
 * digest stored in it, and stores that pair anew when a copy is sealed. Judging and sealing share
 * one digest, so a change to how it is computed would stop the prints already stored from
 * matching. A value that is not an object counts as no older copy and is left unsealed.
 */
#include "sync/engine/release_prints.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/document_merge.hpp"

namespace oak {
namespace {

constexpr std::string_view kPrint = "syncPrint";

struct Print {
  std::uint64_t version = 0;
  std::string digest;
};

// "<version>:<16 hex digits>", else none.
std::optional<Print> print_of(const json::object& copy) {
  const std::optional<std::string_view> text = text_member(copy, kPrint);
  if (!text) return std::nullopt;
  const std::size_t colon = text->find(':');
  // For "3:" and 16 digits the colon is at 1 and the size is 18, so 18 - 1 - 1 = 16 passes.
  if (colon == std::string_view::npos || text->size() - colon - 1 != 16) return std::nullopt;
  Print print;
  const char* end = text->data() + colon;
  if (std::from_chars(text->data(), end, print.version).ptr != end) return std::nullopt;
  print.digest = std::string(text->substr(colon + 1));
  return print;
}

// FNV-1a over the content in key order and `lastSyncedAt`, as 16 hex digits.
std::string content_digest(const json::value& copy) {
  std::uint64_t digest = 0xcbf29ce484222325ULL;
  auto add = [&](std::string_view text) {
    for (const char c : text) {
      digest ^= static_cast<unsigned char>(c);
      digest *= 0x100000001b3ULL;
    }
  };
  add(canonical_content_text(copy));
  add("\n");
  if (const json::value* synced = copy.get_object().if_contains("lastSyncedAt")) add(to_compact_json(*synced));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
  return hex;
}

}  // namespace

bool older_release_copy(const json::value& copy) {
  const json::object* object = copy.if_object();
  if (object == nullptr) return false;
  const std::uint64_t version = record_version(copy);
  if (const std::optional<Print> print = print_of(*object)) {
    // With a print of version 3, changed content still at version 3 is an older release's, while
    // at version 4 it is this release's own edit.
    return version <= print->version && content_digest(copy) != print->digest;
  }
  return object->contains("lastSyncedAt") && version == 0;
}

void seal_copy(json::value& copy, bool was_older) {
  json::object* object = copy.if_object();
  if (object == nullptr || was_older) return;
  (*object)[kPrint] = std::to_string(record_version(copy)) + ":" + content_digest(copy);
}

}  // namespace oak
