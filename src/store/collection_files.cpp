#include "store/collection_files.hpp"

#include <atomic>
#include <string>
#include <vector>

#include "store/collection_names.hpp"
#include "store/commit_record.hpp"
#include "store/disk_steps.hpp"
#include "store/document_edits.hpp"
#include "store/file_bytes.hpp"
#include "store/landed_files.hpp"
#include "store/store_folder.hpp"
#include "store/store_key.hpp"
#include "store/store_lock.hpp"
#include "encryption/local_envelope.hpp"
#include "encryption/secret_files.hpp"
#include "json/json_writer.hpp"
#include "platform/durable_file.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The documents of a file that is not in the layout the store writes.
Result<json::array> decode_other_layout(std::string_view bytes, const std::filesystem::path& path,
                                        std::string_view label) {
  if (!is_utf8_text(bytes)) return fail("read " + path_text(path) + ": stream did not contain valid UTF-8");
  return decode_local_collection(bytes, label);
}

// The temporary file of one collection, written whole and flushed to disk:
// the text streams from the documents (or from the read and its edits)
// through the cipher into it.
Result<FileReplacement> write_flushed_temporary(const std::filesystem::path& db_dir, const std::string& file_name,
                                                const std::filesystem::path& temporary,
                                                const CollectionContent& content) {
  remove_temporary_files_of(db_dir, file_name);
  OAK_ASSIGN_OR_RETURN(FileReplacement replacement, FileReplacement::begin(db_dir / file_name, temporary, 0600));
  const EnvelopeSink sink{.append = [&](std::string_view bytes) { return replacement.write(bytes); },
                          .overwrite = [&](std::size_t offset, std::string_view bytes) {
                            return replacement.write_at(offset, bytes);
                          }};
  const std::string label = collection_label(file_name);
  if (content.edited != nullptr) {
    OAK_TRY(write_local_collection_text(
        [&](std::size_t piece_size, std::string& piece, const JsonPieceSink& full_piece) {
          return content.edited->write_text(piece_size, piece, full_piece);
        },
        label, sink));
  } else {
    OAK_TRY(write_local_collection(*content.documents, label, sink));
  }
  OAK_TRY(flush_temporary_file(replacement, temporary));
  return replacement;
}

std::atomic<CollectionReadHook> read_hook{nullptr};

std::string empty_file_text(const std::filesystem::path& path) {
  return "read " + path_text(path) + ": the file is empty";
}

// `found`: whether this read found the file before (then a missing file was
// lost during the read and fails).
Result<json::array> read_documents_of_file(const std::filesystem::path& db_dir, std::string_view collection,
                                           bool found) {
  const std::string file_name = local_collection_file_name(collection);
  const std::filesystem::path path = db_dir / file_name;
  const std::string label = collection_label(file_name);
  FileBytes file;
  OAK_ASSIGN_OR_RETURN(ReadOutcome outcome,
                       found ? read_found_collection_file(path, file) : read_collection_file(path, file));
  if (outcome == ReadOutcome::missing) return json::array{};
  // The store never leaves a file of no bytes (an empty collection is sealed
  // too, and a missing file is the empty one): such a file was cut short.
  if (file.size() == 0) return fail(empty_file_text(path));
  // The bytes are ours now; decoding needs no lock.
  CanonicalDecode canonical = decode_canonical_envelope_in_place(file.data(), file.size(), label);
  switch (canonical.outcome) {
    case CanonicalDecode::Outcome::decoded: return *std::move(canonical.documents);
    case CanonicalDecode::Outcome::not_canonical: return decode_other_layout(file.view(), path, label);
    case CanonicalDecode::Outcome::reread: break;
  }
  FileBytes again;
  OAK_TRY(read_found_collection_file(path, again));
  if (again.size() == 0) return fail(empty_file_text(path));
  return decode_other_layout(again.view(), path, label);
}

}  // namespace

Result<json::array> read_collection_documents(const std::filesystem::path& db_dir, std::string_view collection,
                                              FileFound found) {
  Result<json::array> documents = read_documents_of_file(db_dir, collection, found == FileFound::before);
  if (documents) run_collection_read_hook(collection, [&] { return to_compact_json(*documents); });
  return documents;
}

void set_collection_read_hook_for_test(CollectionReadHook hook) { read_hook = hook; }

void run_collection_read_hook(std::string_view collection, const std::function<std::string()>& documents_text) {
  if (CollectionReadHook hook = read_hook.load()) hook(collection, documents_text());
}

// The rename happens under the store lock, so a load in this process sees the
// old or the new file.
Status write_collection_file(const std::filesystem::path& db_dir, std::string_view collection,
                             const json::array& documents) {
  return write_collection_file(db_dir, CollectionContent{collection, &documents});
}

