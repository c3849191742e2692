/*
 * Runs commands through a Dispatcher and checks the reply text, first on a small table of probe
 * commands and then on the program's own table. A probe's handler reads `value` back with the
 * accessor for its parameter kind, so a resolved reply shows what the handler really received and
 * a rejected one shows why reading stopped. The Dispatcher is handed pointers to the app and
 * session state, so the tests declare both before it and keep them in scope for the calls. The
 * last test checks the envelope builders directly, with no Dispatcher.
 */
#include "lib/dispatcher.hpp"

#include <gtest/gtest.h>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "core/api_response.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {
namespace {

// A command per parameter kind that echoes what the handler received.
CommandTable kinds_table() {
  CommandTable table;
  // Adds a probe that takes the app state first and `value` second, an order the missing-state
  // test relies on. "ProbeInput" is the type name quoted when a record is expected and something
  // else arrives, as in "expected struct ProbeInput". The check stays empty for kinds that are not
  // records.
  const auto add = [&](std::string name, ParamKind kind, RecordCheck check = {}) {
    table.add({.name = std::move(name),
               .params = {{"app", ParamKind::app_state}, {"value", kind, "ProbeInput", std::move(check)}},
               .answer = AnswerKind::bare,
               .handler = [kind](const CommandContext& ctx) -> CommandOutcome {
                 // The handler runs after kinds_table has returned, so it holds `kind` by value; a
                 // reference would dangle.
                 const auto& a = ctx.args;
                 switch (kind) {
                   case ParamKind::text: return json::value(a.text("value"));
                   case ParamKind::optional_text: {
                     auto v = a.optional_text("value");
                     // The marker is a string, which keeps an absent value apart from a JSON null
                     // in the reply.
                     return v ? json::value(*v) : json::value("<absent>");
                   }
                   case ParamKind::number: return json::value(a.number("value"));
                   case ParamKind::optional_number: {
                     auto v = a.optional_number("value");
                     return v ? json::value(*v) : json::value("<absent>");
                   }
                   case ParamKind::optional_count: {
                     auto v = a.optional_count("value");
                     // Tests presence, not the number, so a count of 0 is echoed as 0 and not as
                     // "<absent>".
                     return v ? json::value(*v) : json::value("<absent>");
                   }
                   case ParamKind::flag: return json::value(a.flag("value"));
                   // Serves the JSON value, list and record kinds. A null reaches a json_value
                   // handler as null, while for an optional record has() is false and the marker
                   // is returned.
                   default: return a.has("value") ? a.json("value") : json::value("<absent>");
                 }
               }});
  };
  add("probe_text", ParamKind::text);
  add("probe_optional_text", ParamKind::optional_text);
  add("probe_number", ParamKind::number);
  add("probe_optional_number", ParamKind::optional_number);
  add("probe_optional_count", ParamKind::optional_count);
  add("probe_flag", ParamKind::flag);
  add("probe_json_value", ParamKind::json_value);
  add("probe_list", ParamKind::list);
  // The message given to fail() becomes the reason at the end of the rejection: {} yields "missing
  // field `name`". A null optional record resolves without this check failing it.
  const auto needs_name = [](const json::object& record) -> Status {
    if (!record.contains("name")) return fail("missing field `name`");
    return {};
  };
  add("probe_input_record", ParamKind::input_record, needs_name);
  add("probe_optional_record", ParamKind::optional_record, needs_name);
  // Two required texts let a single call be wrong in both, which shows which one is reported.
  table.add({.name = "two_texts",
             .params = {{"first", ParamKind::text}, {"second", ParamKind::text}},
             .handler = [](const CommandContext&) -> CommandOutcome { return ok_response(nullptr); }});
  return table;
}

struct KindCase {
  const char* command;
  const char* args;      // the JSON argument object
  bool resolved;
  const char* expected;  // the answer's JSON text, or the rejection reason after ": "
};

class DispatcherKinds : public ::testing::TestWithParam<KindCase> {};

// Table, state and dispatcher are built anew for each case, so no case depends on what another
// did.
TEST_P(DispatcherKinds, ReadsEachKindOrRejectsWithTheExactText) {
  const CommandTable table = kinds_table();
  AppState app{"/tmp/oak"};
  SessionState session;
  Dispatcher dispatcher(table, &app, &session);
  const KindCase& c = GetParam();
  auto args = parse_json(c.args);
  // Ends the case when the argument text is not a JSON object, before get_object reads it as one.
  ASSERT_TRUE(args && args->is_object());
  CommandReply reply = dispatcher.dispatch(c.command, args->get_object());
  ASSERT_EQ(reply.resolved, c.resolved) << reply.text;
  if (c.resolved) {
    EXPECT_EQ(reply.text, c.expected);
  } else {
    // Cases list only the reason; the prefix naming parameter and command is added here. For
    // probe_text with {} the whole text is "invalid args `value` for command `probe_text`: command
    // probe_text missing required key value".
    EXPECT_EQ(reply.text, "invalid args `value` for command `" + std::string(c.command) + "`: " + c.expected);
  }
}

// Required kinds tell a missing key from a null one: probe_text reports "missing required key" for
// {} and "invalid type: null" for a null, while probe_json_value accepts null as a value. Optional
// kinds treat both as absent. Keys match by case, so "Value" does not supply `value`. Kinds are
// not converted into each other: 0 is no flag and "3" no number, though the integer 3 is taken as
// a number and echoed as 3.0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DispatcherKinds,
    ::testing::Values(
        KindCase{"probe_text", R"({"value":"s1"})", true, R"("s1")"},
        KindCase{"probe_text", R"({})", false, "command probe_text missing required key value"},
        KindCase{"probe_text", R"({"value":null})", false, "invalid type: null, expected a string"},
        KindCase{"probe_text", R"({"value":5})", false, "invalid type: integer `5`, expected a string"},
        KindCase{"probe_text", R"({"Value":"s"})", false, "command probe_text missing required key value"},
        KindCase{"probe_optional_text", R"({})", true, R"("<absent>")"},
        KindCase{"probe_optional_text", R"({"value":null})", true, R"("<absent>")"},
        KindCase{"probe_optional_text", R"({"value":true})", false, "invalid type: boolean `true`, expected a string"},
        KindCase{"probe_number", R"({"value":3})", true, "3.0"},
        KindCase{"probe_number", R"({"value":2.5})", true, "2.5"},
        KindCase{"probe_number", R"({"value":"3"})", false, R"(invalid type: string "3", expected f64)"},
        KindCase{"probe_optional_number", R"({"value":null})", true, R"("<absent>")"},
        KindCase{"probe_optional_count", R"({})", true, R"("<absent>")"},
        KindCase{"probe_optional_count", R"({"value":0})", true, "0"},
        KindCase{"probe_optional_count", R"({"value":-1})", false, "invalid value: integer `-1`, expected u64"},
        KindCase{"probe_optional_count", R"({"value":2.5})", false, "invalid type: floating point `2.5`, expected u64"},
        KindCase{"probe_flag", R"({"value":false})", true, "false"},
        KindCase{"probe_flag", R"({"value":0})", false, "invalid type: integer `0`, expected a boolean"},
        KindCase{"probe_json_value", R"({"value":null})", true, "null"},
        KindCase{"probe_json_value", R"({"value":{"a":[1]}})", true, R"({"a":[1]})"},
        KindCase{"probe_json_value", R"({})", false, "command probe_json_value missing required key value"},
        KindCase{"probe_list", R"({"value":[1,"a"]})", true, R"([1,"a"])"},
        KindCase{"probe_list", R"({"value":{}})", false, "invalid type: map, expected a sequence"},
        KindCase{"probe_input_record", R"({"value":{"name":"x"}})", true, R"({"name":"x"})"},
        KindCase{"probe_input_record", R"({"value":{}})", false, "missing field `name`"},
        KindCase{"probe_input_record", R"({"value":[]})", false, "invalid type: sequence, expected struct ProbeInput"},
        KindCase{"probe_optional_record", R"({"value":null})", true, R"("<absent>")"},
        KindCase{"probe_optional_record", R"({"value":{}})", false, "missing field `name`"}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
      // Several cases share a command, and test names within a suite must be unique, so the case's
      // position is appended: the first is probe_text_0.
      return std::string(info.param.command) + "_" + std::to_string(info.index);
    });

