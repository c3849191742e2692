/*
 * Keeps a company's override files: texts stored under a path that are served in place of a
 * caller's default. Three collections work together: a project for the company, files that name
 * the project and their path, and versions that hold a file's state before each later save.
 * Listing, reading, saving and deleting pass developer_caller first; resolving needs only a
 * session and otherwise gives the default. Lookups go from company to project to file, so without
 * a project there are no files to find.
 */
#include "overrides/override_files.hpp"

#include "auth/access.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {


// The first project document of the company that has a text `_id`. One
// without is passed over rather than hiding the project behind it: else every
// save would add a new project and its files could never be found again.
std::optional<std::string> find_overrides_project(const json::array& projects, std::string_view company_id) {
  for (const json::value& project : projects) {
    if (!text_field_equals(project, "companyId", company_id) || !text_field_equals(project, "type", "overrides")) {
      continue;
    }
    // Copied out of the view, because project_of's array is gone once it returns.
    if (auto id = text_member(project, "_id")) return std::string(*id);
  }
  return std::nullopt;
}

// Gives a pointer into `files`, or null when no entry matches. Adding or removing entries may
// invalidate it, so it must be used before the array changes size. The filter's test is negated:
// the entry wanted is the one that is not "other".
json::value* find_override_file(json::array& files, std::string_view company_id, std::string_view project_id,
                                std::string_view path) {
  for (json::value& file : files) {
    if (!is_other_override_file(file, company_id, project_id, path)) return &file;
  }
  return nullptr;
}

// The signed-in caller of a developer-tools operation.
Result<CallerContext> developer_caller(const AppState& app, const SessionState& session) {
  // The operations take the company id from this context, not from their input, which keeps them
  // within the caller's own company.
  OAK_ASSIGN_OR_RETURN(CallerContext caller, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(bool may_use, has_developer_tools_right(app, caller));
  if (!may_use) return fail("Only the organisation owner, an admin or a developer can use the developer tools");
  return caller;
}

// Looks without creating. A missing project is an empty optional, not a failure, so a company that
// never saved a file still gets normal answers.
Result<std::optional<std::string>> project_of(const AppState& app, std::string_view company_id) {
  OAK_ASSIGN_OR_RETURN(json::array projects, load_collection(app.db_dir(), kCompanyProjects));
  return find_overrides_project(projects, company_id);
}

// A copy of the stored file of the path; none without a project.
Result<std::optional<json::value>> stored_file(const AppState& app, std::string_view company_id,
                                               std::string_view path) {
  // A store failure makes the Result fail, while a missing project or file is a success holding an
  // empty optional. Callers must tell the two apart.
  OAK_ASSIGN_OR_RETURN(std::optional<std::string> project_id, project_of(app, company_id));
  if (!project_id) return std::optional<json::value>();
  OAK_ASSIGN_OR_RETURN(json::array files, load_collection(app.db_dir(), kCompanyFiles));
  const json::value* file = find_override_file(files, company_id, *project_id, path);
  if (file == nullptr) return std::optional<json::value>();
  return std::optional<json::value>(*file);
}

// Appends the company's project to `projects` when it has none; gives its id.
std::string ensure_project_in(json::array& projects, std::string_view company_id, bool& created) {
  // An existing project leaves `created` untouched, so the caller must set it to false beforehand.
  // Call this while holding the projects collection; otherwise two callers could both find none
  // and each add one.
  if (auto existing = find_overrides_project(projects, company_id)) return *existing;
  const std::string id = new_random_id();
  const std::string now = now_iso_string();
  json::object project;
  project.emplace("_id", id);
  project.emplace("companyId", company_id);
  project.emplace("type", "overrides");
  project.emplace("name", "Overrides");
  project.emplace("createdAt", now);
  project.emplace("updatedAt", now);
  projects.emplace_back(std::move(project));
  created = true;
  return id;
}

}  // namespace

