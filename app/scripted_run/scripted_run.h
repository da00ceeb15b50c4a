#pragma once
// The whole program driven from a script, for the end-to-end test: started
// only when CORVANE_TEST_SCRIPT names a script file. One command a line, '#'
// starts a comment:
//
//   trigger <name>            a menu item or button of the main window; the
//                             dialog lines that follow answer its dialogs:
//     click <button>          a named button of the next dialog
//     choose <path>...        the next file or folder dialog's choice
//     cutoff <text>           the cutoff typed into the cutoff dialog
//     escape                  the next dialog (or file dialog) cancelled
//   await-enabled <name> <ms> until the named control is enabled
//   await-kept-forces <n> <ms> until n nodes keep an applied force
//   await-device-time <t> <ms> until the device has run t ms of its
//                             trajectory (servo ticks since it opened)
//   wait <ms>
//   screenshot <png path>     the main window as it stands on the screen
//   report-device             prints the largest force sent to the device
//                             and the kept forces
//   report-nodes              prints each node's centre in the device's
//                             application space, its contact reach and,
//                             with a device in use, where it shows in the
//                             main window
//   mouse <press|move|release> <x> <y>
//                             the left mouse button pressed, the mouse moved
//                             (with the button held after a press) or the
//                             button released at a point of the main window
//   exit                      File > Exit
//
// A line that does not read, a dialog left unanswered or a wait that times
// out ends the program with exit status 1 and a line on the standard error.
#include <string>

namespace QZR {

class Form1;

// Reads the script and starts it once the event loop runs; false, with a
// line on the standard error, when the script cannot be read.
bool startScriptedRun(Form1& window, const std::string& scriptPath);

}  // namespace QZR
