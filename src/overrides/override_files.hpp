// Each company's override files: named texts (JSON settings, templates, plain
// text) addressed by a path, kept under the company's one overrides project
// (`company_projects`, `company_files`), with the content every update
// replaced kept as a version (`company_file_versions`). Paths are keys of
// stored documents, kept exactly as sent; no file on disk is touched. Every
// operation works on the signed-in user's own company; all but resolve need
// the developer tools' right. Writes are local, never queued for
// synchronisation. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"

namespace oak {

// The input record of an override file's upsert, read by the record reader (by
// keys from an object, by position from an array).
struct UpsertOverrideFileInput {
  std::string path;
  std::string content;
  std::optional<std::string> content_type;
};
inline constexpr auto kUpsertOverrideFileInputShape = record_shape(
    "UpsertOverrideFileInput", field("path", &UpsertOverrideFileInput::path),
    field("content", &UpsertOverrideFileInput::content), field("contentType", &UpsertOverrideFileInput::content_type));

// "application/json", "text/markdown", "text/x-handlebars-template" by the
// path's ending in any capitals, else "text/plain".
std::string content_type_for_path(std::string_view path);

// Each fails with the sign-in texts, the refusal for a caller without the
// right, or the store's text.
// {projectId}; creates the project when the company has none.
Result<json::object> ensure_overrides_project(const AppState& app, const SessionState& session);
// {files: [{id, path, updatedAt, contentType}]} ordered by path.
Result<json::object> list_override_files(const AppState& app, const SessionState& session);
// {file: {path, content, contentType, updatedAt} or null}.
Result<json::object> get_override_file(const AppState& app, const SessionState& session, std::string_view path);
// Creates the file, or keeps its old content as a version and replaces it.
Result<std::nullptr_t> upsert_override_file(const AppState& app, const SessionState& session,
                                            const UpsertOverrideFileInput& input);
// Removes every file of the path; versions stay. Success also when none.
Result<std::nullptr_t> delete_override_file(const AppState& app, const SessionState& session, std::string_view path);

// {content, source}: the stored file's content ("override"), else
// `default_content` ("default") in every other case, failures included.
json::object resolve_override_or_default(const AppState& app, const SessionState& session, std::string_view path,
                                         std::string_view default_content);

// Always "Shell commands are disabled in desktop app"; runs nothing.
Result<json::object> refuse_shell_command(std::string_view input);

}  // namespace oak
