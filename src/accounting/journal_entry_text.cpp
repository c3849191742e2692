/*
 * Builds an entry's JSON by appending to the caller's string, member by member in a fixed order,
 * and parses such a text back into an object. Values go through the JSON writers, which take care
 * of escaping and number form, while member names are written raw. The lines come from one of two
 * sources, and the stamp, when given, closes the object.
 */
#include "accounting/journal_entry_text.hpp"

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "money/cents.hpp"

namespace oak {
namespace {

// `,"name":`; the names here hold nothing to escape, so they are written as
// they are (the first member without its comma).
void key(std::string& out, std::string_view name, bool first = false) {
  if (!first) out += ',';
  out += '"';
  out += name;
  out += "\":";
}

// Writes a comma before the name, so it cannot write an object's first member; `orgId` goes
// through key() with `first` set for that reason.
void text(std::string& out, std::string_view name, std::string_view value) {
  key(out, name);
  append_json_string(out, value);
}

// A drafted line as write_json() writes its journal_line() value.
void drafted_line(std::string& out, const JournalLine& line) {
  out += "{\"accountCode\":";
  append_json_string(out, line.account->code);
  out += ",\"accountName\":";
  append_json_string(out, line.account->name);
  out += ",\"debit\":";
  // A draft holds its amounts as computed, so the rounding happens here, giving the same figure
  // that lines_fit() tested.
  append_json_double(out, round_to_cents(line.debit));
  out += ",\"credit\":";
  append_json_double(out, round_to_cents(line.credit));
  out += '}';
}

}  // namespace

void append_journal_entry_text(std::string& out, const JournalEntryFields& entry,
                               const std::optional<StoredStamp>& stamp) {
  out += '{';
  key(out, "orgId", true);
  append_json_string(out, entry.org_id);
  text(out, "date", entry.posted_at);
  text(out, "memo", entry.memo);
  text(out, "sourceType", entry.source_type);
  if (entry.source_id) text(out, "sourceId", *entry.source_id);
  text(out, "sourceRef", entry.source_ref);
  key(out, "lines");
  out += '[';
  // A non-null `lines` wins even when the array is empty; `drafted_lines` is read only when the
  // pointer is null.
  if (entry.lines != nullptr) {
    for (std::size_t i = 0; i < entry.lines->size(); ++i) {
      if (i > 0) out += ',';
      write_json(out, (*entry.lines)[i], JsonLayout::compact);
    }
  } else {
    for (std::size_t i = 0; i < entry.drafted_lines.size(); ++i) {
      if (i > 0) out += ',';
      drafted_line(out, entry.drafted_lines[i]);
    }
  }
  out += ']';
  if (entry.original) {
    key(out, "originalAmount");
    append_json_double(out, entry.original->amount);
    text(out, "originalCurrency", entry.original->currency);
    key(out, "exchangeRateToUsd");
    append_json_double(out, entry.original->usd_rate);
  }
  text(out, "status", "posted");
  text(out, "postedAt", entry.posted_at);
  if (stamp) {
    text(out, "_id", stamp->id);
    text(out, "createdAt", stamp->created_at);
  }
  out += '}';
}

json::object journal_entry_value(std::string_view text) {
  Result<json::value> parsed = parse_json(text);
  return parsed && parsed->is_object() ? std::move(parsed->get_object()) : json::object();
}

}  // namespace oak
