#include "store/store_key.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "store/collection_names.hpp"
#include "store/disk_steps.hpp"
#include "store/file_bytes.hpp"
#include "store/store_folder.hpp"
#include "encryption/key_material.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_reader.hpp"
#include "platform/durable_file.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The folders each key material was found to open, for the life of the
// process; `claimed` once the folder's check file is there.
struct Opened {
  std::string folder;
  std::string material;
  bool claimed = false;
};
std::mutex opened_mutex;
std::vector<Opened> opened;

std::optional<bool> known_claimed(const std::string& folder, const std::string& material) {
  std::lock_guard lock(opened_mutex);
  for (const Opened& entry : opened) {
    if (entry.folder == folder && entry.material == material) return entry.claimed;
  }
  return std::nullopt;
}

void remember_opens(const std::string& folder, const std::string& material, bool claimed) {
  std::lock_guard lock(opened_mutex);
  for (Opened& entry : opened) {
    if (entry.folder == folder && entry.material == material) {
      entry.claimed = entry.claimed || claimed;
      return;
    }
  }
  opened.push_back({folder, material, claimed});
}

std::filesystem::path data_root_of(const std::filesystem::path& db_dir) { return db_dir.parent_path().parent_path(); }

// Whether the key in force opens a sealed file of the store, or nothing when
// `text` is not one (a bare array of an older build, a damaged file).
Result<std::optional<bool>> key_opens(std::string_view text, std::string_view file_name) {
  const Result<json::value> parsed = parse_json(trim_unicode_whitespace(text));
  if (!parsed || !is_encrypted_envelope(*parsed)) return std::optional<bool>();
  const json::object& object = parsed->get_object();
  const EncryptedEnvelope envelope{std::string(object.at("iv").get_string()), std::string(object.at("tag").get_string()),
                                   std::string(object.at("data").get_string())};
  OAK_TRY(derive_local_db_key());  // a key that cannot be made is no verdict on the folder
  const Result<std::string> plaintext = decrypt_local_envelope(envelope, collection_label(file_name));
  if (plaintext) return std::optional<bool>(true);
  // The cipher's refusal (another key, or bytes altered) is the verdict;
  // Base64 or UTF-8 damage is none.
  if (plaintext.error().starts_with("decrypt failed")) return std::optional<bool>(false);
  return std::optional<bool>();
}

enum class Verdict {
  opens,                     // the check file opens
  opens_without_check_file,  // an older build's folder whose sealed files open
  fresh,                     // no check file and no sealed file: any key opens it
  refused,
};

// The verdict of an older build's folder, which has no check file: that of
// its smallest sealed collection file.
Result<Verdict> verdict_of_collection_files(const std::filesystem::path& db_dir) {
  std::vector<std::pair<std::uintmax_t, std::filesystem::path>> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(db_dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = path_text(it->path().filename());
    std::error_code size_error;
    const std::uintmax_t size = it->file_size(size_error);
    if (name.ends_with(".json") && !size_error) files.emplace_back(size, it->path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& [size, path] : files) {
    FileBytes bytes;
    Result<ReadOutcome> read = read_whole_file(path, bytes);
    if (!read || *read == ReadOutcome::missing) continue;  // the store's own reads report it
    OAK_ASSIGN_OR_RETURN(std::optional<bool> opens, key_opens(bytes.view(), path_text(path.filename())));
    if (opens) return *opens ? Verdict::opens_without_check_file : Verdict::refused;
  }
  return Verdict::fresh;
}

Result<Verdict> verdict_of(const std::filesystem::path& db_dir) {
  const std::filesystem::path check_file = db_dir / kKeyCheckFileName;
  FileBytes bytes;
  Result<ReadOutcome> read = read_whole_file(check_file, bytes);
  if (!read) return fail("read " + path_text(check_file) + ": " + read.error());
  if (*read == ReadOutcome::missing) return verdict_of_collection_files(db_dir);
  OAK_ASSIGN_OR_RETURN(std::optional<bool> opens, key_opens(bytes.view(), kKeyCheckFileName));
  if (!opens) {
    return fail("the key check file " + path_text(check_file) +
                " is damaged: remove it, and start again with the key the folder was written with");
  }
  return *opens ? Verdict::opens : Verdict::refused;
}

// Writes the check file unless one is there; false when another writer's was.
Result<bool> make_check_file(const std::filesystem::path& db_dir) {
  OAK_ASSIGN_OR_RETURN(std::string text,
                       encode_local_collection(json::array{}, collection_label(kKeyCheckFileName)));
  const std::filesystem::path target = db_dir / kKeyCheckFileName;
  // Named as a collection's temporary, so start-up removes one a killed writer left.
  const std::filesystem::path temporary = temporary_path_for(db_dir, std::string(kKeyCheckFileName) + ".json");
  OAK_ASSIGN_OR_RETURN(FileReplacement replacement, FileReplacement::begin(target, temporary, 0600));
  OAK_TRY(replacement.write(text));
  if (Status flushed = flush_temporary_file(replacement, temporary); !flushed) {
    return fail("write " + path_text(target) + ": " + flushed.error());
  }
  // A link, unlike a rename, never replaces a check file made meanwhile.
  if (const int error = link_file(temporary, target); error != 0) {
    if (error == EEXIST) return false;
    return fail("write " + path_text(target) + ": " + disk_error_text(error));
  }
  // The link decided it: the folder is claimed, whether or not its flush
  // goes through now (the next write's flush of the folder carries it).
  (void)flush_folder(db_dir);
  return true;  // the temporary goes with `replacement`
}

enum class Claim { check_only, claim };

Status check(const std::filesystem::path& db_dir, Claim claim) {
  const std::string folder = path_text(db_dir);
  const std::string material = load_key_material();
  if (std::optional<bool> claimed = known_claimed(folder, material); claimed && (*claimed || claim == Claim::check_only)) {
    return {};
  }
  // A second look reads the check file another process made between the
  // first look and the link.
  for (int look = 0; look < 2; ++look) {
    OAK_ASSIGN_OR_RETURN(Verdict verdict, verdict_of(db_dir));
    switch (verdict) {
      case Verdict::refused: return fail(key_does_not_open_folder_text(data_root_of(db_dir)));
      case Verdict::opens: remember_opens(folder, material, true); return {};
      case Verdict::opens_without_check_file: remember_opens(folder, material, false); break;
      case Verdict::fresh: break;  // another key may claim it first
    }
    if (claim == Claim::check_only) return {};
    OAK_TRY(ensure_store_folder(db_dir));
    OAK_ASSIGN_OR_RETURN(bool made, make_check_file(db_dir));
    if (made) {
      remember_opens(folder, material, true);
      return {};
    }
  }
  return fail("write " + path_text(db_dir / kKeyCheckFileName) + ": it was removed while it was made");
}

}  // namespace

std::string key_does_not_open_folder_text(const std::filesystem::path& data_root) {
  return "The encryption key in force does not open the data folder " + path_text(data_root) +
         ": its files were written with another key. Set LOCAL_DB_ENCRYPTION_KEY (or the fallback key material) "
         "to the key they were written with; until then nothing is read or written.";
}

Status check_store_key(const std::filesystem::path& db_dir) { return check(db_dir, Claim::check_only); }

Status claim_store_key(const std::filesystem::path& db_dir) { return check(db_dir, Claim::claim); }

}  // namespace oak
