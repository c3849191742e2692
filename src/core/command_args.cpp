/*
 * Keeps one call's arguments in a map by key, with a list of pointers recording the order in which
 * keys were first set, so both routes reach the same stored value. std::monostate marks an absent
 * argument, which the optional readers turn into nullopt and json() into null. Asking for another
 * kind than the one held makes std::get throw.
 */
#include "core/command_args.hpp"

#include <cassert>

namespace oak {
namespace {
const json::value kNull;
}

void CommandArgs::set(std::string key, Value value) {
  auto [position, inserted] = values_.insert_or_assign(std::move(key), std::move(value));
  // A repeated key replaces the value in place and keeps its first position, so the pointer
  // already listed stays right.
  if (inserted) in_order_.push_back(&position->second);
}

const CommandArgs::Value& CommandArgs::at_position(std::size_t position) const {
  assert(position < in_order_.size() && "argument position beyond the command's parameters");
  return *in_order_[position];
}

const CommandArgs::Value& CommandArgs::at(const std::string& key) const {
  auto found = values_.find(key);
  assert(found != values_.end() && "argument not in the command's parameter list");
  return found->second;
}

// Unlike the readers, this accepts a key that was never set and answers false.
bool CommandArgs::has(const std::string& key) const {
  auto found = values_.find(key);
  return found != values_.end() && !std::holds_alternative<std::monostate>(found->second);
}

const std::string& CommandArgs::text(const std::string& key) const { return std::get<std::string>(at(key)); }

std::optional<std::string> CommandArgs::optional_text(const std::string& key) const {
  const auto& value = at(key);
  if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
  return std::get<std::string>(value);
}

double CommandArgs::number(const std::string& key) const { return std::get<double>(at(key)); }

std::optional<double> CommandArgs::optional_number(const std::string& key) const {
  const auto& value = at(key);
  if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
  return std::get<double>(value);
}

std::optional<std::uint64_t> CommandArgs::optional_count(const std::string& key) const {
  const auto& value = at(key);
  if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
  return std::get<std::uint64_t>(value);
}

bool CommandArgs::flag(const std::string& key) const { return std::get<bool>(at(key)); }

const json::value& CommandArgs::json(const std::string& key) const {
  const auto& value = at(key);
  // The result is a reference, so null must be an object that outlives the call.
  if (std::holds_alternative<std::monostate>(value)) return kNull;
  return std::get<json::value>(value);
}

}  // namespace oak
