#include "store/commit_scope.hpp"

#include <algorithm>

#include "store/collection_files.hpp"
#include "store/collection_text.hpp"
#include "encryption/secret_files.hpp"

namespace oak {
namespace {

thread_local std::vector<CommitScope*> open_scopes;
thread_local std::vector<const std::filesystem::path*> open_scope_folders;
thread_local std::uint64_t scopes_made = 0;

// A spoilt run never writes; its runner runs the change again. Seen by a
// caller only when it ran out of runs.
Failure held_by_another(std::string_view name) {
  return fail("collection " + std::string(name) + " stayed held by another change");
}

// More runs than there are collections cannot be needed: each spoilt run
// adds one that the next holds first.
constexpr int kMostRuns = 200;

}  // namespace

CommitScope::CommitScope(std::filesystem::path db_dir, Options options)
    : db_dir_(std::move(db_dir)), reads_of_one_moment_(options.reads_of_one_moment) {
  ++scopes_made;
  open_scopes.push_back(this);
  open_scope_folders.push_back(&db_dir_);
  for (const HoldName& name : options.hold_first) {
    Result<Held*> held = hold(name);
    if (!held) break;  // the run that follows meets the same failure
    (*held)->pinned = true;
  }
}

CommitScope::~CommitScope() {
  const auto position = std::find(open_scopes.begin(), open_scopes.end(), this);
  if (position != open_scopes.end()) {
    open_scope_folders.erase(open_scope_folders.begin() + (position - open_scopes.begin()));
    open_scopes.erase(position);
  }
  // Locks go newest first, the read hold before them.
  moment_.reset();
  while (!held_.empty()) held_.pop_back();
}

std::uint64_t CommitScope::made_by_this_thread() { return scopes_made; }

CommitScope* CommitScope::current(const std::filesystem::path& db_dir) {
  for (std::size_t i = open_scopes.size(); i-- > 0;) {
    if (*open_scope_folders[i] == db_dir) return open_scopes[i];
  }
  return nullptr;
}

CommitScope* CommitScope::current_for_secrets(const std::filesystem::path& secrets_dir) {
  const std::filesystem::path wanted = secrets_dir.lexically_normal();
  for (std::size_t i = open_scopes.size(); i-- > 0;) {
    if (secrets_folder_of(*open_scope_folders[i]).lexically_normal() == wanted) return open_scopes[i];
  }
  return nullptr;
}

Status CommitScope::before_read() {
  // Also while collections are held (held first, or changes that wrote
  // nothing): the commit step is never waited for with a collection's lock
  // held by a writer, which renames only once it holds every lock it needs.
  if (!reads_of_one_moment_ || moment_ || stagings_ > 0) return {};
  OAK_ASSIGN_OR_RETURN(CommitReadHold hold, CommitReadHold::acquire(db_dir_));
  moment_.emplace(std::move(hold));
  return {};
}

CommitScope::Held* CommitScope::find_held(const HoldName& name) {
  for (Held& held : held_) {
    if (held.name == name) return &held;
  }
  return nullptr;
}

Result<CommitScope::Held*> CommitScope::hold(const HoldName& name) {
  if (Held* held = find_held(name)) {
    if (held->changing) return fail("collection " + name.name + " is already being changed");
    return held;
  }
  if (conflicted()) return held_by_another(name.name);
  // What a command changes ends its read of one moment; a change that has
  // written nothing yet (a seeding step finding its records there) keeps it.
  if (stagings_ > 0) {
    moment_.reset();
    reads_of_one_moment_ = false;
  }
  // Waiting is safe only above every lock this thread holds. Below a
  // collection whose change is still running it is a mistake of the caller,
  // as ever; below only finished ones, the lock is taken without blocking.
  // Nor is a lock waited for while the commit step is held shared: that could
  // wait on a writer that waits on this reader. A lock another change holds
  // then spoils the run, and the next holds it first, before its first load.
  const LockRank rank = lock_order_of(name.name);
  bool above_all = !moment_;
  for (const Held& held : held_) {
    if (lock_order_of(held.name.name) < rank) continue;
    if (held.changing) return fail("collection " + name.name + " changed out of lock order");
    above_all = false;
  }
  const std::filesystem::path lock_folder = name.in_secrets ? secrets_folder_of(db_dir_) : db_dir_;
  std::optional<CollectionLock> lock;
  if (above_all) {
    OAK_ASSIGN_OR_RETURN(CollectionLock taken, CollectionLock::acquire(lock_folder, name.name));
    lock.emplace(std::move(taken));
  } else {
    OAK_ASSIGN_OR_RETURN(std::optional<CollectionLock> tried, CollectionLock::try_acquire(lock_folder, name.name));
    if (!tried) {
      wanted_.push_back(name);
      return held_by_another(name.name);
    }
    lock.emplace(std::move(*tried));
  }
  held_.push_back(Held{name, std::move(*lock), std::nullopt, std::nullopt, false, false});
  if (!nesting_.empty()) undo_.push_back(Undo{.nesting = nesting_.size(), .held = &held_.back(), .newly_held = true});
  return &held_.back();
}

std::vector<HoldName> CommitScope::hold_first_next_run() const {
  std::vector<HoldName> names = wanted_;
  for (const Held& held : held_) names.push_back(held.name);
  std::sort(names.begin(), names.end(), [](const HoldName& a, const HoldName& b) {
    const LockRank rank_a = lock_order_of(a.name), rank_b = lock_order_of(b.name);
    if (rank_a != rank_b) return rank_a < rank_b;
    return a.in_secrets < b.in_secrets;
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

const json::array* CommitScope::Held::staged_documents() const {
  if (edited) {
    documents.emplace(edited->documents());
    edited.reset();
  }
  return documents ? &*documents : nullptr;
}

void CommitScope::let_go(Held* held) {
  std::erase_if(undo_, [held](const Undo& undo) { return undo.held == held; });
  held_.remove_if([held](const Held& candidate) { return &candidate == held; });
}

void CommitScope::let_go_unless_staged(Held* held) {
  if (held->is_staged() || held->pinned) return;
  let_go(held);
}

void CommitScope::keep_held_if_guarding(Held* held, const Status& changed, std::size_t stagings_before) {
  // Nested changes decided on what it held: it stays held until they commit,
  // so no other change alters it in between.
  if (changed && stagings_ != stagings_before) {
    held->pinned = true;
    return;
  }
  let_go_unless_staged(held);
}

void CommitScope::keep_for_undo(Held* held) {
  if (nesting_.empty()) return;
  for (std::size_t i = nesting_.back().undo_size; i < undo_.size(); ++i) {
    if (undo_[i].held == held) return;  // this nested change keeps it already
  }
  Undo undo{.nesting = nesting_.size(), .held = held};
  undo.documents = std::move(held->documents);
  undo.edited = std::move(held->edited);
  held->documents.reset();
  held->edited.reset();
  undo_.push_back(std::move(undo));
}

void CommitScope::undo_to(std::size_t mark) {
  while (undo_.size() > mark) {
    Undo undo = std::move(undo_.back());
    undo_.pop_back();
    if (undo.held == nullptr) {
      if (undo.secret_text) {
        secrets_[undo.secret] = std::move(*undo.secret_text);
      } else {
        secrets_.erase(undo.secret);
      }
    } else if (undo.newly_held) {
      let_go(undo.held);
    } else {
      undo.held->documents = std::move(undo.documents);
      undo.held->edited = std::move(undo.edited);
    }
  }
}

Status CommitScope::nested(const std::function<Status()>& body) {
  nesting_.push_back({undo_.size(), deferred_.size(), after_commit_.size()});
  Status status = body();
  const Nesting nesting = nesting_.back();
  nesting_.pop_back();
  if (!status) {
    undo_to(nesting.undo_size);
    deferred_.resize(nesting.deferred_size);
    after_commit_.resize(nesting.after_commit_size);
  } else if (nesting_.empty()) {
    undo_.clear();  // nothing outside a nested change is ever undone
  }
  return status;
}

Result<bool> CommitScope::run_change(Held* held, const std::function<Result<WriteBack>()>& change) {
  Result<WriteBack> write_back = WriteBack::no;
  const std::size_t stagings = stagings_;
  // What the change's own nested changes staged is undone when it fails.
  Status changed = nested([&]() -> Status {
    held->changing = true;
    write_back = change();
    held->changing = false;
    if (!write_back) return fail(write_back.error());
    return {};
  });
  if (changed && *write_back == WriteBack::yes) return true;
  keep_held_if_guarding(held, changed, stagings);
  if (!changed) return fail(std::move(changed).error());
  return false;
}

Status CommitScope::modify(std::string_view collection, const CollectionChange& change,
                           const ModifyOptions& options) {
  OAK_ASSIGN_OR_RETURN(Held * held, hold(HoldName{std::string(collection)}));
  // Constructed, never assigned: a json::array moved into one of another
  // memory resource is copied element by element. A failed change must not
  // touch the staged documents, so a second change works on a copy of them.
  const json::array* staged = held->staged_documents();
  if (staged == nullptr) {
    // The change's read is one of the command's reads of one moment.
    if (Status moment = before_read(); !moment) {
      let_go_unless_staged(held);
      return moment;
    }
  }
  Result<json::array> documents =
      staged ? Result<json::array>(json::array(*staged)) : read_collection_documents(db_dir_, collection);
  if (!documents) {
    let_go_unless_staged(held);
    // A file that cannot be read is never an empty collection to be written over.
    if (options.unreadable == UnreadableFile::changes_nothing) return {};
    return fail(std::move(documents).error());
  }
  // What the change starts from, for the versions of what it alters.
  std::optional<RecordPrints> before;
  if (raises_versions(collection)) before.emplace(*documents);
  OAK_ASSIGN_OR_RETURN(const bool writes, run_change(held, [&] { return change(*documents); }));
  if (!writes) return {};
  if (before) before->raise_changed(*documents, raised_[std::string(collection)]);
  ++stagings_;
  keep_for_undo(held);
  held->documents.reset();  // then constructed from the change's documents, in their own resource
  held->documents.emplace(std::move(*documents));
  if (options.after_write) options.after_write();
  return {};
}

Status CommitScope::modify_text(std::string_view collection, std::span<const std::string_view> fields,
                                const CollectionTextChange& change, const ModifyOptions& options) {
  OAK_ASSIGN_OR_RETURN(Held * held, hold(HoldName{std::string(collection)}));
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
  OAK_ASSIGN_OR_RETURN(const bool writes, run_change(held, [&] { return change(**read, edits); }));
  if (!writes) return {};
  if (raises_versions(collection)) raise_changed_versions(**read, edits, raised_[std::string(collection)]);
  ++stagings_;
  if (held->is_staged() && nesting_.empty()) {
    held->staged_documents();  // as values, which the read above made already
    edits.apply_to(*held->documents);
  } else if (held->is_staged()) {
    // Inside a nested change the documents before it are kept for its undo.
    json::array documents(*held->staged_documents());
    edits.apply_to(documents);
    keep_for_undo(held);
    held->documents.reset();
    held->documents.emplace(std::move(documents));
  } else {
    keep_for_undo(held);
    held->edited.emplace(EditedCollection{std::move(*read), std::move(edits)});
  }
  if (options.after_write) options.after_write();
  return {};
}

Status CommitScope::replace(std::string_view collection, const json::array& documents) {
  const HoldName name{std::string(collection)};
  Held* held = find_held(name);  // also while its own change runs: that change's answer decides last
  if (held == nullptr) {
    OAK_ASSIGN_OR_RETURN(held, hold(name));
  }
  // A replacement of the whole collection alters the records it changes.
  std::optional<RecordPrints> before;
  if (raises_versions(collection)) {
    if (const json::array* staged = held->staged_documents()) {
      before.emplace(*staged);
    } else if (auto read = read_collection_documents(db_dir_, collection)) {
      before.emplace(*read);
    }
  }
  ++stagings_;
  keep_for_undo(held);
  held->edited.reset();
  held->documents = documents;
  if (before) before->raise_changed(*held->documents, raised_[std::string(collection)]);
  return {};
}

void CommitScope::defer(std::string_view collection, CollectionChange change) {
  deferred_.push_back({std::string(collection), std::move(change), {}, {}});
}

void CommitScope::defer(std::string_view collection, std::span<const std::string_view> fields,
                        CollectionTextChange change) {
  deferred_.push_back({std::string(collection), {}, fields, std::move(change)});
}

const RaisedVersions* CommitScope::raised_versions(std::string_view collection) const {
  auto found = raised_.find(collection);
  return found == raised_.end() ? nullptr : &found->second;
}

std::optional<std::string> CommitScope::staged_text(std::string_view collection) const {
  for (const Held& held : held_) {
    if (held.name.in_secrets || held.name.name != collection || !held.edited) continue;
    // One piece: the sink keeps what the writer hands it in the text.
    constexpr std::size_t kFirstReserve = 64 * 1024;
    std::string text;
    const Status written = held.edited->write_text(kFirstReserve, text, [](std::string&) -> Status { return {}; });
    if (!written) return std::nullopt;  // read as values, which fail the same way when written
    return text;
  }
  return std::nullopt;
}

const json::array* CommitScope::staged(std::string_view collection) const {
  for (const Held& held : held_) {
    if (!held.name.in_secrets && held.name.name == collection && held.is_staged()) return held.staged_documents();
  }
  return nullptr;
}

Status CommitScope::hold_secret(std::string_view lock_name) {
  OAK_ASSIGN_OR_RETURN(Held * held, hold(HoldName{std::string(lock_name), true}));
  held->pinned = true;  // a lock of the secrets folder is kept until the commit
  return {};
}

void CommitScope::stage_secret(std::string_view file_name, std::string text) {
  ++stagings_;
  auto found = secrets_.find(file_name);
  if (!nesting_.empty()) {
    bool kept = false;
    for (std::size_t i = nesting_.back().undo_size; i < undo_.size() && !kept; ++i) {
      kept = undo_[i].held == nullptr && undo_[i].secret == file_name;
    }
    if (!kept) {
      Undo undo{.nesting = nesting_.size(), .secret = std::string(file_name)};
      if (found != secrets_.end()) undo.secret_text = found->second;
      undo_.push_back(std::move(undo));
    }
  }
  if (found != secrets_.end()) {
    found->second = std::move(text);
  } else {
    secrets_.emplace(std::string(file_name), std::move(text));
  }
}

const std::string* CommitScope::staged_secret(std::string_view file_name) const {
  auto found = secrets_.find(file_name);
  return found == secrets_.end() ? nullptr : &found->second;
}

void CommitScope::after_commit(std::function<void()> effect) { after_commit_.push_back(std::move(effect)); }

Status CommitScope::commit() {
  if (conflicted()) return held_by_another(wanted_.front().name);
  // The read of one moment ends here: the writes below take the commit lock.
  moment_.reset();
  reads_of_one_moment_ = false;
  const Status written = write_staged();
  if (written) {
    for (const std::function<void()>& effect : after_commit_) effect();
  }
  after_commit_.clear();
  return written;
}

Status CommitScope::write_staged() {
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
      contents.push_back({held.name.name, nullptr, &*held.edited});
    } else if (held.documents) {
      contents.push_back({held.name.name, &*held.documents});
    }
  }
  std::vector<SecretContent> secrets;
  for (const auto& [file_name, text] : secrets_) secrets.push_back({file_name, text});
  if (contents.size() + secrets.size() > 1) return write_collection_files_together(db_dir_, contents, secrets);
  if (contents.size() == 1) return write_collection_file(db_dir_, contents[0]);
  if (secrets.size() == 1) {
    OAK_TRY(tidy_after_killed_writers(db_dir_));
    return write_secret_file_alone(secrets_folder_of(db_dir_) / secrets[0].file_name, secrets[0].text);
  }
  return {};
}

Status run_until_unspoilt(const std::filesystem::path& db_dir, bool reads_of_one_moment,
                          const std::function<Status(CommitScope& scope)>& run) {
  std::vector<HoldName> hold_first;
  for (int runs = 1;; ++runs) {
    CommitScope scope(db_dir, {hold_first, reads_of_one_moment});
    Status status = run(scope);
    if (!scope.conflicted() || runs == kMostRuns) return status;
    hold_first = scope.hold_first_next_run();
  }
}

}  // namespace oak
