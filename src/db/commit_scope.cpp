#include "db/commit_scope.hpp"

#include <algorithm>

#include "db/collection_files.hpp"
#include "db/collection_text.hpp"

namespace oak {
namespace {

thread_local std::vector<CommitScope*> open_scopes;
thread_local std::vector<const std::filesystem::path*> open_scope_folders;

}  // namespace

CommitScope::CommitScope(std::filesystem::path db_dir) : db_dir_(std::move(db_dir)) {
  open_scopes.push_back(this);
  open_scope_folders.push_back(&db_dir_);
}

CommitScope::~CommitScope() {
  const auto position = std::find(open_scopes.begin(), open_scopes.end(), this);
  if (position != open_scopes.end()) {
    open_scope_folders.erase(open_scope_folders.begin() + (position - open_scopes.begin()));
    open_scopes.erase(position);
  }
}

CommitScope* CommitScope::current(const std::filesystem::path& db_dir) {
  for (std::size_t i = open_scopes.size(); i-- > 0;) {
    if (*open_scope_folders[i] == db_dir) return open_scopes[i];
  }
  return nullptr;
}

Result<CommitScope::Held*> CommitScope::hold(std::string_view collection) {
  for (Held& held : held_) {
    if (held.collection != collection) continue;
    if (held.changing) return fail("collection " + std::string(collection) + " is already being changed");
    return &held;
  }
  // Waiting is safe only above every lock this thread holds. Below a
  // collection whose change is still running it is a mistake of the caller,
  // as ever; below only finished ones, the lock is taken without blocking.
  const LockRank rank = lock_order_of(collection);
  bool above_all = true;
  for (const Held& held : held_) {
    if (lock_order_of(held.collection) < rank) continue;
    if (held.changing) return fail("collection " + std::string(collection) + " changed out of lock order");
    above_all = false;
  }
  OAK_ASSIGN_OR_RETURN(CollectionLock lock,
                       CollectionLock::acquire(db_dir_, collection,
                                               above_all ? CollectionLock::Wait::in_lock_order
                                                         : CollectionLock::Wait::without_blocking));
  held_.push_back(Held{std::string(collection), std::move(lock), std::nullopt, std::nullopt, false});
  return &held_.back();
}

const json::array* CommitScope::Held::staged_documents() const {
  if (edited) {
    documents.emplace(edited->documents());
    edited.reset();
  }
  return documents ? &*documents : nullptr;
}

void CommitScope::let_go_unless_staged(Held* held) {
  if (held->is_staged()) return;
  held_.remove_if([held](const Held& candidate) { return &candidate == held; });
}

Status CommitScope::modify(std::string_view collection, const CollectionChange& change,
                           const ModifyOptions& options) {
  OAK_ASSIGN_OR_RETURN(Held * held, hold(collection));
  // Constructed, never assigned: a json::array moved into one of another
  // memory resource is copied element by element. A failed change must not
  // touch the staged documents, so a second change works on a copy of them.
  const json::array* staged = held->staged_documents();
  Result<json::array> documents =
      staged ? Result<json::array>(json::array(*staged)) : read_collection_documents(db_dir_, collection);
  if (!documents) {
    let_go_unless_staged(held);
    // A file that cannot be read is never an empty collection to be written over.
    if (options.unreadable == UnreadableFile::changes_nothing) return {};
    return fail(std::move(documents).error());
  }
  held->changing = true;
  Result<WriteBack> write_back = change(*documents);
  held->changing = false;
  if (!write_back || *write_back == WriteBack::no) {
    let_go_unless_staged(held);
    if (!write_back) return fail(std::move(write_back).error());
    return {};
  }
  held->documents.reset();  // then constructed from the change's documents, in their own resource
  held->documents.emplace(std::move(*documents));
  if (options.after_write) options.after_write();
  return {};
}

Status CommitScope::modify_text(std::string_view collection, std::span<const std::string_view> fields,
                                const CollectionTextChange& change, const ModifyOptions& options) {
  OAK_ASSIGN_OR_RETURN(Held * held, hold(collection));
  // Already changed in this hold: the read is made from the staged documents
  // (read_collection_text reads what this thread staged) and the edits go
  // onto them.
  Result<std::shared_ptr<const CollectionText>> read = read_collection_text(db_dir_, collection, fields);
  if (!read) {
    let_go_unless_staged(held);
    if (options.unreadable == UnreadableFile::changes_nothing) return {};
    return fail(std::move(read).error());
  }
  DocumentEdits edits;
  held->changing = true;
  Result<WriteBack> write_back = change(**read, edits);
  held->changing = false;
  if (!write_back || *write_back == WriteBack::no) {
    let_go_unless_staged(held);
    if (!write_back) return fail(std::move(write_back).error());
    return {};
  }
  if (held->is_staged()) {
    held->staged_documents();  // as values, which the read above made already
    edits.apply_to(*held->documents);
  } else {
    held->edited.emplace(EditedCollection{std::move(*read), std::move(edits)});
  }
  if (options.after_write) options.after_write();
  return {};
}

Status CommitScope::replace(std::string_view collection, const json::array& documents) {
  Held* held = nullptr;
  auto found = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.collection == collection; });
  if (found != held_.end()) {
    held = &*found;  // also while its own change runs: that change's answer decides last
  } else {
    OAK_ASSIGN_OR_RETURN(held, hold(collection));
  }
  held->edited.reset();
  held->documents = documents;
  return {};
}

void CommitScope::defer(std::string_view collection, CollectionChange change) {
  deferred_.push_back({std::string(collection), std::move(change), {}, {}});
}

void CommitScope::defer(std::string_view collection, std::span<const std::string_view> fields,
                        CollectionTextChange change) {
  deferred_.push_back({std::string(collection), {}, fields, std::move(change)});
}

const json::array* CommitScope::staged(std::string_view collection) const {
  for (const Held& held : held_) {
    if (held.collection == collection && held.is_staged()) return held.staged_documents();
  }
  return nullptr;
}

Status CommitScope::commit() {
  // What is recorded about the change comes last: the queue ranks above
  // every collection, so it is taken in order whatever the change held.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    const Deferred deferred = deferred_[i];  // a copy: the change may defer more
    // As before: the change stands without its record.
    if (deferred.text_change) {
      (void)modify_text(deferred.collection, deferred.fields, deferred.text_change, {});
    } else {
      (void)modify(deferred.collection, deferred.change, {});
    }
  }
  deferred_.clear();
  std::vector<CollectionContent> contents;
  for (const Held& held : held_) {
    if (held.edited) {
      contents.push_back({held.collection, nullptr, &*held.edited});
    } else if (held.documents) {
      contents.push_back({held.collection, &*held.documents});
    }
  }
  if (contents.empty()) return {};
  if (contents.size() == 1) return write_collection_file(db_dir_, contents[0]);
  return write_collection_files_together(db_dir_, contents);
}

}  // namespace oak
