// The arguments of one call after the dispatcher has read and checked them by
// kind. Handlers read them by key, and typed rows by position among the
// arguments read from the page; asking for a key or position the command's
// parameter list does not hold, or with the wrong kind, is a programming error.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/json.hpp"

namespace oak {

class CommandArgs {
 public:
  // std::any holds a typed record as its row's reader built it.
  using Value = std::variant<std::monostate, std::string, double, std::uint64_t, bool, json::value, std::any>;

  void set(std::string key, Value value);
  // The value of the position-th argument set, counted from 0.
  const Value& at_position(std::size_t position) const;

  const std::string& text(const std::string& key) const;
  std::optional<std::string> optional_text(const std::string& key) const;
  double number(const std::string& key) const;
  std::optional<double> optional_number(const std::string& key) const;
  std::optional<std::uint64_t> optional_count(const std::string& key) const;
  bool flag(const std::string& key) const;
  // JSON values, lists and records; null for an absent optional record.
  const json::value& json(const std::string& key) const;
  bool has(const std::string& key) const;

 private:
  const Value& at(const std::string& key) const;
  std::map<std::string, Value, std::less<>> values_;
  std::vector<const Value*> in_order_;  // into values_, whose nodes never move
};

}  // namespace oak
