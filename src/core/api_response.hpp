// The answer envelope most commands use: {"success":true,"data":...} or
// {"success":false,"error":"..."}; `data` and `error` are left out when absent.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

json::value ok_response(json::value data);
json::value fail_response(std::string_view message);

// The envelope for a body's result: its value as data, or its failure text.
template <class T>
json::value to_response(Result<T> result) {
  if (!result) return fail_response(result.error());
  if constexpr (std::is_same_v<T, void>) {
    return ok_response(nullptr);
  } else {
    return ok_response(json::value_from(std::move(result).value()));
  }
}

}  // namespace oak
