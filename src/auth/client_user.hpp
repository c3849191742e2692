// The user object the pages keep for the signed-in user (`ClientUser`), built
// afresh from an account for every answer; never stored. Pure; thread-safe.
#pragma once

#include <array>

#include "auth/offline_user.hpp"
#include "json/json.hpp"

namespace oak {

// Shown as the company whenever none is known; display only, never stored.
constexpr const char* kFallbackCompanyId = "000000000000000000000001";

// What an owner's `allowedModules` reads in the pages.
inline constexpr std::array<const char*, 18> kOwnerModuleKeys = {
    "dashboard", "finance", "inventory", "procurement", "hr",            "tasks", "crm",     "it",
    "helpdesk",  "currency", "audit",    "admin",       "reports",       "logs",  "notifications",
    "payroll",   "pos",      "cashier"};

json::object user_to_client_user(const OfflineUser& user);

// `SignedInUser`: {user: the account's view, sessionUser: its ClientUser}.
json::object signed_in_user(const OfflineUser& user);

}  // namespace oak
