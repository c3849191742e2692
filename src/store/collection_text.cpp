#include "store/collection_text.hpp"

#include <algorithm>
#include <vector>

#include "store/collection_files.hpp"
#include "store/collection_store.hpp"
#include "store/commit_record.hpp"
#include "store/commit_scope.hpp"
#include "store/file_bytes.hpp"
#include "store/kept_figures.hpp"
#include "store/kept_reads.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "json/token_spacing.hpp"

namespace oak {
namespace {

constexpr std::string_view kOrganisationFields[] = {"orgId", "companyId"};

std::vector<std::string_view> indexed_fields(std::span<const std::string_view> fields) {
  std::vector<std::string_view> all(std::begin(kOrganisationFields), std::end(kOrganisationFields));
  for (std::string_view field : fields) {
    if (std::find(all.begin(), all.end(), field) == all.end()) all.push_back(field);
  }
  return all;
}

constexpr std::string_view kJsonWhiteSpace = " \t\n\r";

// The bare array `bytes` hold, as the index reads it: white space around it
// left out and that between its tokens dropped (in place), so its documents'
// texts are compact as the store writes them; none when the bytes hold no
// array or white space stays between two tokens (not JSON).
std::optional<std::string_view> bare_array_text(FileBytes& bytes) {
  const std::string_view held = bytes.view();
  const std::size_t first = held.find_first_not_of(kJsonWhiteSpace);
  if (first == std::string_view::npos || held[first] != '[') return std::nullopt;
  std::string_view text = held.substr(first, held.find_last_not_of(kJsonWhiteSpace) + 1 - first);
  if (has_spacing_between_tokens(text)) {
    text = text.substr(0, drop_spacing_between_tokens(bytes.data() + first, text.size()));
    if (has_spacing_between_tokens(text)) return std::nullopt;
  }
  return text;
}

}  // namespace

struct CollectionText::TextOwner {
  std::unique_ptr<FileBytes> bytes;
  std::string owned;
};

// Builds reads; a friend of CollectionText.
class CollectionTextReader {
 public:
  explicit CollectionTextReader(std::span<const std::string_view> fields) : fields_(indexed_fields(fields)) {}

  Result<std::shared_ptr<const CollectionText>> read(const std::filesystem::path& db_dir,
                                                     std::string_view collection) {
    std::optional<ReadMoment> moment;
    Result<std::shared_ptr<const CollectionText>> got = read_at(db_dir, collection, moment);
    note_figure_read(db_dir, collection, got ? moment : std::nullopt);
    return got;
  }

  // The documents at `positions` of `read` as a read of their own.
  Result<std::shared_ptr<const CollectionText>> of_documents(const CollectionText& read,
                                                             std::span<const std::size_t> positions) {
    std::size_t size = 2;
    for (std::size_t position : positions) size += read.index_->elements[position].size + 1;
    std::string text;
    text.reserve(size + kArrayIndexPadding);
    text += '[';
    for (std::size_t position : positions) {
      if (text.size() > 1) text += ',';
      text += read.document_text(position);
    }
    text += ']';
    return of_own_text(std::move(text));
  }

 private:
  // The read, and the moment of the file it was read from when it can be told.
  Result<std::shared_ptr<const CollectionText>> read_at(const std::filesystem::path& db_dir,
                                                        std::string_view collection,
                                                        std::optional<ReadMoment>& moment) {
    // Inside a change this thread reads what it has staged, as a load does.
    if (CommitScope* scope = CommitScope::current(db_dir)) {
      if (std::optional<std::string> text = scope->staged_text(collection)) return of_own_text(std::move(*text));
      if (scope->staged(collection)) return the_full_way(db_dir, collection);
      OAK_TRY(scope->before_read());
    }
    if (!commit_read_held_by_this_thread()) OAK_TRY(finish_interrupted_commit(db_dir));
    const std::string file_name = local_collection_file_name(collection);
    const std::filesystem::path path = db_dir / file_name;
    // A read kept since the file last changed answers as it did.
    moment = read_moment_now(db_dir, path);
    if (moment) {
      KeptRead found = find_kept_read(db_dir, collection, fields_, *moment);
      if (moment->unsealed && found.same_text) {
        OAK_ASSIGN_OR_RETURN(const bool same, holds_text(path, found.same_text->text()));
        if (!same) found = {};
      }
      if (found.indexed) return kept_as_read(collection, found.indexed);
      if (found.same_text) {
        std::shared_ptr<CollectionText> read(new CollectionText);
        read->owner_ = found.same_text->owner_;
        read->text_ = found.same_text->text_;
        if (index(*read, Text::shared)) return kept_as_read(collection, kept(db_dir, collection, *moment, std::move(read)));
      }
    }
    OAK_ASSIGN_OR_RETURN(std::shared_ptr<const CollectionText> read,
                         read_file(db_dir, collection, path, file_name, moment));
    if (!moment) return read;
    return kept(db_dir, collection, *moment, std::move(read));
  }

