// Handing the process over to the desktop window. The window lives in its own
// executable, `starlingoak-window`, beside `starlingoak`: only it loads GTK
// and WebKit, so `invoke`, `serve` and the tools start without them. The hand
// over replaces this process (same id, same standard streams), so whoever
// started `starlingoak` sees the window's output and exit code.
#pragma once

#include <string>

namespace oak {

// True when a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY set).
bool window_available();

// The window executable: `starlingoak-window` in the folder of the running
// executable.
std::string window_executable_path();

// Replaces this process with the window. Returns only when that fails, with
// the reason ("cannot start the window PATH: TEXT").
std::string hand_over_to_window();

}  // namespace oak
