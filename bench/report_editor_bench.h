// What the report editor's benchmarks share: the program's application object in a home of
// their own, with the material registry and the collections the editor finds, the report
// cells registered; and offline pictures written as files.
#pragma once

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "bench/bench_application.h"
#include "bench/material_bench_pictures.h"
#include "core/paths/locationssetting.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

namespace ReportEditorBench {

// The application object (made on the first call; the names count only then) with its home,
// data and settings below the folder and the editor's registry and collections.
inline Tarvik::TServer& application(const QDir& home, const char* program, const QString& applicationName)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    Tarvik::TServer& app = BenchApplication::server(program, applicationName);
    LocationsSetting::setPublicUsersDir(home.filePath(QStringLiteral("users")));
    if (!app.findChild<Tarvik::MaterialTakedManager*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* registry = new Tarvik::MaterialTakedManager;
        registry->setParent(&app);
    }
    if (!app.findChild<CollectionManager*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly)) {
        auto* collections = new CollectionManager;
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(&app);
        collections->initTakedCollections();
    }
    Tarvik::registerReportCells();
    return app;
}

inline bool writeFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    return !bytes.empty() && file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// An offline picture of w x h (its thermal JPEG drawn from the seed) written at the path.
inline bool writeOfflinePicture(const QString& path, int width, int height, int seed)
{
    return writeFile(path, MaterialBench::offlinePicture(MaterialBench::jpeg(width, height, seed), width, height, seed));
}

} // namespace ReportEditorBench
