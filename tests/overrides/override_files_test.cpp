// Override files through the command table: the project, versions on every
// update, content types, the list order, exact paths, resolve for anyone,
// another school's owner kept out and the refused shell.
#include "overrides/override_files.hpp"

#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

class OverrideFiles : public EnvelopeTest {
 protected:
  // The input is spliced in as raw JSON, so tests can pass the object form or the array form. The
  // answer comes back as text, which most callers ignore.
  std::string upsert(std::string_view input) {
    return to_compact_json(answer("overrides_upsert_file_cmd", std::string(R"({"input":)") + std::string(input) + "}"));
  }
  // Gives JSON null when nothing is stored under the path. The path is not escaped, so it must not
  // hold quotes or backslashes.
  json::value file(std::string_view path) {
    return data("overrides_get_file_cmd", R"({"path":")" + std::string(path) + R"("})").at("file");
  }
  // The default is fixed to "{}", so the source in the answer tells a fallback from a stored text.
  json::value resolve(std::string_view path) {
    return answer("overrides_resolve_or_default_cmd", R"({"path":")" + std::string(path) + R"(","defaultContent":"{}"})");
  }
};

TEST_F(OverrideFiles, WithoutAProjectNothingIsFoundAndEnsureCreatesItOnce) {
  // Without a project the list is empty and a delete succeeds; neither is an error.
  EXPECT_EQ(to_compact_json(data("overrides_list_files_cmd")), R"({"files":[]})");
  EXPECT_EQ(file("ui/theme.json"), nullptr);
  EXPECT_EQ(to_compact_json(answer("overrides_delete_file_cmd", R"({"path":"ui/theme.json"})")), R"({"success":true,"data":null})");
  EXPECT_EQ(to_compact_json(resolve("ui/theme.json")), R"({"success":true,"data":{"content":"{}","source":"default"}})");
  // A project document without a text _id is passed over; the one ensure
  // adds is found from then on.
  put_collection("company_projects", R"([{"_id":5,"companyId":")" + company_ + R"(","type":"overrides"}])");
  json::value first = data("overrides_ensure_project_cmd");
  // The second call must give the same answer, which includes the same projectId.
  EXPECT_EQ(data("overrides_ensure_project_cmd"), first);
  json::array projects = collection("company_projects");
  // Two documents are the unusable one put in above and the one that ensure added. A third would
  // mean that the second call had created another.
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(keys_of(projects[1]), (std::vector<std::string>{"_id", "companyId", "type", "name", "createdAt", "updatedAt"}));
  EXPECT_EQ(projects[1].at("_id"), first.at("projectId"));
}

