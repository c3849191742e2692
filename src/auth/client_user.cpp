/*
 * Turns a stored account into the objects answered after sign-in. signed_in_user() pairs the
 * account's view with the result of user_to_client_user(), which works out the names and hands the
 * metadata to public_metadata_of(). That step fills each gap with a default, so readers find role,
 * company and modules present whenever the metadata is an object or absent.
 */
#include "auth/client_user.hpp"

#include "auth/identifier_text.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

json::value owner_module_list() {
  json::array keys;
  for (const char* key : kOwnerModuleKeys) keys.emplace_back(key);
  return keys;
}

// Starts from a copy of the metadata and overwrites six keys, so any other stored key reaches the
// pages unchanged.
json::object public_metadata_of(const OfflineUser& user, const json::object& metadata) {
  std::optional<std::string_view> role = text_member(metadata, "role");
  std::optional<std::string_view> owner_id = text_member(metadata, "companyOwnerId");
  // Either sign is enough: an account with role "user" whose companyOwnerId is its own id still
  // reads as "owner" below.
  const bool is_owner = (role && *role == "owner") || (owner_id && *owner_id == user.id);

  json::object out = metadata;
  out.insert_or_assign("role", is_owner ? json::value("owner") : role ? json::value(*role) : json::value("user"));
  out.insert_or_assign("companyOwnerId", owner_id   ? json::value(*owner_id)
                                         : is_owner ? json::value(user.id)
                                                    : json::value(""));
  // Only a missing key reads as true; a stored value, even null, is kept.
  const json::value* setup = metadata.if_contains("onCompleteSetup");
  out.insert_or_assign("onCompleteSetup", setup ? *setup : json::value(true));

  // First match wins: the account's own company, the metadata's company, the pending one, then the
  // fallback. An account with only pendingCompanyId "c7" shows "c7" although it has not joined
  // yet.
  json::value company_id = kFallbackCompanyId;
  if (user.company_id) {
    company_id = *user.company_id;
  } else if (auto id = text_member(metadata, "companyId")) {
    company_id = *id;
  } else if (auto pending = text_member(metadata, "pendingCompanyId")) {
    company_id = *pending;
  }
  out.insert_or_assign("companyId", std::move(company_id));

  json::value company_name = "Company";
  if (auto name = text_member(metadata, "companyName")) {
    company_name = *name;
  } else if (auto pending = text_member(metadata, "pendingCompanyName")) {
    company_name = *pending;
  }
  out.insert_or_assign("companyName", std::move(company_name));

  // An owner gets the full list whatever the metadata stores. For others the stored value is
  // copied as it is, without widening by department, and a missing one leaves just the dashboard.
  json::value modules = json::array{"dashboard"};
  if (is_owner) {
    modules = owner_module_list();
  } else if (const json::value* allowed = metadata.if_contains("allowedModules")) {
    modules = *allowed;
  }
  out.insert_or_assign("allowedModules", std::move(modules));
  return out;
}

}  // namespace

json::object user_to_client_user(const OfflineUser& user) {
  // A blank first name falls back to the part of the e-mail before "@", so fullName has something
  // to start with. A blank last name adds no trailing space.
  std::string first_name =
      user.first_name && !is_blank(*user.first_name) ? *user.first_name : email_local_part(user.email);
  std::string last_name = user.last_name.value_or("");
  std::string full_name = is_blank(last_name) ? first_name : first_name + " " + last_name;

  json::value public_metadata;
  // Absent metadata is treated as an empty object and so gets all the defaults. Metadata of
  // another JSON type has no members to fill and is passed on untouched.
  if (!user.metadata || user.metadata->is_object()) {
    static const json::object kEmpty;
    public_metadata = public_metadata_of(user, user.metadata_object() ? *user.metadata_object() : kEmpty);
  } else {
    public_metadata = *user.metadata;
  }

  json::object client;
  client.emplace("id", user.id);
  client.emplace("firstName", std::move(first_name));
  client.emplace("lastName", std::move(last_name));
  client.emplace("fullName", std::move(full_name));
  client.emplace("imageUrl", user.metadata_text("imageUrl").value_or(""));
  client.emplace("emailAddresses", json::array{json::object{{"emailAddress", user.email}}});
  client.emplace("publicMetadata", std::move(public_metadata));
  client.emplace("privateMetadata", json::object{});
  return client;
}

json::object signed_in_user(const OfflineUser& user) {
  json::object answer;
  answer.emplace("user", offline_user_view(user));
  answer.emplace("sessionUser", user_to_client_user(user));
  return answer;
}

}  // namespace oak
