// The windowed program: start-up in the order the program's parts rely on,
// the event loop, and shut-down.
#pragma once

namespace tess {

// Creates the application object, the settings holder, the main window and
// the about box (the busy indicator is made on first use), runs the event
// loop until the main window closes, frees the busy indicator and returns
// the window's exit status. The first argument after the
// program name, when it names a file, is opened on the window's first
// activation. Needs a display.
int RunMainWindow(int &argc, char **argv);

} // namespace tess
