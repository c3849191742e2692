/*
 * Decides what becomes of each address the view wants to go to, and asks the user where each
 * download is saved. Navigation and new-window requests pass through decide_navigation(), which
 * shows own pages, downloads blob: and data: addresses, and refuses the rest after handing
 * requested web links to link_opener. Responses WebKit cannot display turn into downloads too.
 * Downloads started on the context then reach the save dialog, which sets their destination or
 * cancels them.
 */
#include "app/window/foreign_content.hpp"

#include <cstring>
#include <iostream>

#include "app/window/page_scheme.hpp"

namespace oak {
namespace {

bool has_scheme(const char* uri, const char* scheme) {
  // GLib gives the scheme in lower case, so a link written with HTTPS in capitals still matches
  // "https". It gives null when the text has no valid scheme, which counts as no match.
  const char* found = g_uri_peek_scheme(uri);
  return found != nullptr && std::strcmp(found, scheme) == 0;
}

// Addresses the system opens in its own programs: the browser, mail, messages
// and the phone (the school's reminders use all of them).
bool is_web_link(const char* uri) {
  return has_scheme(uri, "http") || has_scheme(uri, "https") || has_scheme(uri, "mailto") || has_scheme(uri, "sms") ||
         has_scheme(uri, "tel");
}

void open_in_system_browser(const char* uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    std::cerr << "[window] cannot open " << uri << " in the browser: " << error->message << std::endl;
    g_error_free(error);
  }
}

// One opener for the whole process, shared by all views; set_link_opener() replaces it.
LinkOpener link_opener = open_in_system_browser;

// Each path makes exactly one decision (use, ignore or download), because the caller tells WebKit
// that the request has been dealt with.
void decide_navigation(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  auto* navigation_decision = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation_decision);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri == nullptr) return webkit_policy_decision_ignore(decision);

  if (is_own_page_uri(uri)) {
    // An own page asked for in a new window is dropped, not loaded here: there is no second view,
    // and loading it would replace the current page.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return webkit_policy_decision_ignore(decision);
    return webkit_policy_decision_use(decision);
  }
  if (has_scheme(uri, "blob") || has_scheme(uri, "data")) return webkit_policy_decision_download(decision);
  // What the user clicked, and what our own pages open with window.open (only
  // our pages ever run here), go to the system; other loads a script starts on
  // its own (a frame, a redirect) are just refused.
  const bool asked_for = webkit_navigation_action_is_user_gesture(action) ||
                         type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  // The view stays where it is whether or not the opener runs. A clicked mailto: link calls the
  // opener and is then ignored; an https frame loaded without a gesture is only ignored.
  if (is_web_link(uri) && asked_for) link_opener(uri);
  webkit_policy_decision_ignore(decision);
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      decide_navigation(decision, type);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (!webkit_response_policy_decision_is_mime_type_supported(response)) {
        webkit_policy_decision_download(decision);
        return TRUE;
      }
      // FALSE leaves a displayable response to WebKit's default handling.
      return FALSE;
    }
  }
  return FALSE;
}

// window.open and target=_blank never make a second view.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

gboolean on_decide_destination(WebKitDownload* download, const char* suggested_name, gpointer user_data) {
  GtkWindow* parent = GTK_WINDOW(user_data);
  GtkWidget* dialog = gtk_file_chooser_dialog_new("Save file", parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  // A missing or empty suggestion becomes "download", so the name field never starts out blank.
  gtk_file_chooser_set_current_name(chooser, suggested_name && *suggested_name ? suggested_name : "download");
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    char* uri = gtk_file_chooser_get_uri(chooser);
    webkit_download_set_allow_overwrite(download, TRUE);  // the dialog has asked already
    webkit_download_set_destination(download, uri);
    g_free(uri);
  } else {
    // Every response other than Save, closing the dialog included, cancels the download.
    webkit_download_cancel(download);
  }
  gtk_widget_destroy(dialog);
  return TRUE;
}

// Hooks each download as it starts, before its destination is chosen, and passes the parent window
// on to the dialog.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer parent) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), parent);
}

}  // namespace

void keep_view_on_own_pages(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

void set_link_opener(LinkOpener opener) { link_opener = opener; }

void save_downloads_with_dialog(WebKitWebContext* context, GtkWindow* parent) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), parent);
}

}  // namespace oak