TEST(Dispatcher, UnknownNamesMatchExactlyOrAreNotFound) {
  const CommandTable table = kinds_table();
  AppState app{"/tmp/oak"};
  SessionState session;
  Dispatcher dispatcher(table, &app, &session);
  // Changed case, surrounding spaces, an empty name and a mere prefix all miss, since names are
  // neither trimmed nor folded. The reply repeats the name as given, so the empty one leaves two
  // spaces in "Command  not found".
  for (const char* name : {"PROBE_TEXT", " probe_text", "probe_text ", "", "probe"}) {
    CommandReply reply = dispatcher.dispatch(name, json::object{});
    EXPECT_FALSE(reply.resolved);
    EXPECT_EQ(reply.text, "Command " + std::string(name) + " not found");
  }
}

TEST(Dispatcher, FirstBadParameterInOrderIsReported) {
  const CommandTable table = kinds_table();
  AppState app{"/tmp/oak"};
  SessionState session;
  Dispatcher dispatcher(table, &app, &session);
  // `first` is missing and `second` is a number, so both are wrong. Only `first` is reported,
  // because parameters are read in the order the command declares them.
  CommandReply reply = dispatcher.dispatch("two_texts", json::object{{"second", 1}});
  EXPECT_EQ(reply.text, "invalid args `first` for command `two_texts`: command two_texts missing required key first");
}

