/*
 * Seals a backup's accounts under a passphrase and opens them again. Sealing writes the salt, the
 * nonce and the scrypt cost beside the encrypted JSON, and opening derives the same key from those
 * stored values. Opening checks the form first, then the passphrase, then what was decrypted, and
 * each stage has its own error text.
 */
#include "backup/sealed_accounts.hpp"

#include <string>

#include "encryption/aes_gcm.hpp"
#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"
#include "encryption/random_bytes.hpp"
#include "json/json_members.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The exponent of scrypt's N: 2^15 is 32768, which with r = 8 takes about 32 MiB for a derivation.
// Opening uses the `ln` stored in the backup, so another value here leaves older backups readable
// as long as theirs stays within the accepted range.
constexpr int kLogN = 15;
constexpr std::size_t kSaltBytes = 16;
// Binds the sealed bytes to their use: they open as a backup's accounts only.
constexpr std::string_view kAssociatedData = "starlingoak-backup-accounts-v1";
constexpr std::string_view kUnreadable = "The backup's accounts cannot be read";

Result<std::string> random_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  OAK_TRY(fill_random_bytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()));
  return bytes;
}

// The Base64 member `key`, decoded; none when it is missing or not Base64.
std::optional<std::string> decoded_member(const json::object& sealed, std::string_view key) {
  auto text = text_member(sealed, key);
  if (!text) return std::nullopt;
  auto bytes = base64_decode(*text);
  if (!bytes) return std::nullopt;
  return *std::move(bytes);
}

}  // namespace

Status check_backup_passphrase(std::string_view passphrase) {
  // Counts code points, not bytes: four two-byte letters fill eight bytes but are only four
  // characters, and are refused.
  if (code_point_count(passphrase) < kMinBackupPassphraseLength) {
    return fail("The backup passphrase must be at least " + std::to_string(kMinBackupPassphraseLength) +
                " characters");
  }
  return {};
}

Result<json::object> seal_accounts(const json::array& accounts, std::string_view passphrase) {
  OAK_TRY(check_backup_passphrase(passphrase));
  // Salt and nonce are drawn anew for each sealing, because GCM loses its protection when one key
  // and nonce encrypt two different texts.
  OAK_ASSIGN_OR_RETURN(std::string salt, random_bytes(kSaltBytes));
  OAK_ASSIGN_OR_RETURN(std::string nonce, random_bytes(kGcmNonceSize));
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_passphrase_key(passphrase, salt, kLogN));
  std::string sealed;
  OAK_TRY(aes_gcm_seal(key, nonce, kAssociatedData, to_compact_json(json::value(accounts)), sealed));
  // The cipher's output ends with the tag, which is stored apart: with a 16-byte tag, 116 sealed
  // bytes become 100 bytes of `data` and 16 of `tag`.
  const std::string_view bytes(sealed);
  return json::object{{"count", accounts.size()},
                      {"kdf", "scrypt"},
                      {"ln", kLogN},
                      {"r", 8},
                      {"p", 1},
                      {"salt", base64_encode(salt)},
                      {"iv", base64_encode(nonce)},
                      {"tag", base64_encode(bytes.substr(bytes.size() - kGcmTagSize))},
                      {"data", base64_encode(bytes.substr(0, bytes.size() - kGcmTagSize))}};
}

Result<json::array> open_accounts(const json::value& sealed, std::string_view passphrase) {
  const json::object* form = sealed.if_object();
  // A missing member compares unequal to the expected value, so it is refused just like a wrong
  // one.
  if (form == nullptr || text_member(*form, "kdf") != "scrypt" || integer_member(*form, "r") != 8 ||
      integer_member(*form, "p") != 1) {
    return fail(std::string(kUnreadable));
  }
  const std::optional<std::int64_t> log_n = integer_member(*form, "ln");
  auto salt = decoded_member(*form, "salt"), nonce = decoded_member(*form, "iv"), tag = decoded_member(*form, "tag"),
       data = decoded_member(*form, "data");
  // The range is checked before the key is derived, since each step of `ln` doubles the time and
  // memory that scrypt takes.
  if (!log_n || *log_n < kMinPassphraseLogN || *log_n > kMaxPassphraseLogN || !salt || !nonce || !tag || !data) {
    return fail(std::string(kUnreadable));
  }
  // Only emptiness is checked, not the minimum length: a short passphrase simply fails to open the
  // accounts.
  if (passphrase.empty()) return fail("This backup's accounts are sealed: enter the passphrase it was made with");
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_passphrase_key(passphrase, *salt, static_cast<int>(*log_n)));
  auto opened = aes_gcm_open(key, *nonce, kAssociatedData, *data, *tag);
  // The tag check fails alike for a wrong key and for altered bytes, so one text has to cover
  // both.
  if (!opened) return fail("The passphrase does not open this backup's accounts");
  auto accounts = parse_json(*opened);
  if (!accounts || !accounts->is_array()) return fail(std::string(kUnreadable));
  return json::array(accounts->get_array(), json::storage_ptr());
}

}  // namespace oak
