// The desktop window driven in this process under a virtual display: the
// bridge, the caller checks, the content policy, foreign navigation and
// downloads. Run by `make test-window` through xvfb-run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <thread>

#include "app/window/command_worker.hpp"
#include "app/window/foreign_content.hpp"
#include "app/window/main_window.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"
#include "lib/command_table.hpp"
#include "pages/page_table.hpp"
#include "support/fake_page_table.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

}  // namespace

// The web links the window handed to the browser.
std::vector<std::string>& opened_links() {
  // One list for the whole process: the link opener set in main() adds to it and it lasts from
  // test to test, so a test that reads it must clear it first.
  static std::vector<std::string> links;
  return links;
}

namespace {

// Runs the GTK main loop until `done` holds or `limit` passes.
bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the time, so one that already holds succeeds without a turn of
  // the loop.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // FALSE means do not wait for an event, otherwise a quiet loop could block here past the
    // limit. The short sleep below keeps the wait from using a full processor core.
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A table of its own: the real commands plus two that show timing.
const CommandTable& test_commands() {
  static const CommandTable table = [] {
    CommandTable t;
    for (const auto& entry : command_table().entries()) t.add(*entry);
    t.add({.name = "slow_cmd",
           .params = {},
           .answer = AnswerKind::bare,
           .handler = [](const CommandContext&) -> CommandOutcome {
             // Two tests depend on this length: one expects the pair of calls to take at least 600
             // ms, the other counts 25 ms timer ticks while it passes.
             std::this_thread::sleep_for(600ms);
             return json::value("slow");
           }});
    return t;
  }();
  return table;
}

// Puts a real window on the fake pages, with a worker between the bridge and the dispatcher. Tests
// act on the page through run_js() and call(), which turn the GTK loop themselves until the page
// has answered.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<MainWindow>(pages_.table());
    worker_ = std::make_unique<CommandWorker>(dispatcher_);
    window_->attach_commands(*worker_);
    // Connected before the loop first turns, so the end of the start page's load cannot be missed.
    // The unary plus turns the lambda into the plain function pointer that G_CALLBACK can cast.
    g_signal_connect(window_->view(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer n) {
                       if (e == WEBKIT_LOAD_FINISHED) ++*static_cast<int*>(n);
                     }),
                     &loads_);
    window_->show();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a page
    // that did not load.
    ASSERT_TRUE(spin_until([&] { return loads_ > 0; })) << "the start page never loaded";
  }
  void TearDown() override {
    // Taken down in the reverse of the order SetUp built them, and while the dispatcher the worker
    // was given still exists.
    worker_.reset();
    window_.reset();
  }

  std::string uri() const { return webkit_web_view_get_uri(window_->view()); }

  // Runs `body` as an async function in the page; gives its value as text.
  std::string run_js(const std::string& body) {
    struct Outcome {
      bool finished = false;
      std::string text;
    } outcome;
    // The text is run as the body of an async function, so it may use await and return, and WebKit
    // waits for a returned promise. The -1 says that the text ends at its null character.
    webkit_web_view_call_async_javascript_function(
        window_->view(), body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
          auto* out = static_cast<Outcome*>(data);
          GError* error = nullptr;
          // A script that throws gives a null value and sets the error. Its message becomes the
          // result text, so a comparison in a test shows what went wrong.
          JSCValue* value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
          if (value == nullptr) {
            out->text = std::string("JS error: ") + error->message;
            g_error_free(error);
          } else {
            // The conversion gives a new string that must be freed with g_free. A script that
            // returns nothing gives the text "undefined".
            char* text = jsc_value_to_string(value);
            out->text = text;
            g_free(text);
            g_object_unref(value);
          }
          out->finished = true;
        },
        &outcome);
    if (!spin_until([&] { return outcome.finished; })) return "JS timed out";
    return outcome.text;
  }

  // The message is pasted in as JavaScript source, not JSON, so keys may go without quotes and a
  // bare 'text' literal can be sent to provoke a refusal.
  std::string call(const std::string& message) {
    return run_js("return await window.webkit.messageHandlers.oak.postMessage(" + message + ");");
  }

  // The probe script stands in the head so that its listener is ready before the parser reaches
  // the inline script in the body. That inline script is there to be blocked.
  testing::FakePageTable pages_{{
      {"/index.html",
       "<!doctype html><html><head><script src=\"/probe.js\"></script></head>"
       "<body><p>start</p><script>window.inlineRan = true;</script></body></html>"},
      {"/probe.js",
       "window.violations = [];"
       "document.addEventListener('securitypolicyviolation', e => window.violations.push(e.violatedDirective));"},
      {"/other/index.html", "<!doctype html><html><body>other</body></html>"},
  }};
  // The dispatcher receives pointers to the state and the session, so both are declared before it
  // and outlive it.
  AppState app_{fs::temp_directory_path() / "oak-window-test"};
  SessionState session_;
  Dispatcher dispatcher_{test_commands(), &app_, &session_};
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<CommandWorker> worker_;
  int loads_ = 0;
};

