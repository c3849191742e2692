// Keeps foreign content out of the window: the view only ever shows our own
// pages. Links to the web (and mail links) open in the system's browser,
// dropped files and every other address are refused, and blob:/data: links
// (the pages' CSV exports) become downloads that go through a save dialog.
// Main thread only.
#pragma once

#include <webkit2/webkit2.h>

namespace oak {

void keep_view_on_own_pages(WebKitWebView* view);

// Where web links go: the system's browser, unless a test puts its own.
using LinkOpener = void (*)(const char* uri);
void set_link_opener(LinkOpener opener);

// Every download of `context` asks where to save with a dialog over `parent`.
void save_downloads_with_dialog(WebKitWebContext* context, GtkWindow* parent);

}  // namespace oak