std::string content_type_for_path(std::string_view path) {
  // Lowered first so that the suffix matches in either case: "Notes.MD" gives text/markdown, while
  // "a.json.bak" matches nothing and gives text/plain.
  const std::string lower = ascii_lowered(path);
  if (lower.ends_with(".json")) return "application/json";
  if (lower.ends_with(".md")) return "text/markdown";
  if (lower.ends_with(".hbs")) return "text/x-handlebars-template";
  return "text/plain";
}

Result<json::object> ensure_overrides_project(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, developer_caller(app, session));
  std::string project_id;
  OAK_TRY(modify_collection(app.db_dir(), kCompanyProjects, [&](json::array& projects) -> Result<WriteBack> {
    bool created = false;
    project_id = ensure_project_in(projects, caller.company_id, created);
    // Writes only when a project was added, so a repeated call gives the same id and stores
    // nothing.
    return created ? WriteBack::yes : WriteBack::no;
  }));
  return json::object{{"projectId", project_id}};
}

Result<json::object> list_override_files(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, developer_caller(app, session));
  OAK_ASSIGN_OR_RETURN(std::optional<std::string> project_id, project_of(app, caller.company_id));
  json::array listed;
  if (project_id) {
    OAK_ASSIGN_OR_RETURN(json::array files, load_collection(app.db_dir(), kCompanyFiles));
    // Filters and sorts the loaded copy in place; the stored collection keeps its order.
    filter_by_company_project(files, caller.company_id, *project_id);
    sort_by_path_asc(files);
    for (const json::value& file : files) {
      json::object item;
      item.emplace("id", text_member_or(file, "_id", ""));
      item.emplace("path", text_member_or(file, "path", ""));
      // A file without a text `updatedAt` shows the time of this call, which is not stored.
      item.emplace("updatedAt", text_member_or(file, "updatedAt", now_iso_string()));
      item.emplace("contentType", text_member_or(file, "contentType", "text/plain"));
      listed.emplace_back(std::move(item));
    }
  }
  return json::object{{"files", std::move(listed)}};
}

Result<json::object> get_override_file(const AppState& app, const SessionState& session, std::string_view path) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, developer_caller(app, session));
  OAK_ASSIGN_OR_RETURN(std::optional<json::value> file, stored_file(app, caller.company_id, path));
  // No stored file is a successful answer with a null `file`, not a failure.
  if (!file) return json::object{{"file", nullptr}};
  json::object shown;
  shown.emplace("path", text_member_or(*file, "path", ""));
  shown.emplace("content", text_member_or(*file, "content", ""));
  shown.emplace("contentType", text_member_or(*file, "contentType", "text/plain"));
  shown.emplace("updatedAt", text_member_or(*file, "updatedAt", now_iso_string()));
  return json::object{{"file", std::move(shown)}};
}