TEST_F(WindowTest, ShowsTheStartPageOnOurOwnScheme) {
  EXPECT_EQ(uri(), "oak://app/");
  EXPECT_EQ(run_js("return document.querySelector('p').textContent;"), "start");
  // Pages on a private scheme are not a secure context by themselves, and crypto.subtle exists in
  // secure contexts only. The storage check needs the page to have a real origin.
  EXPECT_EQ(run_js("return String(window.isSecureContext);"), "true");
  EXPECT_EQ(run_js("localStorage.setItem('k', 'v'); return localStorage.getItem('k');"), "v");
  EXPECT_EQ(run_js("return typeof crypto.subtle.digest;"), "function");
}

TEST_F(WindowTest, TheBridgeAnswersInTheProtocolShape) {
  // The reply is compared as text, so the order of its keys and the reported version are part of
  // the check.
  EXPECT_EQ(call("{command: 'health_check', args: {}}"),
            R"({"resolved":true,"value":{"ok":true,"version":"0.1.0","backend":"webkitgtk"}})");
  EXPECT_EQ(call("{command: 'no_such_cmd', args: {}}"),
            R"({"resolved":false,"error":"Command no_such_cmd not found"})");
  // An object without a command and a value that is no object get different errors, so the shape
  // is checked before the command.
  EXPECT_EQ(call("{args: {}}"), R"({"resolved":false,"error":"the bridge call needs a `command` text"})");
  EXPECT_EQ(call("'health_check'"), R"({"resolved":false,"error":"the bridge call must be a JSON object"})");
}

TEST_F(WindowTest, CommandsRunOneAtATimeOffTheMainThread) {
  const auto started = std::chrono::steady_clock::now();
  // The slow call is sent first; the quick one waits for it.
  const std::string answers = run_js(
      "const bridge = window.webkit.messageHandlers.oak;"
      "const order = [];"
      "const slow = bridge.postMessage({command: 'slow_cmd', args: {}}).then(r => order.push(r));"
      "const quick = bridge.postMessage({command: 'health_check', args: {}}).then(r => order.push('quick'));"
      "await Promise.all([slow, quick]);"
      "return order.join(' ');");
  // The slow call adds its whole reply to the list and the quick one just a word, in the order
  // they finish. Run side by side, the quick one would come first.
  EXPECT_EQ(answers, R"({"resolved":true,"value":"slow"} quick)");
  EXPECT_GE(std::chrono::steady_clock::now() - started, 600ms);
}

TEST_F(WindowTest, TheMainLoopStaysFreeWhileACommandRuns) {
  bool answered = false;
  int ticks = 0;
  webkit_web_view_call_async_javascript_function(
      window_->view(), "return await window.webkit.messageHandlers.oak.postMessage({command: 'slow_cmd', args: {}});",
      -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject*, GAsyncResult*, gpointer done) { *static_cast<bool*>(done) = true; }, &answered);
  // The timer lives in the same main loop as the window, so it ticks only while that loop is free.
  // It would end itself after 1000 ticks, or 25 s, well past the 10 s limit of the wait, so it
  // still exists when it is removed below.
  guint timer = g_timeout_add(
      25, [](gpointer count) -> gboolean { return ++*static_cast<int*>(count) < 1000; }, &ticks);
  ASSERT_TRUE(spin_until([&] { return answered; }));
  g_source_remove(timer);
  // 600 ms of command at 25 ms per tick: a blocked loop would show none.
  EXPECT_GE(ticks, 10);
}

