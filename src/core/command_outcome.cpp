#include "core/command_outcome.hpp"

#include "json/json_writer.hpp"

namespace oak {
namespace {

constexpr std::string_view kEnvelopeHead = R"({"success":true,"data":)";

}  // namespace

std::string CommandOutcome::text() const {
  if (const auto* answer = std::get_if<json::value>(&state_)) return to_compact_json(*answer);
  const StoredAnswer& stored = std::get<StoredAnswer>(state_);
  std::string out;
  // One allocation of the final size: a whole school's list is not grown
  // (and copied) step by step.
  out.reserve(stored.data.text_size() + (stored.in_envelope ? kEnvelopeHead.size() + 1 : 0));
  if (stored.in_envelope) out.append(kEnvelopeHead);
  stored.data.append_to(out);
  if (stored.in_envelope) out += '}';
  return out;
}

bool CommandOutcome::write_text(const PieceWriter& write) const {
  if (const auto* answer = std::get_if<json::value>(&state_)) return write(to_compact_json(*answer));
  const StoredAnswer& stored = std::get<StoredAnswer>(state_);
  if (stored.in_envelope && !write(kEnvelopeHead)) return false;
  if (!write("[")) return false;
  for (std::size_t i = 0; i < stored.data.elements.size(); ++i) {
    if (i > 0 && !write(",")) return false;
    if (!write(stored.data.elements[i])) return false;
  }
  if (!write("]")) return false;
  return !stored.in_envelope || write("}");
}

}  // namespace oak
