// Reading and writing collection files, below the locks. Internal to the
// store: the caller holds every collection it writes (collection_lock.hpp).
//
// One collection is replaced as it always was: its temporary file written and
// flushed, renamed over the collection file, the folder flushed. Several
// collections are replaced together through a commit record
// (commit_record.hpp): after a kill at any instant every one of them is either
// replaced or none is. A file of the secrets folder beside the store is
// replaced alone as a collection is, or in a commit of several.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// The documents in the file of `collection` as it is on disk now; a missing
// file is empty. Fails with the store's text, for a file of no bytes too
// ("read <path>: the file is empty"). A read that found the file `before`
// (and reads it again the full way) fails when it is missing now
// ("read <path>: No such file or directory").
enum class FileFound { not_yet, before };
Result<json::array> read_collection_documents(const std::filesystem::path& db_dir, std::string_view collection,
                                              FileFound found = FileFound::not_yet);

// For the tests of reads of one moment: called after each read of a
// collection's file, in the reading thread, with the text of the documents
// read (made only when a hook is set).
using CollectionReadHook = void (*)(std::string_view collection, std::string_view documents_text);
void set_collection_read_hook_for_test(CollectionReadHook hook);
void run_collection_read_hook(std::string_view collection, const std::function<std::string()>& documents_text);

// Replaces one collection file. Fails with the store's text; the old file
// stays. The rename decides: once it is done the write succeeds, even when
// the folder's flush after it fails.
Status write_collection_file(const std::filesystem::path& db_dir, std::string_view collection,
                             const json::array& documents);

struct EditedCollection;

// A collection's new content: its documents as values, or (when `edited` is
// set) a read and the edits made on it.
struct CollectionContent {
  std::string_view collection;
  const json::array* documents;
  const EditedCollection* edited = nullptr;
};

// The same for either form of content.
Status write_collection_file(const std::filesystem::path& db_dir, const CollectionContent& content);

// A file of the secrets folder beside the store (secrets_folder_of) and its
// new text, replaced in the same commit as collections.
struct SecretContent {
  std::string_view file_name;
  std::string_view text;
};

// Replaces the one secrets-folder file `file` with `text` (mode 0600, its
// folder made at 0700), through the disk steps as a collection file: fails
// with the system's text while the old file stays; once the rename is done it
// succeeds, even when the folder's flush after it fails. The caller has
// removed the temporaries of killed writers (tidy_after_killed_writers).
Status write_secret_file_alone(const std::filesystem::path& file, std::string_view text);

// Replaces every file of `contents` and `secrets` (two or more in all)
// together. Fails with the store's text; then no file was replaced. Succeeds
// once the commit record is on disk: a rename or a folder flush refused after
// it leaves the record, and the change is finished from it (at once when the
// disk allows, else by the next load or taker of a lock).
Status write_collection_files_together(const std::filesystem::path& db_dir,
                                       std::span<const CollectionContent> contents,
                                       std::span<const SecretContent> secrets = {});

}  // namespace oak