TEST_F(WindowTest, ThePolicyBlocksInlineScriptsButAllowsRunTimeCompiling) {
  EXPECT_EQ(run_js("return typeof window.inlineRan;"), "undefined");
  // Exactly one violation, from the inline script: loading the probe file from the window's own
  // pages raised none.
  EXPECT_EQ(run_js("return window.violations.join(',');"), "script-src-elem");
  EXPECT_EQ(run_js("return String(new Function('return 6 * 7')());"), "42");
  // Nothing needs to listen at that address. A refused connection would also throw, so the
  // recorded violation is what tells a block by the policy from a plain network failure.
  EXPECT_EQ(run_js("try { await fetch('http://127.0.0.1:9/x'); return 'fetched'; }"
                   " catch (e) { return window.violations.includes('connect-src') ? 'blocked' : 'failed'; }"),
            "blocked");
}

TEST_F(WindowTest, NeverLeavesOurOwnPages) {
  run_js("window.location.href = 'oak://app/other/'; return 'ok';");
  // The start page's load was counted in SetUp, so the second page is there once the count passes
  // 1.
  ASSERT_TRUE(spin_until([&] { return loads_ > 1; }));
  EXPECT_EQ(uri(), "oak://app/other/");
  EXPECT_EQ(run_js("return document.body.textContent;"), "other");

  // The web, a dropped file's address and blank pages all stay out.
  opened_links().clear();
  // The last target uses the program's own scheme with a different host, which shows that the
  // scheme alone does not let a navigation through.
  for (const char* target : {"https://example.com/a", "file:///etc/hostname", "about:blank", "oak://elsewhere/"}) {
    run_js(std::string("window.location.href = '") + target + "'; return 'ok';");
    // The condition is never true, so this simply turns the loop for 300 ms. A refused navigation
    // gives no event to wait for, and an allowed one needs the time to show.
    spin_until([] { return false; }, 300ms);
    EXPECT_EQ(uri(), "oak://app/other/") << target;
  }
  // The same rule must hold when the load is started on the view itself and not by a script in the
  // page.
  webkit_web_view_load_uri(window_->view(), "file:///etc/hostname");
  spin_until([] { return false; }, 300ms);
  EXPECT_EQ(uri(), "oak://app/other/");

  // No second view; a link to the web in a new window goes to the browser.
  EXPECT_EQ(run_js("return String(window.open('oak://app/'));"), "null");
  run_js(
      "const link = document.createElement('a');"
      "link.href = 'https://example.com/b'; link.target = '_blank';"
      "document.body.appendChild(link); link.click(); return 'ok';");
  spin_until([] { return false; }, 300ms);
  EXPECT_EQ(uri(), "oak://app/other/");
  // Scripts run from the test count as the user's own actions.
  EXPECT_EQ(opened_links(), (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
}

TEST_F(WindowTest, ForeignContentCannotCallTheBridge) {
  // Content the program did not serve never shows, so it never gets to call.
  webkit_web_view_load_html(window_->view(),
                            "<script>window.webkit.messageHandlers.oak.postMessage({command:'health_check'})"
                            ".then(r => document.title = r);</script>",
                            "https://example.com/");
  spin_until([] { return false; }, 500ms);
  EXPECT_EQ(uri(), "oak://app/");
  // The title is null when a page has none, so it is replaced by an empty text before the search.
  // The foreign script would have put the bridge's reply there.
  const char* title = webkit_web_view_get_title(window_->view());
  EXPECT_EQ(std::string(title ? title : "").find("\"resolved\":true"), std::string::npos);
}

// The window on the built pages, with an owner signed in, as a user launches it.
class BuiltPagesWindowTest : public WindowTest {
 protected:
  // Does not call the base SetUp, so there are no fake pages and no wait for a load; the test
  // itself waits for the dashboard.
  void SetUp() override {
    ::setenv("LOCAL_DB_ENCRYPTION_KEY", std::string(64, 'c').c_str(), 1);
    // The dispatcher holds a pointer to this state, so it sees the new folder although it was
    // built earlier. The process id keeps runs at the same time apart.
    app_.data_root = fs::temp_directory_path() / ("oak-window-first-paint-" + std::to_string(::getpid()));
    fs::remove_all(app_.data_root);
    fs::create_directories(app_.db_dir());
    fs::create_directories(app_.secrets_dir());
    // Goes through the same dispatcher, and so the same session, that the window's worker uses.
    // That is how the window opens with the owner signed in.
    const CommandReply registered = dispatcher_.dispatch(
        "auth_register_owner", json::object{{"email", "paint@oak.example"},
                                            {"password", "Paint-Horse-9"},
                                            {"firstName", "Paula"},
                                            {"lastName", "Paint"},
                                            {"companyName", "First Paint School"}});
    ASSERT_TRUE(registered.resolved) << registered.text;
    // Started after the registration, so the time reported later covers the window and its pages
    // alone.
    launched_ = std::chrono::steady_clock::now();
    window_ = std::make_unique<MainWindow>(embedded_pages());
    worker_ = std::make_unique<CommandWorker>(dispatcher_);
    window_->attach_commands(*worker_);
    window_->show();
  }
  void TearDown() override {
    // The worker and the window must be gone before the data folder they use is removed.
    WindowTest::TearDown();
    fs::remove_all(app_.data_root);
  }
  std::chrono::steady_clock::time_point launched_;
};

TEST_F(BuiltPagesWindowTest, TheOwnersDashboardShowsAndItsFirstPaintIsReported) {
  // The condition runs a script, which turns the loop itself for up to 10 s. While the page is
  // still loading, an error text or "false" is not "true", so the question is asked again.
  ASSERT_TRUE(spin_until([&] { return run_js("return String(document.body.innerText.includes('Paula Paint'));") == "true"; },
                         30s))
      << "the dashboard never showed the signed-in owner";
  const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched_);
  EXPECT_EQ(run_js("return location.pathname;"), "/dashboard");
  const std::string paint = run_js(
      "const p = performance.getEntriesByName('first-contentful-paint')[0];"
      "return p ? String(Math.round(p.startTime)) : 'not reported';");
  // A figure for the README, not a check: the machine's load moves it.
  std::cout << "first paint (window, owner's dashboard): first contentful paint " << paint
            << " ms after the navigation started; dashboard shown " << shown.count()
            << " ms after the window was made" << std::endl;
}

// Answers the next script dialog as a user would and notes what it showed.
struct DialogAnswer {
  GtkResponseType response = GTK_RESPONSE_OK;
  std::string typed;  // put into a prompt's entry
  bool seen = false;
  std::string title;
  std::string message;
};

// Runs as a timer inside the loop that run_js() turns, because the page's script stands still
// until its dialog is answered. It asks to be called again until a visible message dialog is
// found, and removes itself once it has responded.
gboolean answer_script_dialog(gpointer data) {
  auto* answer = static_cast<DialogAnswer*>(data);
  // The caller owns the list but not the windows in it, so both ways out free the list and nothing
  // more.
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    if (!GTK_IS_MESSAGE_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
    answer->seen = true;
    answer->title = gtk_window_get_title(GTK_WINDOW(w->data)) ?: "";
    char* text = nullptr;
    g_object_get(w->data, "text", &text, nullptr);
    answer->message = text ? text : "";
    g_free(text);
    // A prompt has its text entry in the message area. An alert or a confirm has none, so the loop
    // below changes nothing for them.
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(w->data));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* c = children; c != nullptr; c = c->next) {
      if (GTK_IS_ENTRY(c->data)) gtk_entry_set_text(GTK_ENTRY(c->data), answer->typed.c_str());
    }
    g_list_free(children);
    gtk_dialog_response(GTK_DIALOG(w->data), answer->response);
    g_list_free(windows);
    return G_SOURCE_REMOVE;
  }
  g_list_free(windows);
  return G_SOURCE_CONTINUE;
}