TEST(Dispatcher, BytesPayloadAndMissingStateReject) {
  const CommandTable table = kinds_table();
  AppState app{"/tmp/oak"};
  SessionState session;
  Dispatcher with_state(table, &app, &session);
  // With the state present the `app` parameter is satisfied, so the failure falls on `value`,
  // which cannot be looked up by key in a bytes payload.
  EXPECT_EQ(with_state.dispatch("probe_text", RawBytes{"abc"}).text,
            "invalid args `value` for command `probe_text`: command probe_text expected a value for key value but "
            "the IPC call used a bytes payload");
  // The arguments lack `value` too, but `app` comes first in the parameter list, so the missing
  // state is what gets reported.
  Dispatcher without_state(table, nullptr, nullptr);
  EXPECT_EQ(without_state.dispatch("probe_text", json::object{}).text,
            "state not managed for field `app` on command `probe_text`. You must call `.manage()` before using this "
            "command");
}

TEST(Dispatcher, BackendCommandsAnswerBareValues) {
  // The trailing slash is deliberate: data_root is answered exactly as given, while the folders
  // joined to it get no doubled slash.
  AppState app{"/data/root/"};
  SessionState session;
  Dispatcher dispatcher(command_table(), &app, &session);
  EXPECT_EQ(dispatcher.dispatch("health_check", json::object{}).text,
            R"({"ok":true,"version":"0.1.0","backend":"webkitgtk"})");
  // An empty bytes payload is no obstacle here, unlike for probe_text, whose `value` has to be
  // read from the arguments.
  EXPECT_EQ(dispatcher.dispatch("get_app_paths", RawBytes{}).text,
            R"({"data_root":"/data/root/","db_dir":"/data/root/db/starlingoak","secrets_dir":"/data/root/secrets"})");
  // The byte FF cannot occur in UTF-8, yet a file path may hold it. The answer carries U+FFFD, the
  // bytes EF BF BD, in its place. In both literals the hex escape ends only because `n` is not a
  // hex digit; a following letter from a to f would be taken into it.
  AppState odd{std::string("/tmp/bad\xFFname")};
  Dispatcher odd_dispatcher(command_table(), &odd, &session);
  EXPECT_EQ(odd_dispatcher.dispatch("get_app_paths", json::object{}).text.find("bad\xEF\xBF\xBDname") != std::string::npos,
            true);
}

TEST(ApiResponse, EnvelopeMembersInFixedOrder) {
  // A null result still writes the `data` member. Comparing text instead of parsed values is what
  // pins the member order.
  EXPECT_EQ(to_compact_json(ok_response(nullptr)), R"({"success":true,"data":null})");
  EXPECT_EQ(to_compact_json(ok_response(json::array{})), R"({"success":true,"data":[]})");
  EXPECT_EQ(to_compact_json(fail_response("say \"no\"\\\n")), R"({"success":false,"error":"say \"no\"\\\n"})");
}

}  // namespace
}  // namespace oak
