// A library database file from outside (a copied or damaged "CollectionDatabase.db"): opened
// and read the way start-up and the library read it.
#include "app/control/library/database/filemgmtdatabase.h"
#include "core/paths/locationssetting.h"
#include "fuzz/fuzz_folder.h"
#include "platform/sqlink/sqlink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The library object and the second connection (each with its connection thread) are kept
// across inputs and closed after each, as a program that opens its library again; the folder
// is in memory where the system allows (every open of the library syncs it).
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
        database = std::make_unique<FileMgmtDatabase>(nullptr);
    }
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir{fuzzfolder::folderTemplate(QStringLiteral("library_db_open"))};
    std::unique_ptr<FileMgmtDatabase> database;
    Sqlink::SqlDatabase direct;
};

} // namespace

// A library the check refuses is left exactly as it was; an open library's reads are true
// only when they read every row (a failed query is an error, never an empty library).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment environment;
    const QString path = LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db"));
    for (const char* side : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(side));
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(input);
    }
    FileMgmtDatabase& database = *environment.database;
    struct Closer
    {
        ~Closer()
        {
            if (database.isOpened() && !database.close())
                std::abort();
        }
        FileMgmtDatabase& database;
    } closer{database};
    if (!database.openDatabase("/nonexistent/", "CollectionDatabase.db")) {
        QFile file(path);
        if (database.openFailure() == Sqlink::SqlDatabase::OpenFailure::None || !file.open(QIODevice::ReadOnly) ||
            file.readAll() != input)
            std::abort(); // a refused library is never written
        return 0;
    }
    std::vector<MaterialSql> materials;
    std::vector<CollectionSql> collections;
    std::vector<CustomFusionMatchParam> alignments;
    QList<DocumentProperty> properties;
    int version = 0;
    std::string software;
    database.getDatabaseVersion(version);
    database.getSoftwareVersion(software);
    const bool read = database.getAllMaterials(materials);
    if (!read && !materials.empty())
        std::abort();
    if (read) {
        // An independent count of the rows through a second, read-only connection.
        Sqlink::SqlDatabase& direct = environment.direct;
        if (!direct.open(path.toStdString(), false, std::string()))
            std::abort();
        {
            Sqlink::SelectQuery count = direct.selectQuery("SELECT count(*) FROM materials");
            if (!count.succeeded() || !count.first() ||
                count.value(0) != Sqlink::Value(static_cast<int64_t>(materials.size())))
                std::abort(); // true, but not every row
        }
        if (!direct.close())
            std::abort();
    }
    database.getAllFusionMatchCustomParam(alignments);
    database.getDocumentProperties(properties);
    if (database.getAllCollections(collections)) {
        for (const CollectionSql& collection : collections) {
            std::vector<MaterialExtendData> rows;
            database.getMaterialExtendData(rows, collection.rowid);
        }
    } else if (!collections.empty()) {
        std::abort();
    }
    return 0;
}