TEST_F(WindowTest, ScriptDialogsCarryTheApplicationsNameNotThePageAddress) {
  struct Case {
    const char* script;
    const char* message;
    GtkResponseType response;
    const char* typed;
    const char* result;
  };
  // An alert returns nothing, hence "undefined". Cancelling a prompt gives null even though "x"
  // was typed, so the entry's text must not leak into the result.
  const Case cases[] = {
      {"alert('Saved.');", "Saved.", GTK_RESPONSE_OK, "", "undefined"},
      {"return confirm('Delete the class?');", "Delete the class?", GTK_RESPONSE_OK, "", "true"},
      {"return confirm('Delete the class?');", "Delete the class?", GTK_RESPONSE_CANCEL, "", "false"},
      {"return prompt('New name?', 'Grade 1');", "New name?", GTK_RESPONSE_OK, "Grade 2", "Grade 2"},
      {"return String(prompt('New name?', 'Grade 1'));", "New name?", GTK_RESPONSE_CANCEL, "x", "null"},
  };
  for (const Case& c : cases) {
    DialogAnswer answer;
    answer.response = c.response;
    answer.typed = c.typed;
    const guint finder = g_timeout_add(100, answer_script_dialog, &answer);
    const std::string result = run_js(c.script);
    // After an answer the timer has removed itself, and removing it twice would make GLib
    // complain. Without an answer it must go now, since it points at a variable that ends with
    // this pass.
    if (!answer.seen) g_source_remove(finder);
    ASSERT_TRUE(answer.seen) << "no dialog for " << c.script;
    EXPECT_EQ(answer.title, "Starling Oak School") << c.script;
    EXPECT_EQ(answer.message, c.message);
    EXPECT_EQ(result, c.result) << c.script;
  }
}