Status write_collection_file(const std::filesystem::path& db_dir, const CollectionContent& content) {
  const std::string file_name = local_collection_file_name(content.collection);
  OAK_TRY(ensure_store_folder(db_dir));
  // Never a file under a key that does not open the others.
  OAK_TRY(claim_store_key(db_dir));
  const std::filesystem::path temporary = temporary_path_for(db_dir, file_name);
  OAK_ASSIGN_OR_RETURN(FileReplacement replacement, write_flushed_temporary(db_dir, file_name, temporary, content));
  {
    // Under the commit lock, as every rename: a read of one moment sees none.
    // A change a record left (answered done) lands first, so it never lands
    // over this one.
    OAK_ASSIGN_OR_RETURN(CommitLock commit_lock, CommitLock::acquire(db_dir));
    OAK_TRY(finish_interrupted_commit(db_dir, commit_lock));
    OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
    OAK_TRY(commit_lock.mark_commit());
    const std::optional<FileStamp> landing = stamp_before_landing(file_name, temporary);
    OAK_TRY(rename_temporary_file(replacement, temporary));
    note_landed_file(db_dir, file_name, landing);
  }
  // The rename decided the change: every reader sees the new file from now
  // on, so a folder flush the disk refuses does not make it a failure (the
  // next flush of the folder, which every write makes, carries the rename).
  (void)flush_folder(db_dir);
  return {};
}

Status write_secret_file_alone(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path folder = file.parent_path();
  OAK_TRY(ensure_secrets_folder(folder));
  const std::filesystem::path temporary = secret_temporary_path(file);
  OAK_ASSIGN_OR_RETURN(FileReplacement replacement, FileReplacement::begin(file, temporary, 0600));
  OAK_TRY(replacement.write(text));
  OAK_TRY(flush_temporary_file(replacement, temporary));
  OAK_TRY(rename_temporary_file(replacement, temporary));
  // The rename decided the change, as for a collection file.
  (void)flush_folder(folder);
  return {};
}

namespace {

// The renames a durable commit record names, in order; false at the first
// the disk refuses (the record then finishes the rest).
bool rename_all(const std::filesystem::path& db_dir, const std::filesystem::path& secrets_dir,
                const std::vector<PendingRename>& renames) {
  run_commit_rename_hook(0);
  for (std::size_t i = 0; i < renames.size(); ++i) {
    const std::filesystem::path& folder = renames[i].in_secrets ? secrets_dir : db_dir;
    const std::filesystem::path temporary = folder / renames[i].temporary_name;
    const std::optional<FileStamp> landing =
        renames[i].in_secrets ? std::nullopt : stamp_before_landing(renames[i].target_name, temporary);
    if (rename_file(temporary, folder / renames[i].target_name) != 0) return false;
    note_landed_file(db_dir, renames[i].target_name, landing);
    run_commit_rename_hook(i + 1);
  }
  return true;
}

}  // namespace

Status write_collection_files_together(const std::filesystem::path& db_dir,
                                       std::span<const CollectionContent> contents,
                                       std::span<const SecretContent> secrets) {
  OAK_TRY(ensure_store_folder(db_dir));
  OAK_TRY(claim_store_key(db_dir));
  const std::filesystem::path secrets_dir = secrets_folder_of(db_dir);
  std::vector<FileReplacement> replacements;
  std::vector<PendingRename> renames;
  replacements.reserve(contents.size() + secrets.size());
  for (const CollectionContent& content : contents) {
    std::string file_name = local_collection_file_name(content.collection);
    const std::filesystem::path temporary = temporary_path_for(db_dir, file_name);
    OAK_ASSIGN_OR_RETURN(FileReplacement replacement,
                         write_flushed_temporary(db_dir, file_name, temporary, content));
    replacements.push_back(std::move(replacement));
    renames.push_back({temporary.filename().string(), std::move(file_name)});
  }
  if (!secrets.empty()) OAK_TRY(ensure_secrets_folder(secrets_dir));
  for (const SecretContent& secret : secrets) {
    const std::filesystem::path target = secrets_dir / secret.file_name;
    const std::filesystem::path temporary = secret_temporary_path(target);
    OAK_ASSIGN_OR_RETURN(FileReplacement replacement, FileReplacement::begin(target, temporary, 0600));
    OAK_TRY(replacement.write(secret.text));
    OAK_TRY(flush_temporary_file(replacement, temporary));
    replacements.push_back(std::move(replacement));
    renames.push_back({temporary.filename().string(), std::string(secret.file_name), true});
  }
  OAK_ASSIGN_OR_RETURN(CommitLock commit_lock, CommitLock::acquire(db_dir));
  // A record found here is a change already answered: finished before this
  // one writes its own record over it. And a killed writer's copies of secret
  // files go only once that change (which may name some) is finished.
  OAK_TRY(finish_interrupted_commit(db_dir, commit_lock));
  if (!secrets.empty()) remove_dead_writers_temporary_files(secrets_dir);
  bool whole = false;
  {
    // Taken before the record: once the record is there the change is decided.
    OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
    OAK_TRY(commit_lock.mark_commit());
    OAK_TRY(write_commit_record(db_dir, renames));
    for (FileReplacement& replacement : replacements) replacement.keep_temporary();
    whole = rename_all(db_dir, secrets_dir, renames) && (secrets.empty() || flush_folder(secrets_dir)) &&
            flush_folder(db_dir);
  }
  // From the durable record on the change is committed, and so answered: a
  // rename or a folder flush the disk refused leaves the record, which
  // finishes the change now if the disk lets it, or else before the next
  // load or lock of the store (each finishes a record first).
  if (whole) {
    remove_commit_record(db_dir);
  } else {
    (void)finish_interrupted_commit(db_dir, commit_lock);
  }
  return {};
}

}  // namespace oak
