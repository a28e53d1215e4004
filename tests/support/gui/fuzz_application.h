// The application object of a fuzzing harness that needs the widget toolkit: offscreen, made
// once for the whole run and never destroyed (so the toolkit's caches stay reachable), with
// the settings in a folder of the run. Header-only; included by the harness's one source.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdlib>
#include <cstdint>

namespace FuzzApplication {

// The run's own folder (settings, input files), removed when the run exits (the object itself
// stays, like the application).
inline QTemporaryDir& folder()
{
    static QTemporaryDir* dir = [] {
        auto* made = new QTemporaryDir;
        std::atexit([] { folder().remove(); });
        return made;
    }();
    return *dir;
}

inline void start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder().path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder().path());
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
