/*
 * Turns an organisation's stored settings document into usable settings, and an owner's partial
 * changes into a stored document. Reading takes the organisation's first document or builds
 * defaults in memory. Saving starts from the same two sources, lays the given fields over a copy,
 * seals the credentials and writes the result inside one modify_collection. Both ways out to the
 * caller go through the public view, which drops the sealed members, whereas
 * load_database_settings returns them still sealed.
 */
#include "sync/settings/database_settings.hpp"

#include <algorithm>
#include <variant>

#include "store/collection_store.hpp"
#include "encryption/random_bytes.hpp"
#include "encryption/secret_envelope.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

using Input = DatabaseSettingsInput;

json::array::iterator first_of_org(json::array& documents, std::string_view org_id) {
  return std::find_if(documents.begin(), documents.end(),
                      [&](const json::value& document) { return belongs_to_org(document, org_id); });
}

// Sets, removes or keeps one encrypted credential.
Status apply_credential(json::object& document, std::string_view key, const std::optional<std::string>& secret) {
  // Three cases: an absent secret keeps what is stored, an empty one removes it, and other text is
  // sealed and replaces it. An owner can therefore save other settings without typing the password
  // again.
  if (!secret) return {};
  if (secret->empty()) {
    document.erase(key);
    return {};
  }
  OAK_ASSIGN_OR_RETURN(std::string sealed, encrypt_secret(*secret));
  document[key] = sealed;
  return {};
}

// The connection's credentials are stored only sealed, under keys of their own.
bool is_credential(std::string_view key) {
  // A new credential needs its key here, or apply_plain_fields would store it in plain text; it
  // also needs a line in apply_input and an erase in public_database_settings.
  return key == "mongoUri" || key == "mongoUsername" || key == "mongoPassword";
}

// Every other field the owner gave is stored as given, under its input key.
void apply_plain_fields(json::object& document, const Input& input) {
  for (const RecordField<Input>& field : kDatabaseSettingsInputShape.fields) {
    if (is_credential(field.key)) continue;
    std::visit(
        [&](auto member) {
          const auto& value = input.*member;
          // Every settings field is optional; the visit is also compiled for
          // the member types no field here has.
          if constexpr (requires { value.has_value(); }) {
            // Tests presence, not truth: a given false or 0 is stored, and only an absent field
            // keeps its old value.
            if (value) document[field.key] = *value;
          }
        },
        field.member);
  }
}

// A failed encryption leaves the document partly changed, so callers must pass a copy they can
// discard.
Status apply_input(json::object& document, const Input& input) {
  apply_plain_fields(document, input);
  OAK_TRY(apply_credential(document, "mongoUriEncrypted", input.mongo_uri));
  OAK_TRY(apply_credential(document, "mongoUsernameEncrypted", input.mongo_username));
  OAK_TRY(apply_credential(document, "mongoPasswordEncrypted", input.mongo_password));
  return {};
}

}  // namespace

// The keys of the plain fields are also the names they are stored under, and must match those in
// default_database_settings; renaming one would leave stored values behind under the old name.
const RecordShape<DatabaseSettingsInput, 16> kDatabaseSettingsInputShape = record_shape(
    "DatabaseSettingsInput", field("mode", &Input::mode), field("mongoUri", &Input::mongo_uri),
    field("mongoUsername", &Input::mongo_username), field("mongoPassword", &Input::mongo_password),
    field("databaseName", &Input::database_name), field("collectionPrefix", &Input::collection_prefix),
    field("sslEnabled", &Input::ssl_enabled), field("connectionTimeoutMs", &Input::connection_timeout_ms),
    field("autoConnect", &Input::auto_connect), field("autoSync", &Input::auto_sync),
    field("syncIntervalSeconds", &Input::sync_interval_seconds), field("retryAttempts", &Input::retry_attempts),
    field("syncOnStartup", &Input::sync_on_startup), field("syncOnShutdown", &Input::sync_on_shutdown),
    field("syncAfterSave", &Input::sync_after_save), field("backgroundSync", &Input::background_sync));

