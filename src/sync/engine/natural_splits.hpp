// Records that are each one thing of a school, beside its currency list
// (school_currency_list.hpp): the school's settings documents (school,
// finance, accounting, developer), an account of its chart per code, a
// journal entry per source reference, a payment or expense mirrored from one
// source, a pupil's attendance mark per date and class, a pupil's result of
// one exam and a pupil's graduation record. Each takes the id every device
// derives from the school and what it is (core/natural_ids.hpp). Copies
// split under two ids (made apart by older builds, or by two devices) are
// merged into one: the newest (second_is_newer) is kept under the derived id;
// of the school settings the terms that have begun are united. Thread-safe:
// functions over the caller's documents.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "store/collection_store.hpp"

namespace oak {

// Whether the records of `collection` are one per thing of a school.
bool keeps_natural_ids(std::string_view collection);

// The id the school's record of `collection` takes by what it is; none for a
// record that is not one of a kind (a journal entry with no source
// reference, a mark that names no pupil).
std::optional<std::string> natural_id_of(std::string_view collection, const json::value& record,
                                         std::string_view org_id);

// Why a record of a kind whose every record is one thing of its school (its
// settings, an account of its chart, a journal entry, a mark, a result, a
// graduation record) is not taken from outside the school's own commands: it
// names nothing it is.
inline constexpr std::string_view kNamesNoThing = "it does not name which thing of its school it is";

// A record that comes in from outside the school's own commands (an import,
// a restore, `write_collection`, a pull) takes the id derived from its own
// school and what it is, so that no record holds an id derived for another
// school or another thing: `was` is the id it held when that differed. One
// that names nothing it is keeps its id where such records are of the kind
// (a payment or expense entered by hand, of no source reference) and is
// refused elsewhere (kNamesNoThing). A record of no school, or of a kind of
// no derived ids, is left as it is.
struct OwnNaturalId {
  std::optional<std::string> was;
  std::optional<std::string_view> refusal;
};
OwnNaturalId take_own_natural_id(std::string_view collection, json::value& record);

// take_own_natural_id of each of `records` brought in together; of two that
// are then one thing, the newer (second_is_newer) alone stays. The records
// refused are taken out, each with its id as it came and the text.
struct RefusedRecord {
  json::value id;
  std::string_view reason;
};
std::vector<RefusedRecord> take_own_natural_ids(std::string_view collection, std::vector<json::value>& records);

// natural_id_of the record, else a new random id: the id a new record takes.
std::string natural_or_new_id(std::string_view collection, const json::value& record, std::string_view org_id);

// Two copies of one record meeting by id, `winner` the newer of them: of the
// school settings, the winner holding every term either copy saw begin (the
// earliest `begunAt` of each), one version above both, when it lacks some;
// none otherwise (the winner stands as it is). Both sides then store it.
std::optional<json::value> united_copy(std::string_view collection, const json::value& first, const json::value& second,
                                       const json::value& winner);

// Records just made under their natural ids (`ids`) may be ones deleted
// before, here or on another device, whose deletion records would remove
// them on the next run: they are new records and come back for good
// (record_revivals, sync/queue/sync_queue.hpp). Inside the caller's change,
// after its write; a failure is reported and never fails the write.
void revive_remade_records(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                           std::span<const std::string> ids);

// Leaves one record of each thing of the school in `documents`, under its
// natural id; the others are removed (a record alone keeps the id it has).
// A pupil's marks of one day, of a class and of none, are one mark
// (merge_marks_of_one_day, marks_of_one_day.hpp). `gone` holds the ids no
// record holds any longer, `rewritten` those of records kept with another
// copy's content.
struct MergedSplits {
  bool changed = false;
  std::vector<std::string> gone;
  std::vector<std::string> rewritten;
};
MergedSplits merge_natural_splits(std::string_view collection, json::array& documents, std::string_view org_id);

// merge_natural_splits inside the caller's change of the collection, with a
// delete queued for each id merged away, so that its remote copy goes and
// never comes back, and the change of each record rewritten queued. Whether the collection changed.
bool merge_natural_splits_queued(const std::filesystem::path& db_dir, std::string_view collection,
                                 json::array& documents, std::string_view org_id);

// merge_natural_splits_queued of the school (of every school when none is
// named) in the stored collection, in one change made with `options`; a
// collection whose index shows no thing held twice is not changed.
Status merge_stored_splits(const std::filesystem::path& db_dir, std::string_view collection,
                           std::optional<std::string_view> org_id, const ModifyOptions& options);

// At start-up, once per folder: merges the splits of every school in every
// such collection of the folder, then leaves kNaturalIdsMergedMarker (and
// kMarksOfOneDayMarker) in it.
// The splits older builds left are then gone; after that, copies under other
// ids come in only by a pull, an import or a restore, each of which merges
// what it brought (merge_stored_splits). A collection that cannot be read
// fails it, the folder left as it is, to be tried at the next start.
Status mend_natural_splits(const std::filesystem::path& db_dir);

// The file in the store folder that says the folder's splits were merged.
inline constexpr std::string_view kNaturalIdsMergedMarker = "natural-ids.merged";
// The file that says the register's marks of one pupil's day, of a class and
// of none, were merged too (a folder merged before is merged again for it).
inline constexpr std::string_view kMarksOfOneDayMarker = "natural-ids.marks-of-one-day";

}  // namespace oak
