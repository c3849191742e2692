#include "db/collection_store.hpp"

#include <system_error>

#include "db/collection_lock.hpp"
#include "db/file_bytes.hpp"
#include "db/store_folder.hpp"
#include "db/store_lock.hpp"
#include "encryption/local_envelope.hpp"
#include "platform/durable_file.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The whole write of one collection file; the caller holds the collection.
// The text streams from the documents through the cipher into the temporary
// file, which is flushed, renamed over the collection file (under the store
// lock, so a load in this process sees the old or the new file) and whose
// folder is flushed.
Status write_collection_file(const std::filesystem::path& db_dir, std::string_view collection,
                             const json::array& documents) {
  const std::string file_name = local_collection_file_name(collection);
  OAK_TRY(ensure_store_folder(db_dir));
  remove_temporary_files_of(db_dir, file_name);
  const std::filesystem::path path = db_dir / file_name;
  OAK_ASSIGN_OR_RETURN(FileReplacement replacement,
                       FileReplacement::begin(path, temporary_path_for(db_dir, file_name), 0600));
  OAK_TRY(write_local_collection(documents, collection_label(file_name),
                                 {.append = [&](std::string_view bytes) { return replacement.write(bytes); },
                                  .overwrite = [&](std::size_t offset, std::string_view bytes) {
                                    return replacement.write_at(offset, bytes);
                                  }}));
  OAK_TRY(replacement.flush_to_disk());
  {
    OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
    OAK_TRY(replacement.rename_over_target());
  }
  return sync_folder(db_dir);
}

// The documents of a file that is not in the layout the store writes.
Result<json::array> decode_other_layout(std::string_view bytes, const std::filesystem::path& path,
                                        std::string_view label) {
  if (!is_utf8_text(bytes)) return fail("read " + path_text(path) + ": stream did not contain valid UTF-8");
  return decode_local_collection(bytes, label);
}

}  // namespace

Result<json::array> load_collection(const std::filesystem::path& db_dir, std::string_view collection) {
  const std::string file_name = local_collection_file_name(collection);
  const std::filesystem::path path = db_dir / file_name;
  const std::string label = collection_label(file_name);
  FileBytes file;
  OAK_ASSIGN_OR_RETURN(ReadOutcome outcome, read_collection_file(path, file));
  if (outcome == ReadOutcome::missing) return json::array{};
  // The bytes are ours now; decoding needs no lock.
  CanonicalDecode canonical = decode_canonical_envelope_in_place(file.data(), file.size(), label);
  switch (canonical.outcome) {
    case CanonicalDecode::Outcome::decoded: return *std::move(canonical.documents);
    case CanonicalDecode::Outcome::not_canonical: return decode_other_layout(file.view(), path, label);
    case CanonicalDecode::Outcome::reread: break;
  }
  FileBytes again;
  OAK_ASSIGN_OR_RETURN(outcome, read_collection_file(path, again));
  if (outcome == ReadOutcome::missing) return json::array{};
  return decode_other_layout(again.view(), path, label);
}

Status store_collection(const std::filesystem::path& db_dir, std::string_view collection,
                        const json::array& documents) {
  // Inside modify_collection of the same collection the lock is already ours.
  if (CollectionLock::held_by_this_thread(db_dir, collection)) {
    return write_collection_file(db_dir, collection, documents);
  }
  OAK_ASSIGN_OR_RETURN(auto lock, CollectionLock::acquire(db_dir, collection));
  return write_collection_file(db_dir, collection, documents);
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change) {
  return modify_collection(db_dir, collection, change, {});
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change, const ModifyOptions& options) {
  OAK_ASSIGN_OR_RETURN(auto lock, CollectionLock::acquire(db_dir, collection));
  // A file that cannot be read is never an empty collection to be written over.
  auto documents = load_collection(db_dir, collection);
  if (!documents) {
    if (options.unreadable == UnreadableFile::changes_nothing) return {};
    return fail(std::move(documents).error());
  }
  OAK_ASSIGN_OR_RETURN(WriteBack write_back, change(*documents));
  if (write_back == WriteBack::no) return {};
  OAK_TRY(write_collection_file(db_dir, collection, *documents));
  if (options.after_write) options.after_write();
  return {};
}

}  // namespace oak
