// The desktop window way in. The window exists first, then the set-up step
// runs, then the pages' calls are let through: none can arrive earlier,
// because the page loads only once the main loop runs.
#include <gtk/gtk.h>

#include <memory>

#include "app/modes.hpp"
#include "app/window/command_worker.hpp"
#include "app/window/main_window.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "lib/startup.hpp"
#include "store/kept_reads.hpp"

namespace oak {

int run_window() {
  if (!gtk_init_check(nullptr, nullptr)) exit_startup_failure("cannot open the display");

  MainWindow window(embedded_pages());
  window.show();

  // A long-running program keeps what it read while the files stay as read.
  keep_collection_reads(kept_reads_setting());
  auto runtime = setup_app(BackgroundSync::start);
  if (!runtime) exit_startup_failure(runtime.error());
  warn_when_key_does_not_open_folder((*runtime)->app);

  Dispatcher dispatcher(command_table(), &(*runtime)->app, &(*runtime)->session);
  {
    CommandWorker worker(dispatcher);
    window.attach_commands(worker);
    gtk_main();
    // The worker finishes the command in progress before the process ends.
  }
  return 0;
}

}  // namespace oak
