// The application object of a fuzzing harness that needs the widget toolkit: offscreen, made
// once for the whole run and never destroyed (so the toolkit's caches stay reachable), with
// the settings in a folder of the run and the log messages dropped (writing the warnings an
// odd input causes costs more than reading it; CALIDREX_FUZZ_LOG=1 keeps them). Header-only;
// included by the harness's one source.
#pragma once

#include "tests/support/gui/event_rounds.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <cstdint>

namespace FuzzApplication {

// The run's own folder (settings, input files), removed when the run exits (the object itself
// stays, like the application); in memory where there is a writable /dev/shm, so that the
// input written and read again for every run costs no disk.
inline QTemporaryDir& folder()
{
    static QTemporaryDir* dir = [] {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        auto* made = memory.isDir() && memory.isWritable()
            ? new QTemporaryDir(memory.filePath() + QStringLiteral("/calidrex-fuzz-XXXXXX"))
            : new QTemporaryDir;
        std::atexit([] { folder().remove(); });
        return made;
    }();
    return *dir;
}

inline void start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIntValue("CALIDREX_FUZZ_LOG") == 0)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder().path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder().path());
}

// At the end of a run: the events the input posted are delivered, as the program's event
// loop delivers them (layout requests, updates, deferred deletions). Left in the queue they
// pile up over the runs, every object deleted later searches them, and the fuzzer takes the
// run that leaves them for a leak and looks for one after each run.
inline void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same for what must settle (a page shown on a scene): the events are delivered in
// rounds until a round delivers none, and a queue that still is not empty after a few rounds
// traps. A layout that asks for itself again without end keeps the program's GUI thread busy
// for as long as the page is shown.
inline void settlePostedEvents()
{
    constexpr int kBusyRounds = 8;
    if (!EventRounds::deliverUntilQuiet(kBusyRounds))
        __builtin_trap();
}

// The input written as a file of that name in the run's folder; its path, empty when it
// cannot be written.
inline QString inputFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace FuzzApplication