  // The collection's file read, decrypted and indexed, as it is now.
  // `moment`, the file's as looked up before, becomes the moment of the file
  // the content came from (none when it cannot be told).
  Result<std::shared_ptr<const CollectionText>> read_file(const std::filesystem::path& db_dir,
                                                          std::string_view collection,
                                                          const std::filesystem::path& path,
                                                          const std::string& file_name,
                                                          std::optional<ReadMoment>& moment) {
    std::optional<FileStamp> stamp;
    const std::string label = collection_label(file_name);
    auto bytes = std::make_unique<FileBytes>();
    {
      // The store's own layout, decoded as it is read; any other, read whole
      // through the same open.
      auto plaintext = std::make_unique<FileBytes>();
      OAK_ASSIGN_OR_RETURN(const SealedRead sealed,
                           read_sealed_collection_file(path, label, *plaintext, *bytes, &stamp));
      moment = moment_of_read(db_dir, moment, stamp, sealed == SealedRead::missing);
      if (sealed == SealedRead::missing) return of_own_text("[]");
      if (sealed == SealedRead::opened) {
        const std::string_view text = plaintext->view();
        return of_file_text(db_dir, collection, std::move(plaintext), text, moment);
      }
    }
    CanonicalOpen open = open_canonical_envelope_in_place(bytes->data(), bytes->size(), label);
    if (open.outcome == CanonicalOpen::Outcome::not_canonical) {
      if (std::shared_ptr<const CollectionText> read = bare_array(std::move(bytes), collection)) return read;
    }
    if (open.outcome != CanonicalOpen::Outcome::opened) return again_the_full_way(db_dir, collection, moment);
    OAK_ASSIGN_OR_RETURN(std::string_view plaintext, std::move(*open.plaintext));
    const std::size_t offset = static_cast<std::size_t>(plaintext.data() - bytes->data());
    if (offset + plaintext.size() + kArrayIndexPadding > bytes->size()) {
      std::shared_ptr<CollectionText> read(new CollectionText);
      own_text(*read, std::string(plaintext));
      return indexed(db_dir, collection, std::move(read), moment);
    }
    // The Base64 text behind the plaintext is spent; what the indexer reads
    // ahead stays.
    bytes->release_after(offset + plaintext.size() + kArrayIndexPadding);
    return of_file_text(db_dir, collection, std::move(bytes), plaintext, moment);
  }

  // A read of `text`, the plaintext within `bytes` (kArrayIndexPadding
  // readable bytes after it).
  Result<std::shared_ptr<const CollectionText>> of_file_text(const std::filesystem::path& db_dir,
                                                             std::string_view collection,
                                                             std::unique_ptr<FileBytes> bytes, std::string_view text,
                                                             std::optional<ReadMoment>& moment) {
    return indexed(db_dir, collection, of_bytes(std::move(bytes), text), moment);
  }

  // An unindexed read of `text`, within `bytes`.
  static std::shared_ptr<CollectionText> of_bytes(std::unique_ptr<FileBytes> bytes, std::string_view text) {
    std::shared_ptr<CollectionText> read(new CollectionText);
    auto owner = std::make_shared<CollectionText::TextOwner>();
    owner->bytes = std::move(bytes);
    read->owner_ = std::move(owner);
    read->text_ = text;
    return read;
  }

  // `read` indexed, or the full way when its text cannot be.
  Result<std::shared_ptr<const CollectionText>> indexed(const std::filesystem::path& db_dir,
                                                        std::string_view collection,
                                                        std::shared_ptr<CollectionText> read,
                                                        std::optional<ReadMoment>& moment) {
    if (!index(*read)) return again_the_full_way(db_dir, collection, moment);
    run_collection_read_hook(collection, [&] { return std::string(read->text_); });
    return std::shared_ptr<const CollectionText>(std::move(read));
  }

  // A bare array of an older installation, indexed as the file holds it
  // (white space between its tokens dropped); else none, and it is read the
  // full way. Either gives the same documents.
  std::shared_ptr<const CollectionText> bare_array(std::unique_ptr<FileBytes> bytes, std::string_view collection) {
    if (!bytes->readable_past_end(kArrayIndexPadding)) return nullptr;
    const std::optional<std::string_view> text = bare_array_text(*bytes);
    if (!text) return nullptr;
    std::shared_ptr<CollectionText> read = of_bytes(std::move(bytes), *text);
    if (!index(*read)) return nullptr;
    run_collection_read_hook(collection, [&] { return std::string(read->text_); });
    return read;
  }

