// The answer envelope most commands use: {"success":true,"data":...} or
// {"success":false,"error":"..."}; `data` and `error` are left out when absent.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

json::value ok_response(json::value data);
json::value fail_response(std::string_view message);

// A body's own answer, carried in the envelope: its value (the success form)
// or its failure text (the failure form). A body that must also be able to
// reject the whole call returns Result<Answer>; the outer failure rejects.
using Answer = Result<json::value>;
inline Answer answered(json::value data) { return data; }
inline Answer refused(std::string message) { return fail(std::move(message)); }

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
