/*
 * Reads, replaces and describes whole collections chosen by name. Reads and replacements pass the
 * name through check_collection_name before touching the store. The organisation variants work on
 * the same files but sort documents with in_organisation: a read filters by it, and a replacement
 * uses it both to refuse incoming documents and to pick the stored ones to keep. The descriptions
 * never fail; they return whatever was found out before a problem.
 */
#include "store/raw_collections.hpp"

#include <set>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include "store/collection_store.hpp"
#include "store/store_lock.hpp"
#include "store/users_document_rule.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_members.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "platform/text.hpp"
#include "core/school_membership.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// Takes the byte unsigned: as a signed char, the 0xC3 of a UTF-8 letter would be negative and
// count as below 0x20.
bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Also refused off Windows: the store's files travel in backups.
bool is_device_name(std::string_view name) {
  // Only the part before the first dot counts, so "con.tar.gz" is refused as CON. "COM1" is
  // refused too, while "COM0" and "COM10" pass.
  const std::string stem = ascii_upper(name.substr(0, name.find('.')));
  static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

Failure refused(std::string_view name) {
  std::string quoted;
  // The refused name may hold any bytes, so it is made valid UTF-8 before it is quoted in the
  // message.
  append_json_string(quoted, to_valid_utf8(name));
  return fail("invalid collection name: " + quoted);
}

}  // namespace

Status check_collection_name(std::string_view name) {
  if (name.empty()) return refused(name);
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || is_control(static_cast<unsigned char>(c))) return refused(name);
  }
  if (is_device_name(name)) return refused(name);
  return {};
}

Result<json::array> read_named_collection(const AppState& app, std::string_view collection) {
  OAK_TRY(check_collection_name(collection));
  return load_collection(app.db_dir(), collection);
}

namespace {

bool in_organisation(std::string_view collection, const json::value& document, std::string_view org_id) {
  if (collection == kOrgs) return id_member(document, "_id") == org_id;
  return belongs_to_org(document, org_id);
}

// Only the presence of a key counts, not its value: a document with a null `orgId` is not given
// one and goes on to the membership check as it is.
bool names_an_organisation(const json::object& document) {
  return document.contains("orgId") || document.contains("companyId");
}

}  // namespace

Result<json::array> read_org_collection(const AppState& app, std::string_view collection, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array documents, read_named_collection(app, collection));
  json::array mine;
  for (json::value& document : documents) {
    if (in_organisation(collection, document, org_id)) mine.push_back(std::move(document));
  }
  return mine;
}

// Works in two stages: every incoming document is copied, scoped and checked first, and only then
// is the stored collection changed. One refused document refuses the whole write.
Status replace_org_collection(const AppState& app, std::string_view collection, std::string_view org_id,
                              const json::array& documents) {
  OAK_TRY(check_collection_name(collection));
  json::array incoming;
  for (const json::value& document : documents) {
    if (!document.is_object()) return fail("Invalid document");
    json::value scoped = document;
    // A second school is never named beside this one.
    drop_foreign_company_id(scoped.get_object(), org_id);
    if (collection != kOrgs && !names_an_organisation(scoped.get_object())) {
      scoped.get_object().insert_or_assign("orgId", org_id);
    }
    // Checked on the scoped copy, after `orgId` is filled in, so a document that named no
    // organisation is judged by the one it was given.
    if (!in_organisation(collection, scoped, org_id)) return fail("Cannot write documents of another organization");
    incoming.push_back(std::move(scoped));
  }
  if (collection == kUsers) {
    OAK_ASSIGN_OR_RETURN(const OtherSchoolAccountTest names_other_account, other_school_account_test(app.db_dir(), org_id));
    for (const json::value& document : incoming) {
      if (auto account = names_other_account(document)) {
        return fail("Cannot write a users document for " + *account + ": the account belongs to another organization");
      }
    }
  }
  // `stored` is rebuilt as the other organisations' documents in their old order, then the
  // incoming ones. For organisation A, stored [A1, B1, A2] with incoming [A3] becomes [B1, A3]; an
  // empty incoming list removes all of A's documents.
  return modify_collection(app.db_dir(), collection, [&](json::array& stored) -> Result<WriteBack> {
    json::array kept;
    std::set<std::string> others_ids;
    for (json::value& document : stored) {
      if (in_organisation(collection, document, org_id)) continue;
      if (auto id = id_member(document, "_id")) others_ids.insert(std::move(*id));
      kept.push_back(std::move(document));
    }
    // An id another school's document holds would make a later change by id
    // reach that document.
    for (const json::value& document : incoming) {
      auto id = id_member(document, "_id");
      // A document without an `_id` cannot clash and passes.
      if (id && others_ids.contains(*id)) return fail("Cannot write documents of another organization");
    }
    for (const json::value& document : incoming) kept.push_back(document);
    stored = std::move(kept);
    return WriteBack::yes;
  });
}

CollectionFileInfo collection_file_info(const std::filesystem::path& db_dir, std::string_view collection) {
  CollectionFileInfo info;
  info.collection = collection;
  info.file_name = local_collection_file_name(collection);
  const std::filesystem::path path = db_dir / info.file_name;
  info.file_path = path_text(path);
  std::error_code error;
  // Looks at the link itself, so a dangling link is reported as existing, with the other fields at
  // their defaults.
  info.exists = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  if (!info.exists) return info;

  std::string text;
  {
    // Held only while the bytes are read; parsing and decoding work on the copy after it is
    // released.
    auto guard = take_store_lock();
    if (!guard) return info;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is ruled out
    // separately.
    if (!in || std::filesystem::is_directory(path, error)) return info;
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
  }
  if (!is_utf8_text(text)) return info;
  const std::string_view trimmed = trim_unicode_whitespace(text);
  if (trimmed.empty()) return info;
  // The two results are independent: an envelope that parses but cannot be decoded shows encrypted
  // true with doc_count 0.
  if (auto parsed = parse_json(trimmed)) info.encrypted = is_encrypted_envelope(*parsed);
  if (auto documents = decode_local_collection(text, collection_label(info.file_name))) {
    info.doc_count = documents->size();
  }
  return info;
}

json::object to_json(const CollectionFileInfo& info) {
  return json::object{{"collection", info.collection}, {"file_name", info.file_name}, {"file_path", info.file_path},
                      {"exists", info.exists},         {"encrypted", info.encrypted}, {"doc_count", info.doc_count}};
}

// Each file is read under its own hold of the lock, so a commit may land between two entries: the
// listing is not one snapshot of the store.
json::array describe_local_collections(const AppState& app) {
  json::array listing;
  for (std::string_view collection : known_collection_names()) {
    listing.emplace_back(to_json(collection_file_info(app.db_dir(), collection)));
  }
  return listing;
}

}  // namespace oak