Result<std::nullptr_t> upsert_override_file(const AppState& app, const SessionState& session,
                                            const UpsertOverrideFileInput& input) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, developer_caller(app, session));
  const std::string& company_id = caller.company_id;
  const std::string& user_id = caller.user.id;
  // A type that was given wins over the path; without one, "theme.json" gets application/json.
  const std::string content_type = input.content_type.value_or(content_type_for_path(input.path));
  // Projects, files, versions: the lock order. The innermost change is
  // written first, so the stores run versions, files, projects, and a failed
  // read anywhere writes nothing.
  OAK_TRY(modify_collection(app.db_dir(), kCompanyProjects, [&](json::array& projects) -> Result<WriteBack> {
    bool created = false;
    const std::string project_id = ensure_project_in(projects, company_id, created);
    // Taken once, so the version's `createdAt` and the `updatedAt` of the file and the project are
    // the same moment.
    const std::string now = now_iso_string();
    OAK_TRY(modify_collection(app.db_dir(), kCompanyFiles, [&](json::array& files) -> Result<WriteBack> {
      // Stays valid through the versions change, because `files` gets no new entry until the
      // branch where this is null.
      json::value* file = find_override_file(files, company_id, project_id, input.path);
      OAK_TRY(modify_collection(app.db_dir(), kCompanyFileVersions, [&](json::array& versions) -> Result<WriteBack> {
        // A first save has no earlier state to keep, so no version is written.
        if (file == nullptr) return WriteBack::no;
        json::object version;
        version.emplace("_id", new_random_id());
        version.emplace("companyId", company_id);
        version.emplace("projectId", project_id);
        // The version is filled from the stored file before its members are overwritten below.
        // Saving B over A leaves A in the versions and B in the files.
        version.emplace("fileId", text_member_or(*file, "_id", ""));
        version.emplace("path", text_member_or(*file, "path", ""));
        version.emplace("content", text_member_or(*file, "content", ""));
        version.emplace("contentType", text_member_or(*file, "contentType", "text/plain"));
        version.emplace("createdAt", now);
        // Names the user whose save replaced this content, who need not be the one who wrote it.
        version.emplace("createdBy", user_id);
        versions.emplace_back(std::move(version));
        return WriteBack::yes;
      }));
      if (file != nullptr) {
        // `_id`, `path` and `createdAt` stay as they are, so the `fileId` of earlier versions
        // still names this file.
        json::object& fields = file->get_object();
        fields.insert_or_assign("content", input.content);
        fields.insert_or_assign("contentType", content_type);
        fields.insert_or_assign("updatedAt", now);
        fields.insert_or_assign("updatedBy", user_id);
      } else {
        json::object created_file;
        created_file.emplace("_id", new_random_id());
        created_file.emplace("companyId", company_id);
        created_file.emplace("projectId", project_id);
        created_file.emplace("path", input.path);
        created_file.emplace("content", input.content);
        created_file.emplace("contentType", content_type);
        created_file.emplace("updatedAt", now);
        created_file.emplace("updatedBy", user_id);
        created_file.emplace("createdAt", now);
        files.emplace_back(std::move(created_file));
      }
      return WriteBack::yes;
    }));
    // ensure_project_in gives an id, not a position, so the project is searched for again; this
    // also finds one that was just appended.
    for (json::value& project : projects) {
      if (text_member(project, "_id") == project_id) {
        project.get_object().insert_or_assign("updatedAt", now);
        break;
      }
    }
    // Written for an existing project too, because its `updatedAt` has changed.
    return WriteBack::yes;
  }));
  return nullptr;
}

Result<std::nullptr_t> delete_override_file(const AppState& app, const SessionState& session, std::string_view path) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, developer_caller(app, session));
  OAK_ASSIGN_OR_RETURN(std::optional<std::string> project_id, project_of(app, caller.company_id));
  // Deleting without a project succeeds, as does deleting a path with no file, so a repeated
  // delete gives the same answer.
  if (!project_id) return nullptr;
  OAK_TRY(modify_collection(app.db_dir(), kCompanyFiles, [&](json::array& files) -> Result<WriteBack> {
    const std::size_t before = files.size();
    remove_override_file(files, caller.company_id, *project_id, path);
    // The size shows whether anything was removed; if not, the collection is not written. The
    // versions collection is not touched.
    return files.size() != before ? WriteBack::yes : WriteBack::no;
  }));
  return nullptr;
}

// Gives a plain object and no Result because every failure on the way ends in the default: no
// session, an unreadable collection, no project or file, or a content that is not text. The
// developer tools right is not asked for, so any signed-in member of the company gets its
// overrides.
json::object resolve_override_or_default(const AppState& app, const SessionState& session, std::string_view path,
                                         std::string_view default_content) {
  if (auto caller = current_session_context(app, session)) {
    auto file = stored_file(app, caller->company_id, path);
    // The first test is for a failed read, the second for a file that does not exist.
    if (file && *file) {
      // A stored empty text still counts as an override and is given instead of the default.
      if (auto content = text_member(**file, "content")) return json::object{{"content", *content}, {"source", "override"}};
    }
  }
  return json::object{{"content", default_content}, {"source", "default"}};
}

// The argument is ignored and the call always fails, so nothing is run.
Result<json::object> refuse_shell_command(std::string_view) {
  return fail("Shell commands are disabled in desktop app");
}

}  // namespace oak
