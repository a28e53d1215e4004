// A library database file from outside (a copied or damaged "CollectionDatabase.db"): opened
// and read the way start-up and the library read it.
#include "app/control/library/database/filemgmtdatabase.h"
#include "core/paths/locationssetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Environment
{
    Environment()
    {
        static int argc = 1;
        static char name[] = "library_db_open";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        LocationsSetting::setPublicUsersDir(dir.path());
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
    }
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment environment;
    const QString path = LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db"));
    QFile::remove(path + QStringLiteral("-journal"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    FileMgmtDatabase database(nullptr);
    if (!database.openDatabase("/nonexistent/", "CollectionDatabase.db"))
        return 0;
    std::vector<MaterialSql> materials;
    std::vector<CollectionSql> collections;
    std::vector<CustomFusionMatchParam> alignments;
    QList<DocumentProperty> properties;
    int version = 0;
    std::string software;
    database.getDatabaseVersion(version);
    database.getSoftwareVersion(software);
    if (!database.getAllMaterials(materials) || !database.getAllFusionMatchCustomParam(alignments) ||
        !database.getDocumentProperties(properties))
        std::abort(); // an open database always reads (a failed query reads as no rows)
    database.getAllCollections(collections);
    for (const CollectionSql& collection : collections) {
        std::vector<MaterialExtendData> rows;
        database.getMaterialExtendData(rows, collection.rowid);
    }
    return 0;
}
