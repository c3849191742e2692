/*
 * Answers a page's script dialogs with modal GTK ones. The signal handler picks the buttons by
 * dialog type, runs the dialog until the user responds, and writes the result back to WebKit
 * before destroying it. The title travels as the signal's user data, so it is used by pointer each
 * time a dialog opens.
 */
#include "app/window/script_dialogs.hpp"

#include <gtk/gtk.h>

namespace oak {
namespace {

GtkWidget* new_dialog(WebKitWebView* view, const char* title, GtkMessageType type, GtkButtonsType buttons,
                      const char* message) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // A view not yet placed in a window gets itself back as its toplevel, which is no GtkWindow; the
  // dialog then has no parent.
  GtkWindow* parent = gtk_widget_is_toplevel(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  // The message is passed through "%s" because GTK expects a format string: a page's "50% saved"
  // must appear as written and not be read as a conversion.
  GtkWidget* dialog = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             type, buttons, "%s", message ? message : "");
  gtk_window_set_title(GTK_WINDOW(dialog), title);
  return dialog;
}

// The entry a prompt types into, below the message.
GtkEntry* add_entry(GtkWidget* dialog, const char* default_text) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), default_text ? default_text : "");
  // Together with the default response below, this makes Enter in the entry act as OK.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  gtk_container_add(GTK_CONTAINER(area), entry);
  // gtk_dialog_run() shows the dialog but not widgets added to it, so the entry has to be shown by
  // itself.
  gtk_widget_show(entry);
  return GTK_ENTRY(entry);
}

gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* script_dialog, gpointer title) {
  const char* message = webkit_script_dialog_get_message(script_dialog);
  const auto* name = static_cast<const char*>(title);
  switch (webkit_script_dialog_get_dialog_type(script_dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: {
      GtkWidget* dialog = new_dialog(view, name, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, message);
      // Blocks this handler in a nested main loop until the user answers; other GTK events are
      // still processed meanwhile.
      gtk_dialog_run(GTK_DIALOG(dialog));
      gtk_widget_destroy(dialog);
      break;
    }
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM: {
      GtkWidget* dialog = new_dialog(view, name, GTK_MESSAGE_QUESTION, GTK_BUTTONS_OK_CANCEL, message);
      // Only OK confirms. Cancel, Escape and closing the dialog give other responses and count as
      // no, which for a leave-page question keeps the user on the page.
      const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
      webkit_script_dialog_confirm_set_confirmed(script_dialog, confirmed);
      gtk_widget_destroy(dialog);
      break;
    }
    case WEBKIT_SCRIPT_DIALOG_PROMPT: {
      GtkWidget* dialog = new_dialog(view, name, GTK_MESSAGE_QUESTION, GTK_BUTTONS_OK_CANCEL, message);
      GtkEntry* entry = add_entry(dialog, webkit_script_dialog_prompt_get_default_text(script_dialog));
      // Cancelling leaves the text unset, so the page's prompt() gives null.
      if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        // The text belongs to the entry, so it must be handed over before the dialog is destroyed.
        webkit_script_dialog_prompt_set_text(script_dialog, gtk_entry_get_text(entry));
      }
      gtk_widget_destroy(dialog);
      break;
    }
  }
  return TRUE;  // answered: WebKit shows no dialog of its own
}

}  // namespace

void title_script_dialogs(WebKitWebView* view, const char* title) {
  // The cast only fits the signal's untyped data pointer; the handler reads the title as const
  // again.
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), const_cast<char*>(title));
}

}  // namespace oak