TEST_F(WindowTest, ADownloadGoesThroughTheSaveDialog) {
  const fs::path target = fs::temp_directory_path() / ("oak-window-download-" + std::to_string(::getpid()) + ".csv");
  // A file left by an earlier run could otherwise satisfy the content check without a download.
  fs::remove(target);
  // Answers the save dialog as a user would, once it shows.
  struct Answer {
    fs::path file;
    bool seen = false;
    std::string suggested;
    int ticks = 0;
  } answer{target, false, {}, 0};
  guint finder = g_timeout_add(
      200,
      [](gpointer data) -> gboolean {
        auto* a = static_cast<Answer*>(data);
        // Never leave the test stuck in the dialog's own loop.
        const int response = ++a->ticks > 25 ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_ACCEPT;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w != nullptr; w = w->next) {
          if (!GTK_IS_FILE_CHOOSER_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
          auto* chooser = GTK_FILE_CHOOSER(w->data);
          // First sight of the dialog: note the suggested name, then point the dialog at the
          // scratch file. The break leads to the shared clean-up below, which keeps the timer
          // running for the tick that answers.
          if (!a->seen) {
            char* suggested = gtk_file_chooser_get_current_name(chooser);
            a->seen = true;
            a->suggested = suggested ? suggested : "";
            g_free(suggested);
            gtk_file_chooser_set_current_folder(chooser, a->file.parent_path().c_str());
            gtk_file_chooser_set_current_name(chooser, a->file.filename().c_str());
            break;  // answer on a later tick, once the folder has loaded
          }
          gtk_dialog_response(GTK_DIALOG(w->data), response);
          g_list_free(windows);
          return G_SOURCE_REMOVE;
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
      },
      &answer);
  // The content is made in the page as a blob, so the download needs no server and no fake page.
  run_js(
      "const link = document.createElement('a');"
      "link.href = URL.createObjectURL(new Blob(['name,grade\\nAda,7\\n'], {type: 'text/csv'}));"
      "link.download = 'students.csv';"
      "document.body.appendChild(link); link.click(); return 'clicked';");
  // The file is read afresh on each pass and compared whole. A missing file reads as empty and a
  // half-written one differs, so both just lead to another pass.
  const bool saved = spin_until(
      [&] {
        std::ifstream in(target);
        return std::string(std::istreambuf_iterator<char>(in), {}) == "name,grade\nAda,7\n";
      },
      10s);
  // A saved file means that the dialog was answered and the timer has already ended itself.
  if (!saved) g_source_remove(finder);
  EXPECT_TRUE(answer.seen) << "no save dialog";
  EXPECT_EQ(answer.suggested, "students.csv");
  EXPECT_TRUE(saved) << "the file was not written to " << target;
  // Clicking the download link must not move the window off its page.
  EXPECT_EQ(uri(), "oak://app/");
  fs::remove(target);
}

}  // namespace
}  // namespace oak

int main(int argc, char** argv) {
  // The pages' own storage goes to a scratch folder, not the user's.
  const std::string scratch = (std::filesystem::temp_directory_path() / "oak-window-test-xdg").string();
  // Each variable gets a folder of its own name under the scratch folder. They are set before GTK
  // starts, because GLib reads them once and keeps the result.
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    setenv(name, (scratch + "/" + name).c_str(), 1);
  }
  // Keeps desktop settings in memory, so the tests neither depend on the user's settings nor
  // change them.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  ::testing::InitGoogleTest(&argc, argv);
  // Web links are recorded in the list instead of opening a browser during the tests.
  oak::set_link_opener([](const char* uri) { oak::opened_links().push_back(uri); });
  // Unlike gtk_init, which ends the program, this form returns false without a display, so the
  // hint can be printed.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "window tests need a display (run them through xvfb-run)\n");
    return 1;
  }
  // The result is kept so that the scratch folder can be removed before the program returns it.
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(scratch);
  return result;
}
