// Shared set-up of the library benchmarks: the application object built the way start-up
// builds it (worker pool, GUI-thread posting), a temporary public folder whose library
// database is made from the reviewable schema, rows written through the sqlite3 C API, a
// peer connection on the same file, and a wait for posted work. The environment is made
// once per program and never destroyed (the application object outlives the benchmarks).
#pragma once

#include "app/control/library/DateTimeText.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LibraryBench {

inline void exec(sqlite3* db, const std::string& sql)
{
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

inline std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value ? std::string(value) : std::string();
}

// Processes events until pred holds (false after 60 s).
inline bool waitFor(const std::function<bool()>& pred)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Every GUI-thread post and free-time task queued so far has run.
inline bool drainPosts()
{
    std::atomic<bool> mainDone{false}, idleDone{false};
    ::execOnMain([&mainDone] { mainDone.store(true); });
    if (!waitFor([&] { return mainDone.load(); }))
        return false;
    ::postFreeTimeTask([&idleDone] { idleDone.store(true); });
    return waitFor([&] { return idleDone.load() && IdleProcesser::pendingFreeTimeTaskCount() <= 0; });
}

// The application object, a temporary public folder and the library database in it (the
// application object's child "FileMgmtDatabase"). The folder, which is also HOME, is made in
// scratchFolder when one is given, else in the system's temporary folder.
struct Environment
{
    explicit Environment(const char* program, const char* scratchFolder = nullptr)
        : dir(scratchFolder ? QString::fromUtf8(scratchFolder) + QLatin1Char('/')
                    + QString::fromUtf8(program) + QStringLiteral("-XXXXXX")
                            : QDir::tempPath() + QStringLiteral("/qt_temp-XXXXXX"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[64];
        qstrncpy(name, program, sizeof(name));
        static char* argv[] = {name, nullptr};
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        app = std::make_unique<Tarvik::TServer>(argc, argv, QStringLiteral("CalidrexBench"), QString::fromUtf8(program));
        app->createContext();
        app->installApplicationPointer();
        app->startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app->createProcessers();
        LocationsSetting::setPublicUsersDir(dir.filePath(QStringLiteral("public")));
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        databasePath = LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db")).toStdString();
        QFile sqlFile(QStringLiteral(CALIDREX_SOURCE_DIR "/app/control/library/database/CollectionDatabase.sql.in"));
        sqlFile.open(QIODevice::ReadOnly);
        schema = QString::fromUtf8(sqlFile.readAll())
                     .replace(QStringLiteral("@CALIDREX_SOFTWARE_TEXT@"), QStringLiteral("1.0.0"))
                     .toStdString();
        sqlite3* db = nullptr;
        sqlite3_open(databasePath.c_str(), &db);
        exec(db, schema);
        sqlite3_close(db);
    }
    ~Environment()
    {
        closeDatabase();
        if (peer)
            sqlite3_close(peer);
    }
    // Opens our connection (the application object's child) and the peer's on the same file.
    void openDatabase()
    {
        database = std::make_unique<FileMgmtDatabase>(Tarvik::applicationPointer());
        database->openDatabase("/nonexistent/", "CollectionDatabase.db");
        sqlite3_open_v2(databasePath.c_str(), &peer, SQLITE_OPEN_READWRITE, nullptr);
        exec(peer, "PRAGMA journal_mode=DELETE");
        exec(peer, "PRAGMA synchronous=FULL");
    }
    void closeDatabase() { database.reset(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<Tarvik::TServer> app;
    std::string databasePath;
    std::string schema;
    std::unique_ptr<FileMgmtDatabase> database;
    sqlite3* peer = nullptr;
};

// A JPEG of that size with a gradient (so it compresses like a picture).
inline bool writePicture(const QString& path, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x + seed) & 255, (y * 3 + seed) & 255, (x ^ y) & 255);
    }
    return image.save(path, "JPG", 85);
}

// Rows of count materials (type 2, flag 1, colours 1..5, shoot times not in row order) whose
// files exist (1 byte each) under "files/" of the environment; their names in row order.
inline std::vector<std::string> generateMaterials(Environment& env, int count)
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    sqlite3_open(env.databasePath.c_str(), &db);
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO materials (file_name, file_dir, type, pixel_width, pixel_height, "
                           "device_serial, color, material_flag, is_reference, annotation_flag, shoot_time, asset_id) "
                           "VALUES (?, ?, 2, 640, 512, 'SN123456', ?, 1, 3, 4, ?, '')",
                       -1, &insert, nullptr);
    QDir().mkpath(env.filePath(QStringLiteral("files")));
    for (int i = 1; i <= count; ++i) {
        const std::string file = "IR_" + std::to_string(i) + ".jpg";
        const QString path = env.filePath(QStringLiteral("files/") + QString::fromStdString(file));
        QFile touch(path); // the load marks rows whose file is gone
        touch.open(QIODevice::WriteOnly);
        touch.write("x", 1);
        names.push_back(file);
        const std::string dir = path.toStdString();
        const std::string time = timeToDateTimeString(1714554423 + ((int64_t(i) * 7919) % count) * 60);
        sqlite3_bind_text(insert, 1, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, dir.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, 1 + i % 5);
        sqlite3_bind_text(insert, 4, time.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
    return names;
}

} // namespace LibraryBench
