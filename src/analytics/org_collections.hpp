// Reads several of an organisation's collections, each once, in the order
// given. A missing collection file is empty; one that exists but cannot be
// read fails the whole read with the store's text, so a figure is never
// drawn from a collection that silently went missing. Thread-safe.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

Result<std::vector<json::array>> read_org_collections(const AppState& app, std::string_view org_id,
                                                      std::initializer_list<std::string_view> collections);

}  // namespace oak
