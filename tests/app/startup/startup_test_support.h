// Helpers of the start-up tests.
#pragma once

#include "core/app/tserver.h"

#include <QProcess>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace StartupTest {

// The temporary home of this test program (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME below it).
QString home();
Tarvik::TServer& app();

// Runs the GUI thread's events until the predicate holds; false after a generous deadline.
[[nodiscard]] bool waitUntil(const std::function<bool()>& predicate);

// A folder of its own for one process test, with HOME and the XDG folders inside.
struct ProgramHome
{
    explicit ProgramHome(const QString& name);
    QString root;
    QString dataHome() const { return root + QStringLiteral("/data"); }
    QString configHome() const { return root + QStringLiteral("/config"); }
    // <data>/Calidrex/<application>/
    QString appData(const QString& application = QStringLiteral("CalidrexAnalyzer")) const;
    QString logFile(const QString& application = QStringLiteral("CalidrexAnalyzer")) const;
    QProcessEnvironment environment(int quitAfterMs) const;
    // Crash notes left in the program's crash folder.
    QStringList crashNotes() const;
};

// The built program.
QString programPath();
// Starts the program (not waiting); quitAfterMs < 0 leaves the quit timer off.
void startProgram(QProcess& process, const ProgramHome& home, const QStringList& arguments, int quitAfterMs,
                  const QString& program = programPath());

struct RunOptions
{
    // The state that shows the program is up: one more log line ending in ">>" + readyText
    // than before the start. The program is then ended with SIGTERM.
    QString readyText = QStringLiteral("started.");
    // The log to watch; empty: home.logFile().
    QString logFile;
    QString program = programPath();
    // Started without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM.
    bool withoutDisplay = false;
    // Variables set on top of the home's environment.
    QMap<QString, QString> environment;
};

struct ProgramResult
{
    int exitCode = -2; // the exit status byte (-1 as 255); -2 when it crashed or did not end
    QByteArray out;
    QByteArray err;
};

// Runs the program until it ends by itself, or until it is up (RunOptions::readyText) and
// then ended with SIGTERM; a generous deadline for both.
ProgramResult runProgram(const ProgramHome& home, const QStringList& arguments, const RunOptions& options = {});
// Starts the program and waits until its log shows it is up (false after the deadline).
bool startAndWaitUntilUp(QProcess& process, const ProgramHome& home, const QStringList& arguments,
                         const QString& logFile = QString());
QString readText(const QString& path);
// Waits until the file contains the text (a running program's log, or this process's),
// looking again every few milliseconds; false after a generous deadline.
bool waitForText(const QString& path, const QString& text);

} // namespace StartupTest
