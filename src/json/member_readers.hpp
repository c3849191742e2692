// The readers of json/json_members.hpp as objects, so that a rule over a
// document's members is written once, as a template over how they are read,
// and runs both on values and on a read that built no tree:
//   ValueMembers    a document that is a value (any value: one that is not an
//                   object holds no members);
//   IndexedMembers  an element of an ArrayIndex, read from the views of its
//                   named members in the indexed text.
// and for_each_document() gives one of them for each document of a list.
// Both give the same answer for the same document: each rule of
// json_members.hpp (text, number, money, integer, id, flag), numbers read to
// the same double as the full parse reads them.
//
// An IndexedMembers reads only the members its index names; a rule that is
// run on one publishes the members it reads, and the caller indexes them.
// Asking for a member that is not indexed is a programmer error (asserted;
// absent in a release build).
//
// Texts are views: into the document for ValueMembers, into the indexed text
// for IndexedMembers (a text holding an escape is unescaped into the reader,
// and lives as long as it does). Not thread-safe per reader; cheap to make.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "json/array_index.hpp"
#include "json/json.hpp"

namespace oak {

template <class Reader>
concept MemberReader = requires(const Reader& document, std::string_view key) {
  { document.is_object() } -> std::same_as<bool>;
  { document.has(key) } -> std::same_as<bool>;
  { document.text(key) } -> std::same_as<std::optional<std::string_view>>;
  { document.number(key) } -> std::same_as<std::optional<double>>;
  { document.money(key) } -> std::same_as<double>;
  { document.integer(key) } -> std::same_as<std::optional<std::int64_t>>;
  { document.id(key) } -> std::same_as<std::optional<std::string>>;
  { document.flag(key) } -> std::same_as<bool>;
};

class ValueMembers {
 public:
  explicit ValueMembers(const json::value& document) : object_(document.if_object()) {}
  explicit ValueMembers(const json::object& document) : object_(&document) {}
  explicit ValueMembers(json::value&&) = delete;  // it reads the document in place

  bool is_object() const { return object_ != nullptr; }
  bool has(std::string_view key) const { return object_ != nullptr && object_->contains(key); }
  std::optional<std::string_view> text(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;
  double money(std::string_view key) const { return number(key).value_or(0.0); }
  std::optional<std::int64_t> integer(std::string_view key) const;
  std::optional<std::string> id(std::string_view key) const;
  bool flag(std::string_view key) const;
  // Whether the member is an array of at least one element.
  bool non_empty_array(std::string_view key) const;

 private:
  const json::object* object_;
};

class IndexedMembers {
 public:
  // Element `element` of `index`, made of `text` (the indexed text).
  IndexedMembers(const ArrayIndex& index, std::string_view text, std::size_t element)
      : index_(index), text_(text), element_(element) {}

  bool is_object() const;
  bool has(std::string_view key) const { return member(key).kind != IndexedMember::Kind::absent; }
  std::optional<std::string_view> text(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;
  double money(std::string_view key) const { return number(key).value_or(0.0); }
  std::optional<std::int64_t> integer(std::string_view key) const;
  std::optional<std::string> id(std::string_view key) const;
  bool flag(std::string_view key) const;
  bool non_empty_array(std::string_view key) const;

  // The member as the text holds it (absent when not indexed).
  IndexedMember member(std::string_view key) const;

 private:
  const ArrayIndex& index_;
  std::string_view text_;
  std::size_t element_;
  mutable std::forward_list<std::string> unescaped_;  // texts that held an escape
};

static_assert(MemberReader<ValueMembers>);
static_assert(MemberReader<IndexedMembers>);

// The elements at `positions` of an indexed text: a list of documents that
// rules read as a json::array's.
struct IndexedDocuments {
  const ArrayIndex* index = nullptr;
  std::string_view text;
  std::span<const std::size_t> positions;

  std::size_t size() const { return positions.size(); }
};

// Calls `use` with a member reader of each document, in order.
template <class Use>
void for_each_document(const json::array& documents, Use&& use) {
  for (const json::value& document : documents) use(ValueMembers(document));
}
template <class Use>
void for_each_document(const IndexedDocuments& documents, Use&& use) {
  for (std::size_t position : documents.positions) use(IndexedMembers(*documents.index, documents.text, position));
}

// A JSON number's text read to the double the full parse reads it as (an
// integer to its 64-bit value, then to double); none when `token` is not
// exactly one JSON number.
std::optional<double> json_number_text_value(std::string_view token);

}  // namespace oak
