/*
 * Turns one argument of a call into the typed value its ParamSpec asks for. read_param first
 * settles whether the key is there and whether a null counts as absent; read_present then checks
 * the JSON type by kind and converts. A failure from either carries only the reason, which
 * invalid_args_text can set behind the key and the command.
 */
#include "json/json_mismatch.hpp"
#include "core/param_reader.hpp"

#include <cmath>

#include "json/json_writer.hpp"

namespace oak {
namespace {

std::string invalid_type(const json::value& found, std::string_view expected) {
  return invalid_type_text(found, expected);
}

// A kind not listed here is required: its missing key is a failure.
bool is_optional(ParamKind kind) {
  return kind == ParamKind::optional_text || kind == ParamKind::optional_number ||
         kind == ParamKind::optional_count || kind == ParamKind::optional_flag || kind == ParamKind::optional_record;
}

Result<CommandArgs::Value> read_present(const ParamSpec& param, const json::value& value) {
  switch (param.kind) {
    case ParamKind::text:
    case ParamKind::optional_text:
      if (!value.is_string()) return fail(invalid_type(value, "a string"));
      return CommandArgs::Value(std::string(value.get_string()));
    case ParamKind::number:
    case ParamKind::optional_number:
      if (!value.is_number()) return fail(invalid_type(value, "f64"));
      return CommandArgs::Value(value.to_number<double>());
    case ParamKind::optional_count:
      // A whole number may be held as unsigned or signed, so both are taken: 5 passes either way,
      // -1 fails as an invalid value, and a number held as a double fails as an invalid type.
      if (value.is_uint64()) return CommandArgs::Value(value.get_uint64());
      if (value.is_int64()) {
        if (value.get_int64() < 0) return fail(invalid_value_text(value, "u64"));
        return CommandArgs::Value(static_cast<std::uint64_t>(value.get_int64()));
      }
      return fail(invalid_type(value, "u64"));
    case ParamKind::flag:
    case ParamKind::optional_flag:
      if (!value.is_bool()) return fail(invalid_type(value, "a boolean"));
      return CommandArgs::Value(value.get_bool());
    case ParamKind::json_value: return CommandArgs::Value(value);
    case ParamKind::list:
      if (!value.is_array()) return fail(invalid_type(value, "a sequence"));
      return CommandArgs::Value(value);
    case ParamKind::input_record:
    case ParamKind::optional_record: {
      // A record with its own reader is judged by that reader alone; the object test and
      // check_record below apply only without one.
      if (param.read_record != nullptr) {
        OAK_ASSIGN_OR_RETURN(std::any record, param.read_record(value));
        return CommandArgs::Value(std::move(record));
      }
      if (!value.is_object()) return fail(invalid_type(value, "struct " + param.record_name));
      if (param.check_record) OAK_TRY(param.check_record(value.get_object()));
      return CommandArgs::Value(value);
    }
    case ParamKind::app_state:
    case ParamKind::session_state: break;
  }
  return fail("parameter kind is read from the registry");
}

}  // namespace

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(command).append("`: ").append(reason);
  return text;
}

Result<CommandArgs::Value> read_param(const ParamSpec& param, const json::object& args, std::string_view command) {
  const json::value* value = args.if_contains(param.key);
  // A null for an optional kind reads like a missing key and gives monostate. A null for a
  // required kind goes on to read_present, where text refuses it and json_value keeps it.
  if (value == nullptr || (value->is_null() && is_optional(param.kind))) {
    if (is_optional(param.kind)) return CommandArgs::Value(std::monostate{});
    std::string reason = "command ";
    reason.append(command).append(" missing required key ").append(param.key);
    return fail(std::move(reason));
  }
  return read_present(param, *value);
}

}  // namespace oak
