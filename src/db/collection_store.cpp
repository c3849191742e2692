/*
 * Routes each read or change of a collection by one question: does this thread already have a
 * CommitScope open for the folder? If so, the call works on that scope and its result reaches the
 * disk only when the outermost call commits. If not, a change opens a scope of its own and commits
 * it, while a plain load or store goes straight to the files.
 */
#include "db/collection_store.hpp"

#include "db/collection_files.hpp"
#include "db/collection_lock.hpp"
#include "db/commit_record.hpp"
#include "db/commit_scope.hpp"

namespace oak {

Result<json::array> load_collection(const std::filesystem::path& db_dir, std::string_view collection) {
  // Inside a change this thread reads what it has changed so far.
  if (const CommitScope* scope = CommitScope::current(db_dir)) {
    if (const json::array* staged = scope->staged(collection)) return *staged;
  }
  // Must come before the read: a writer that died between its renames leaves some files new and
  // others old.
  OAK_TRY(finish_interrupted_commit(db_dir));
  return read_collection_documents(db_dir, collection);
}

Status store_collection(const std::filesystem::path& db_dir, std::string_view collection,
                        const json::array& documents) {
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->replace(collection, documents);
  // Alone, the documents are written as given, without a staged copy.
  OAK_ASSIGN_OR_RETURN(CollectionLock lock, CollectionLock::acquire(db_dir, collection));
  return write_collection_file(db_dir, collection, documents);
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change) {
  return modify_collection(db_dir, collection, change, {});
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change, const ModifyOptions& options) {
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->modify(collection, change, options);
  // The outermost hold: what the change and its nested changes staged is
  // written when it ends.
  CommitScope scope(db_dir);
  // A failure returns before the commit, and the scope's destructor then drops what was staged, so
  // no file changes.
  OAK_TRY(scope.modify(collection, change, options));
  return scope.commit();
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         std::span<const std::string_view> fields, const CollectionTextChange& change,
                         const ModifyOptions& options) {
  if (CommitScope* scope = CommitScope::current(db_dir)) return scope->modify_text(collection, fields, change, options);
  CommitScope scope(db_dir);
  OAK_TRY(scope.modify_text(collection, fields, change, options));
  return scope.commit();
}

// If the body changes two collections and then fails, neither is written. In a nested call the
// body joins the outer scope, which alone decides whether to commit.
Status change_together(const std::filesystem::path& db_dir, const std::function<Status()>& body) {
  if (CommitScope::current(db_dir) != nullptr) return body();
  CommitScope scope(db_dir);
  OAK_TRY(body());
  return scope.commit();
}

// Inside a scope, success means only that the change is queued; the commit ignores its later
// failure. Outside one, the change runs at once and its failure is returned.
Status modify_collection_at_commit(const std::filesystem::path& db_dir, std::string_view collection,
                                   CollectionChange change) {
  if (CommitScope* scope = CommitScope::current(db_dir)) {
    scope->defer(collection, std::move(change));
    return {};
  }
  return modify_collection(db_dir, collection, change);
}

// The queue keeps the span, not the names, so the array behind `fields` must outlive the commit.
Status modify_collection_at_commit(const std::filesystem::path& db_dir, std::string_view collection,
                                   std::span<const std::string_view> fields, CollectionTextChange change) {
  if (CommitScope* scope = CommitScope::current(db_dir)) {
    scope->defer(collection, fields, std::move(change));
    return {};
  }
  return modify_collection(db_dir, collection, fields, change);
}

}  // namespace oak
