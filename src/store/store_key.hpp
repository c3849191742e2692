// Whether the key in force (LOCAL_DB_ENCRYPTION_KEY, else the fallback key
// material) opens the store folder, so that a folder is read with its own key
// or not at all and never holds files under two keys.
//
// The folder's first write leaves a small file beside the collections,
// "store.key-check": an empty collection sealed under the key, in the
// collection files' envelope. A key opens the folder when that file opens; in
// a folder of an older build, which lacks it, when the smallest sealed
// collection file opens (the next write then leaves the check file); a folder
// with no sealed file yet is opened by whatever key first writes it. The
// check file is made once (never replaced), so a verdict of "opens" holds for
// the process and is remembered per folder and key material: after the first
// command a check costs a comparison.
//
// Thread-safe, and safe against a second process: of two that write a new
// folder first under different keys, one makes the check file and the other
// is then refused.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.hpp"

namespace oak {

// The check file's name in the store folder.
inline constexpr const char* kKeyCheckFileName = "store.key-check";

// The one text of a key that does not open the folder; `data_root` is the
// data folder the store folder lies in.
std::string key_does_not_open_folder_text(const std::filesystem::path& data_root);

// What every way in asks before it answers a command. Fails with
// key_does_not_open_folder_text(), with "the key check file <path> is damaged:
// ..." or with the system's text when the check file cannot be read.
Status check_store_key(const std::filesystem::path& db_dir);

// check_store_key() before a write of the folder: a folder no key has claimed
// yet is claimed for the key in force (its check file written and flushed).
// Fails with the same texts, or the system's when the file cannot be written;
// nothing is written then.
Status claim_store_key(const std::filesystem::path& db_dir);

}  // namespace oak
