// Helpers of the start-up tests.
#pragma once

#include "core/app/tserver.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace StartupTest {

// The temporary home of this test program (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME below it).
QString home();
Tarvik::TServer& app();

// Runs the GUI thread's events until the predicate holds; false after a generous deadline.
bool waitUntil(const std::function<bool()>& predicate);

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
};

// The built program.
QString programPath();
// Starts the program (not waiting); quitAfterMs < 0 leaves the quit timer off.
void startProgram(QProcess& process, const ProgramHome& home, const QStringList& arguments, int quitAfterMs,
                  const QString& program = programPath());
// Starts it and waits for its end; answers the exit status byte (-1 as 255), or -2 when it
// crashed or did not end.
int runProgram(const ProgramHome& home, const QStringList& arguments, int quitAfterMs, QByteArray* out = nullptr,
               const QString& program = programPath());
QString readText(const QString& path);
// Waits until the file contains the text (a running program's log).
bool waitForText(const QString& path, const QString& text);

} // namespace StartupTest