  // Whether the file at `path` holds the bare array `text` (read as above),
  // for a bare array whose head cannot vouch for it: a read without decoding
  // or indexing.
  static Result<bool> holds_text(const std::filesystem::path& path, std::string_view text) {
    FileBytes bytes;
    OAK_ASSIGN_OR_RETURN(ReadOutcome outcome, read_collection_file(path, bytes));
    if (outcome == ReadOutcome::missing) return false;
    const std::optional<std::string_view> held = bare_array_text(bytes);
    return held && *held == text;
  }

  // `read`, of the file at `moment`, kept for the next read.
  std::shared_ptr<const CollectionText> kept(const std::filesystem::path& db_dir, std::string_view collection,
                                             const ReadMoment& moment, std::shared_ptr<const CollectionText> read) {
    keep_read(db_dir, collection, fields_, moment, read);
    return read;
  }

  // A kept read answers as a read of the file does.
  static Result<std::shared_ptr<const CollectionText>> kept_as_read(std::string_view collection,
                                                                    std::shared_ptr<const CollectionText> read) {
    run_collection_read_hook(collection, [&] { return std::string(read->text()); });
    return read;
  }

  // A text no other read shares yet is indexed in pieces, each while the
  // parser's pass over it is fresh.
  enum class Text { own, shared };
  bool index(CollectionText& read, Text text = Text::own) {
    if (text == Text::own) {
      read.index_ = index_json_array_in_pieces(const_cast<char*>(read.text_.data()), read.text_.size(), fields_);
    } else {
      read.index_ = index_json_array(read.text_, fields_);
    }
    return read.index_.has_value();
  }

  static void own_text(CollectionText& read, std::string text) {
    auto owner = std::make_shared<CollectionText::TextOwner>();
    owner->owned = std::move(text);
    owner->owned.reserve(owner->owned.size() + kArrayIndexPadding);
    read.text_ = owner->owned;
    read.owner_ = std::move(owner);
  }

  // A text the store writes, which always indexes.
  Result<std::shared_ptr<const CollectionText>> of_own_text(std::string text) {
    std::shared_ptr<CollectionText> read(new CollectionText);
    own_text(*read, std::move(text));
    if (!index(*read)) return fail("the store's own text did not index");
    return std::shared_ptr<const CollectionText>(std::move(read));
  }

  // Another layout, or a text the index does not vouch for: the documents as
  // load_collection reads them (or its failure), written as the store writes
  // them.
  Result<std::shared_ptr<const CollectionText>> the_full_way(const std::filesystem::path& db_dir,
                                                            std::string_view collection) {
    OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, collection));
    return of_own_text(to_compact_json(documents));
  }

  // The full way after the bytes read could not serve: it reads the file
  // again, through an open no stamp was taken from, so it is not kept; the
  // file was found, so one missing now fails.
  Result<std::shared_ptr<const CollectionText>> again_the_full_way(const std::filesystem::path& db_dir,
                                                                  std::string_view collection,
                                                                  std::optional<ReadMoment>& moment) {
    moment.reset();
    OAK_ASSIGN_OR_RETURN(json::array documents, read_collection_documents(db_dir, collection, FileFound::before));
    return of_own_text(to_compact_json(documents));
  }

  std::vector<std::string_view> fields_;
};

CollectionText::~CollectionText() = default;

IndexedMember CollectionText::member(std::size_t position, std::string_view name) const {
  const std::optional<std::size_t> slot = index_->slot_of(name);
  return slot ? index_->member(text_, position, *slot) : IndexedMember{};
}

json::value CollectionText::document(std::size_t position, json::storage_ptr storage) const {
  // The text was validated when it was indexed.
  auto parsed = parse_json(document_text(position), {.storage = std::move(storage)});
  return parsed ? std::move(*parsed) : json::value();
}

json::array CollectionText::documents(std::span<const std::size_t> positions) const {
  std::size_t text_size = 0;
  for (std::size_t position : positions) text_size += index_->elements[position].size;
  return documents(positions, new_read_arena(text_size));
}

json::array CollectionText::documents(std::span<const std::size_t> positions, json::storage_ptr storage) const {
  std::vector<std::string_view> texts;
  texts.reserve(positions.size());
  for (std::size_t position : positions) texts.push_back(document_text(position));
  json::array documents(std::move(storage));
  // The texts were validated when they were indexed.
  if (!parse_json_elements(texts, documents)) documents.clear();
  return documents;
}

Result<std::shared_ptr<const CollectionText>> read_collection_text(const std::filesystem::path& db_dir,
                                                                   std::string_view collection,
                                                                   std::span<const std::string_view> fields) {
  return CollectionTextReader(fields).read(db_dir, collection);
}

Result<std::shared_ptr<const CollectionText>> read_of_documents(const CollectionText& read,
                                                                std::span<const std::size_t> positions,
                                                                std::span<const std::string_view> fields) {
  return CollectionTextReader(fields).of_documents(read, positions);
}

}  // namespace oak
