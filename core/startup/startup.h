// Start-up and shut-down of the program: main's sequence, the application object's init,
// managers and release, the look of the application, and the Linux additions (clean quit
// on SIGTERM/SIGINT, CALIDREX_QUIT_AFTER_MS).
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// A display of at least 1280 by 768 (asked before the application object exists); false
// when the size is unknown.
bool isLargeDisplay();
// Starts the crash reporter and, when it started, gives it the dump folder ("log" of the
// software's public data folder) and its two numbers.
void crashHandlerSetup();
// The crash reporter's dump folder: public root + software name + "/log/".
QString crashDumpFolder();
// Sets the application font to the appearance setting's font (after the font substitutes).
void loadApplicationFont();
// The style sheet the program's windows are drawn with: the widget library's dark look, then
// the program's own rules (the main frame, the colour-tag swatches, ...), which win where both
// apply. The application object sets it at start; tests and the screen gallery draw with it.
QString programStyleSheet();

namespace Tarvik {
class TServer;
}

// The software name ("CalidrexAnalyzer"), the prefix of the program's lines on stderr.
QString programName();
// Why start-up ends early (or what it could not use): one line "<program>: <reason>" on
// stderr and, once the log file is configured, a "[FAIL]" warning in the log.
void reportStartupProblem(const QString& reason);

// The files, folder or batch file of the command line that start-up does not open, and why
// (said on stderr as start-up runs; the window says it too).
enum class UnusedStartFiles : int {
    None = 0,
    NotToolMode,      // a start without -t opens none of them
    NoLauncher,       // tool mode without a known launching application (--openFrom)
    BatchFromStudio,  // a batch file (--jsonFile) given to a start from the studio
};
// From the command line's result (parseCommandLine), whether it named paths, whether the
// start is in tool mode (-t) and the launching application (0 inspector, 1 studio, 2 none).
UnusedStartFiles unusedStartFiles(int commandLineResult, bool pathsGiven, bool toolMode, int launchedFrom);

// main's sequence (steps 1 to 16) with the pieces registered through setStartupParts. The
// help is printed before any display is needed; without a usable display the program
// prints "<program>: cannot open a display: <reason>" on stderr and ends with exit code 1.
// Once the event loop runs, the log gets the line "started.".
int runMain(int argc, char** argv);
// Steps 7 to 15 with an existing application object (the command line of the application,
// the frame, init, the database check, the managers, the event loop, frame and release).
// helpShown tells whether it ended at the help text.
int runMainSequence(Tarvik::TServer& app, bool* helpShown = nullptr);

// SIGTERM and SIGINT end the event loop (quit) instead of the process; the environment
// variable CALIDREX_QUIT_AFTER_MS quits the event loops (a modal dialog's too) after that
// many milliseconds. Undone when the application object is destroyed.
void installQuitHandlers(QCoreApplication& app);

// Folder housekeeping of start-up and shut-down (per-process folders named by the pid).
// Creates the own cache folder (emptied when a dead process of the same id left it) and
// removes every other entry of the cache root except folders named by a live process, and
// the folders of the temp root named by a dead process.
void prepareProcessFolders();
// Deletes the readable and writable regular files directly in the own temp folder.
void emptyOwnTempFolder();
