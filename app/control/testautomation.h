// The automation channel of the test build: a local socket over which an end-to-end test
// drives the running program as a user would (find a widget, click, type, read texts and
// table cells, wait for a state, grab the window). It is compiled only into the Debug test
// build (CMake option CALIDREX_TEST_AUTOMATION) and opened only when the environment names its
// socket and the token of the test that started the program, so a normal run never listens
// on anything.
//
// One JSON object a line each way. A request {"cmd": ..., "token": ..., ...} gets one answer
// {"ok": true, ...} or {"ok": false, "error": "..."}. A request without the token (or with
// another one) is refused and its connection closed: another process of the user that finds
// the socket can neither drive the program nor have it write files. A widget is named by a path of object
// names separated by '/': the first part is a top-level widget ("@modal" for the active
// modal dialog, "@active" for the active window), each further part is found among the
// descendants of the previous one ("=Text" matches a widget showing that text, "~Class" a
// widget of that class, "?Tip" a widget with that tool tip). Commands:
//   tree {path}                  visible widgets below path (name, class, text)
//   texts {path}                 every text a user can see below path
//   get {path, property}         a property as text ("shownText": the text the widget shows,
//                                a progress ring's percentage as "45%"; "visible")
//   click {path}                 a left click in the widget's centre (posted, answered first);
//                                with row (and column) on an item view, in that cell's centre;
//                                with action on an open menu, on that entry (object name or text);
//                                "double": true makes it a double click
//   mouse {path, kind, x, y}     press/move/release/click/double/context (the context-menu
//                                request of a right click) at (x, y); "scene": true
//                                maps scene coordinates of a graphics view to its viewport,
//                                "picture": true the pixels of the picture it shows ("of":
//                                the picture's own width when x, y are in its own pixels);
//                                mapped again when the event is delivered
//   type {path, text, key}       keys typed into the widget (key: "Return", "Tab", ...)
//   set {path, property, value}  a property written (combo index, spin value, ...)
//   cell {path, row, column}     a cell of an item view's model as shown; rows/columns too
//   sceneTexts {path}            the texts of the text items a graphics view shows
//   graphics {path}              the items a graphics view shows in its viewport: class, text
//                                (text items) and rectangle in the viewport's pixels
//   items {path}                 every row of every visible item view below path: its view,
//                                text and picture (the decoration drawn at 16 x 16, a PNG in
//                                base64, empty when it shows none)
//   wait {path, property, equals|contains, timeoutMs}  answers when it holds (or fails)
//   grab {path, file}            the widget's window drawn to a PNG file
//   trigger {path, action}       a QAction of the widget (by object name or text) triggered
//   pid {}                       the program's process id
//   notes {}                     every note (CNomalMessage) shown so far: state and plain text
//   pace {what, ms}              a pause of ms before each step of a long task, so a test can
//                                act while it runs (0 ends it); what: "videoExport" (each
//                                frame of a video's temperature export; a cancel ends the
//                                pause at once)
//   camera {action, serial}      a simulated camera pulled out ("unplug") or plugged in again
//                                ("plug"), reported to the device manager as the plug notifier
//                                reports it ("quiet": true pulls it out without a report, as
//                                on a machine without udev)
//   quit {}                      the application's event loop ended
#pragma once

#ifdef CALIDREX_TEST_AUTOMATION

class QObject;

namespace TestAutomation {

// The environment variable that names the socket.
constexpr const char* socketVariable = "CALIDREX_AUTOMATION_SOCKET";
// The environment variable with the token every request carries (at least minimumTokenLength
// characters; the test makes it from random bytes).
constexpr const char* tokenVariable = "CALIDREX_AUTOMATION_TOKEN";
constexpr int minimumTokenLength = 32;

// Opens the channel when the environment names a socket and a token; answers whether it
// listens.
bool startFromEnvironment(QObject* parent);

} // namespace TestAutomation

#endif
