// A read of a collection that builds no tree: the decrypted text of its
// documents and an index of them (where each begins and ends, and the few
// fields a caller names: the ones its organisation test, filters and
// orderings look at). A document becomes a value only when a caller asks for
// it; an answer passes unchanged documents on as the text they were read as.
//
// The read fails exactly when load_collection() fails, with the same text,
// and its documents are the same values: a text the index cannot vouch for
// (another file layout, or anything unusual in it) is read the full way and
// indexed as the store would write it.
//
// Immutable once made, so a read may be shared between threads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/array_index.hpp"
#include "json/json.hpp"

namespace oak {

class FileBytes;

// Always made shared (read_collection_text), so that a change that was given
// the read can keep it past its hold (shared_from_this).
class CollectionText : public std::enable_shared_from_this<CollectionText> {
 public:
  // The organisation's fields are indexed in every read, in these slots.
  static constexpr std::size_t kOrgIdSlot = 0;
  static constexpr std::size_t kCompanyIdSlot = 1;

  CollectionText(const CollectionText&) = delete;
  CollectionText& operator=(const CollectionText&) = delete;
  ~CollectionText();

  std::size_t size() const { return index_->elements.size(); }
  // The document's compact JSON text as stored.
  std::string_view document_text(std::size_t position) const {
    const ArrayIndex::Span& span = index_->elements[position];
    return text_.substr(span.begin, span.size);
  }
  // The named member `name` of the document: its place in the text (absent
  // when the document lacks it or `name` was not indexed).
  IndexedMember member(std::size_t position, std::string_view name) const;
  IndexedMember member_in_slot(std::size_t position, std::size_t slot) const {
    return index_->member(text_, position, slot);
  }
  // The slot of an indexed field, for loops that read it from every document.
  std::optional<std::size_t> slot_of(std::string_view name) const { return index_->slot_of(name); }
  // The named members the document has, as one object (for tests of them as a value).
  json::object named_members(std::size_t position, json::storage_ptr storage = {}) const {
    return index_->named_members(text_, position, std::move(storage));
  }
  // The decrypted text and its index, for readers of many documents.
  std::string_view text() const { return text_; }
  const ArrayIndex& index() const { return *index_; }
  // The whole document as a value, in `storage` (the default heap when empty).
  json::value document(std::size_t position, json::storage_ptr storage = {}) const;
  // The documents at `positions`, in that order, as load_collection() gives
  // them: values in an arena of their own.
  json::array documents(std::span<const std::size_t> positions) const;
  // The same in `storage`. A caller that keeps them only while its own arena
  // lives passes that arena unshared: the values are then dropped with it,
  // never walked one by one.
  json::array documents(std::span<const std::size_t> positions, json::storage_ptr storage) const;

 private:
  friend class CollectionTextReader;
  CollectionText() = default;

  // What holds the text: the file's pages, decrypted in place, or a text of
  // its own; shared by the reads that index one text for different fields.
  struct TextOwner;
  std::shared_ptr<const TextOwner> owner_;
  std::string_view text_;
  std::optional<ArrayIndex> index_;
};

// Reads `collection` and indexes its documents with the fields `fields`
// besides the organisation's (`orgId`, `companyId`, always indexed).
// A missing file is an empty collection; fails with load_collection()'s texts.
Result<std::shared_ptr<const CollectionText>> read_collection_text(const std::filesystem::path& db_dir,
                                                                   std::string_view collection,
                                                                   std::span<const std::string_view> fields = {});

// The documents at `positions` of `read`, in that order, as a read of their
// own indexing `fields` besides the organisation's: a change that holds a
// read of many documents, indexed for finding the few it acts on, reads those
// few with every member its rules look at, and indexes no other document for
// them. Fails only when the text does not index, which a read's documents
// always do.
Result<std::shared_ptr<const CollectionText>> read_of_documents(const CollectionText& read,
                                                                std::span<const std::size_t> positions,
                                                                std::span<const std::string_view> fields);

}  // namespace oak