// Three writes leave two versions. The first write creates the file and has nothing to keep, the
// second stores "one" as a version, and the third stores "two".
TEST_F(OverrideFiles, EveryUpdateKeepsTheContentItReplacedAsAVersion) {
  EXPECT_EQ(upsert(R"({"path":"ui/theme.json","content":"one"})"), R"({"success":true,"data":null})");
  EXPECT_EQ(collection("company_file_versions").size(), 0u);
  json::array files = collection("company_files");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(keys_of(files[0]), (std::vector<std::string>{"_id", "companyId", "projectId", "path", "content",
                                                          "contentType", "updatedAt", "updatedBy", "createdAt"}));
  EXPECT_EQ(files[0].at("updatedBy"), json::value(owner_id_));
  EXPECT_EQ(files[0].at("createdAt"), files[0].at("updatedAt"));
  // The array form gives path, content and content type in that order.
  upsert(R"(["ui/theme.json","two","text/plain"])");
  // The content is the same as before, yet a version is still added. No type is given, so the file
  // returns from text/plain to the type of its ending.
  upsert(R"({"path":"ui/theme.json","content":"two"})");
  json::array versions = collection("company_file_versions");
  EXPECT_EQ(texts_of(versions, "content"), (std::vector<std::string>{"one", "two"}));
  // A version keeps the type that its content had, not the type of the write that replaced it.
  EXPECT_EQ(texts_of(versions, "contentType"), (std::vector<std::string>{"application/json", "text/plain"}));
  EXPECT_EQ(keys_of(versions[0]), (std::vector<std::string>{"_id", "companyId", "projectId", "fileId", "path", "content",
                                                             "contentType", "createdAt", "createdBy"}));
  EXPECT_EQ(versions[0].at("fileId"), files[0].at("_id"));
  EXPECT_EQ(collection("company_files").size(), 1u);
  // Finding the text at position 0 makes this a prefix check, since the time that follows
  // updatedAt varies from run to run.
  EXPECT_EQ(to_compact_json(file("ui/theme.json")).find(R"({"path":"ui/theme.json","content":"two","contentType":"application/json","updatedAt":")"), 0u);
}

// The ending is matched without regard to case and needs its dot, so "ejson" is plain text.
TEST_F(OverrideFiles, ContentTypesComeFromTheEndingUnlessGiven) {
  const struct {
    const char* path;
    const char* content_type;
  } cases[] = {{"a.JsOn", "application/json"}, {"b.md", "text/markdown"}, {"c.HBS", "text/x-handlebars-template"},
               {"d.txt", "text/plain"},        {"ejson", "text/plain"},    {"", "text/plain"}};
  for (const auto& c : cases) EXPECT_EQ(content_type_for_path(c.path), c.content_type) << c.path;
  // An empty content type counts as given and is stored, instead of being worked out from the
  // ending.
  upsert(R"({"path":"f.json","content":"x","contentType":""})");
  EXPECT_EQ(file("f.json").at("contentType"), "");
}

TEST_F(OverrideFiles, PathsAreExactAndListedInByteOrder) {
  // The paths differ only in case, a leading space or one letter, and each has to become a file of
  // its own.
  for (const char* path : {"ui/b.json", " ui/b.json", "UI/a.json", "ui/a.json"}) {
    upsert(R"({"path":")" + std::string(path) + R"(","content":"x"})");
  }
  // By bytes a space comes before capitals, and capitals before small letters.
  EXPECT_EQ(texts_of(data("overrides_list_files_cmd").at("files"), "path"),
            (std::vector<std::string>{" ui/b.json", "UI/a.json", "ui/a.json", "ui/b.json"}));
  EXPECT_EQ(keys_of(data("overrides_list_files_cmd").at("files").at(0)),
            (std::vector<std::string>{"id", "path", "updatedAt", "contentType"}));
  EXPECT_EQ(file("Ui/a.json"), nullptr);
  EXPECT_EQ(resolve("UI/A.json").at("data").at("source"), "default");
  // Deleting the lower-case path must leave its upper-case twin, which the last check reads.
  answer("overrides_delete_file_cmd", R"({"path":"ui/a.json"})");
  EXPECT_EQ(file("ui/a.json"), nullptr);
  EXPECT_EQ(file("UI/a.json").at("content"), "x");
}

TEST_F(OverrideFiles, ResolveAnswersAStoredTextElseTheDefaultToAnyone) {
  // An empty content is still an override: the source depends on whether a file is stored, not on
  // whether it has text.
  upsert(R"({"path":"ui/theme.json","content":""})");
  EXPECT_EQ(to_compact_json(resolve("ui/theme.json")), R"({"success":true,"data":{"content":"","source":"override"}})");
  sign_in_as_member();  // a member reads the theme too, but may not list or change files
  EXPECT_EQ(resolve("ui/theme.json").at("data").at("source"), "override");
  EXPECT_EQ(error("overrides_list_files_cmd"),
            "Only the organisation owner, an admin or a developer can use the developer tools");
  EXPECT_EQ(error("overrides_upsert_file_cmd", R"({"input":{"path":"ui/theme.json","content":"mine"}})"),
            "Only the organisation owner, an admin or a developer can use the developer tools");
  answer("auth_logout");
  // Signed out, resolve still succeeds but gives the default, while reading the file itself is an
  // error.
  EXPECT_EQ(to_compact_json(resolve("ui/theme.json")), R"({"success":true,"data":{"content":"{}","source":"default"}})");
  EXPECT_EQ(error("overrides_get_file_cmd", R"({"path":"x"})"), "Not signed in");
}

TEST_F(OverrideFiles, AnotherSchoolsOwnerReachesNoneOfTheFiles) {
  upsert(R"({"path":"ui/theme.json","content":"oak"})");
  register_owner("elm@elm.example", "Elm");
  sign_in("elm@elm.example", "pw-owner");
  EXPECT_EQ(to_compact_json(data("overrides_list_files_cmd")), R"({"files":[]})");
  EXPECT_EQ(file("ui/theme.json"), nullptr);
  EXPECT_EQ(resolve("ui/theme.json").at("data").at("source"), "default");
  // The delete succeeds for Elm as it does for a path without a file, and Oak's file has to
  // survive it.
  answer("overrides_delete_file_cmd", R"({"path":"ui/theme.json"})");
  upsert(R"({"path":"ui/theme.json","content":"elm"})");
  // No version means that the write created a file for Elm. Had it met Oak's file, "oak" would
  // have been kept as a version.
  EXPECT_EQ(collection("company_file_versions").size(), 0u);
  sign_in("head@oak.example", "pw-owner");
  // Signing in again as Oak's owner shows that neither the delete nor the write reached the file.
  EXPECT_EQ(file("ui/theme.json").at("content"), "oak");
}

TEST_F(OverrideFiles, TheShellIsAlwaysRefused) {
  // An empty command gets the same refusal, as an answer with success false and not as a
  // rejection.
  for (const char* input : {"ls", ""}) {
    EXPECT_EQ(to_compact_json(answer("overrides_run_shell_command_cmd", R"({"input":")" + std::string(input) + R"("})")),
              R"({"success":false,"error":"Shell commands are disabled in desktop app"})");
  }
}

TEST_F(OverrideFiles, MalformedInputIsRejectedAndWritesNothing) {
  // The inputs lack the content, stop one element short in the array form, give a number as
  // content, or hold no record at all.
  for (const char* input : {R"({"path":"a"})", R"(["a","b"])", R"({"path":"a","content":1})", "null"}) {
    EXPECT_NE(rejection("overrides_upsert_file_cmd", std::string(R"({"input":)") + input + "}"), "") << input;
  }
  // Counting after all the attempts shows that no refused input left a partial file behind.
  EXPECT_EQ(collection("company_files").size(), 0u);
}

}  // namespace
}  // namespace oak::testing