std::string random_hex_digits(std::size_t count) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  digits.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char word[4];
    if (!fill_random_bytes(word, sizeof word)) {
      // A device id must not repeat; fall back to the id generator's source,
      // which ends the process when randomness is gone.
      digits += random_hex_bytes_or_abort(1)[0];
      continue;
    }
    // One digit for each draw: a first byte of 0xB7 shifts to 11 and gives 'b'.
    digits += kHex[word[0] >> 4];  // the top four bits of the 32-bit value
  }
  return digits;
}

std::string new_device_id() { return "dev_" + random_hex_digits(16); }

// Has no "_id", which save_database_settings adds. The device id is drawn anew on each call, so it
// stays the same only once a save has stored it.
json::object default_database_settings(std::string_view org_id) {
  const std::string now = now_iso_string();
  return json::object{
      {"orgId", org_id},        {"mode", "local"},        {"databaseName", "starlingoak"},
      {"collectionPrefix", ""}, {"sslEnabled", true},     {"connectionTimeoutMs", 10000},
      {"autoConnect", true},    {"autoSync", true},       {"syncIntervalSeconds", 300},
      {"retryAttempts", 5},     {"syncOnStartup", true},  {"syncOnShutdown", false},
      {"syncAfterSave", true},  {"backgroundSync", true}, {"deviceId", new_device_id()},
      {"updatedAt", now},       {"createdAt", now},
  };
}

json::object load_database_settings(const std::filesystem::path& data_root, std::string_view org_id) {
  auto documents = load_collection(db_dir_path(data_root), kDatabaseSettings);
  if (documents) {
    auto found = first_of_org(*documents, org_id);
    if (found != documents->end()) return std::move(found->get_object());
  }
  return default_database_settings(org_id);
}

json::object public_database_settings(const json::object& document) {
  std::string uri;
  if (const json::value* sealed = document.if_contains("mongoUriEncrypted"); sealed && sealed->is_string()) {
    // A string that fails to decrypt leaves the uri empty, so the view then reports hasMongoUri as
    // false although a sealed value is stored.
    if (auto opened = decrypt_secret(sealed->get_string())) uri = *std::move(opened);
  }
  json::object view = document;
  view.erase("mongoUriEncrypted");
  view.erase("mongoUsernameEncrypted");
  view.erase("mongoPasswordEncrypted");
  view["hasMongoUri"] = !uri.empty();
  if (!uri.empty()) view["mongoUriMasked"] = redact_mongo_uri(uri);
  return view;
}

json::object get_database_settings(const AppState& app, std::string_view org_id) {
  return public_database_settings(load_database_settings(app.data_root, org_id));
}

Result<json::object> save_database_settings(const AppState& app, std::string_view org_id,
                                            const DatabaseSettingsInput& input) {
  json::object saved;
  OAK_TRY(modify_collection(app.db_dir(), kDatabaseSettings, [&](json::array& documents) -> Result<WriteBack> {
    auto found = first_of_org(documents, org_id);
    // Works on a copy, so a failure in apply_input returns before the collection's array is
    // touched.
    json::object document = found != documents.end() ? found->get_object() : default_database_settings(org_id);
    OAK_TRY(apply_input(document, input));
    // The defaults already hold both members; these two checks serve stored documents that lack
    // them.
    if (!document.contains("deviceId")) document["deviceId"] = new_device_id();
    if (!document.contains("createdAt")) document["createdAt"] = now_iso_string();
    document["orgId"] = org_id;
    document["updatedAt"] = now_iso_string();
    if (!document.contains("_id")) document["_id"] = new_random_id();
    // Copied before the moves below empty the document; the public view is built from this copy
    // after the write succeeds.
    saved = document;
    if (found != documents.end()) {
      *found = std::move(document);
    } else {
      documents.emplace_back(std::move(document));
    }
    return WriteBack::yes;
  }));
  return public_database_settings(saved);
}

}  // namespace oak
