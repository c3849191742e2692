// `starlingoak-window`: the desktop window way in on its own, so that only
// this executable loads GTK and WebKit. `starlingoak` hands over to it.
#include "app/modes.hpp"

int main() { return oak::run_window(); }
