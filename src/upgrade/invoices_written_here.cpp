#include "upgrade/invoices_written_here.hpp"

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "platform/file_stamp.hpp"
#include "store/collection_names.hpp"
#include "store/landed_files.hpp"
#include "upgrade/invoice_rule_upgrade.hpp"

namespace oak {
namespace {

std::filesystem::path marker_of(const std::filesystem::path& db_dir) {
  return db_dir.parent_path() / "invoices-written-here";
}

std::filesystem::path invoices_file_of(const std::filesystem::path& db_dir) {
  return db_dir / local_collection_file_name(kSchoolFeeInvoices);
}

// A marker that cannot be written stays as it was: at worst the next start
// checks again.
void mark(const std::filesystem::path& db_dir, const FileStamp& stamp) {
  std::ofstream marker(marker_of(db_dir), std::ios::trunc);
  marker << content_stamp_text(stamp) << "\n";
}

std::optional<FileStamp> marked(const std::filesystem::path& db_dir) {
  std::ifstream marker(marker_of(db_dir));
  if (!marker) return std::nullopt;
  std::ostringstream text;
  text << marker.rdbuf();
  return content_stamp_of_text(text.str());
}

std::optional<FileStamp> invoices_stamp(const std::filesystem::path& db_dir) {
  const std::optional<FileStamp> stamp = stamp_of_file(invoices_file_of(db_dir));
  return stamp ? std::optional(content_stamp(*stamp)) : std::nullopt;
}

}  // namespace

void note_invoices_written_here() {
  static std::once_flag once;
  std::call_once(once, [] {
    watch_landed_file(local_collection_file_name(kSchoolFeeInvoices),
                      [](const std::filesystem::path& db_dir, const FileStamp& stamp) { mark(db_dir, stamp); });
  });
}

Status refigure_invoices_when_others_wrote(const AppState& app) {
  const std::filesystem::path db_dir = app.db_dir();
  const std::optional<FileStamp> before = invoices_stamp(db_dir);
  // No invoices file: none to write again.
  if (!before) return {};
  if (marked(db_dir) == before) return {};
  OAK_TRY(refigure_invoices_others_wrote(app));
  // Written again here, the write marked it; else marked as found, unless
  // another writer changed it since it was looked at.
  if (invoices_stamp(db_dir) == before) mark(db_dir, *before);
  return {};
}

}  // namespace oak
