// The pages' script dialogs (alert, confirm, prompt, leave-page) shown as the
// application's own: a modal GTK dialog over the window, titled with the
// application's name instead of the page's oak:// address. Main thread only.
#pragma once

#include <webkit2/webkit2.h>

namespace oak {

// Every script dialog of `view` is answered by a dialog titled `title` (a
// text that lives as long as the view).
void title_script_dialogs(WebKitWebView* view, const char* title);

}  // namespace oak
