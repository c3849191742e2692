/*
 * Turns an outcome into JSON text, whole through text() or in pieces through write_text(). A
 * json::value is serialised at this point, while stored documents are passed on as text, with the
 * envelope's head and closing brace around them when in_envelope is set. Both ways out need an
 * answer: on a Failure, std::get throws.
 */
#include "core/command_outcome.hpp"

#include "json/json_writer.hpp"

namespace oak {
namespace {

constexpr std::string_view kEnvelopeHead = R"({"success":true,"data":)";

std::size_t text_size(const JsonTextArray& data) { return data.text_size(); }
// An object's members are mostly its arrays; the rest grow the text a little.
std::size_t text_size(const JsonTextObject& data) {
  // An estimate for reserve() alone: keys, punctuation and other members are left out, which can
  // cost a reallocation but not change the text.
  std::size_t size = 0;
  for (const JsonTextObject::Member& member : data.members) {
    if (const auto* array = std::get_if<JsonTextArray>(&member.value)) size += array->text_size();
  }
  return size;
}

bool write_pieces(const JsonTextArray& data, const CommandOutcome::PieceWriter& write) {
  return write_text_array_pieces(data, write);
}
bool write_pieces(const JsonTextObject& data, const CommandOutcome::PieceWriter& write) {
  return data.write_pieces(write);
}

}  // namespace

bool CommandOutcome::is_failure_envelope() const {
  const json::value* answer = std::get_if<json::value>(&state_);
  // Judged by shape: a bare object whose success is false counts too, and a stored answer never
  // does.
  if (answer == nullptr || !answer->is_object()) return false;
  const json::value* success = answer->get_object().if_contains("success");
  return success != nullptr && success->is_bool() && !success->get_bool();
}

std::string CommandOutcome::failure_envelope_error() const {
  if (!is_failure_envelope()) return {};
  const json::value* error = std::get<json::value>(state_).get_object().if_contains("error");
  return error != nullptr && error->is_string() ? std::string(error->get_string()) : std::string();
}

std::string CommandOutcome::text() const {
  if (const auto* answer = std::get_if<json::value>(&state_)) return to_compact_json(*answer);
  const StoredAnswer& stored = std::get<StoredAnswer>(state_);
  std::string out;
  // One allocation of about the final size: a whole school's list is not
  // grown (and copied) step by step.
  out.reserve(std::visit([](const auto& data) { return text_size(data); }, stored.data) +
              (stored.in_envelope ? kEnvelopeHead.size() + 1 : 0));
  if (stored.in_envelope) out.append(kEnvelopeHead);
  std::visit([&](const auto& data) { data.append_to(out); }, stored.data);
  if (stored.in_envelope) out += '}';
  return out;
}

bool CommandOutcome::write_text(const PieceWriter& write) const {
  // A plain value goes out as a single piece, built in full first.
  if (const auto* answer = std::get_if<json::value>(&state_)) return write(to_compact_json(*answer));
  const StoredAnswer& stored = std::get<StoredAnswer>(state_);
  if (stored.in_envelope && !write(kEnvelopeHead)) return false;
  if (!std::visit([&](const auto& data) { return write_pieces(data, write); }, stored.data)) return false;
  // A bare answer ends with its data; an envelope still needs its brace, and a refusal there also
  // gives false.
  return !stored.in_envelope || write("}");
}

}  // namespace oak
