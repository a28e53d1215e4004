/*
 * Gives each library data test its own public folder, a database opened from the template and a
 * material manager on top of it, and takes them down in the reverse order. Between set-up and
 * tear-down a Qt message handler gathers warnings into a list shared by all threads, which tests
 * read and clear under a mutex. Rows can be added through the database or materials through the
 * manager, while query() reads the database file from outside both. Writes are often posted, so
 * tests call drainPosts() before they look at rows.
 */
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <atomic>
#include <mutex>

namespace LibraryData {

namespace {

std::mutex g_warningsMutex;
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

// Messages can come from any thread, hence the lock. Warnings are only recorded, critical messages
// are recorded and passed on, debug messages are dropped, and the rest go straight to the previous
// handler.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        std::lock_guard<std::mutex> lock(g_warningsMutex);
        g_warnings << text;
    }
    if (g_previousHandler && type != QtWarningMsg && type != QtDebugMsg)
        g_previousHandler(type, context, text);
}

} // namespace

bool waitFor(const std::function<bool()>& pred, int timeoutMs)
{
    return PostedWaits::waitFor(pred, timeoutMs);
}

bool drainPosts()
{
    return PostedWaits::drainPosts();
}

bool writeJpeg(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The divisor is at least 1, so a picture one pixel wide or high does not divide by zero.
        // At width 16 the red value climbs in steps of 17 from 0 to 255.
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1), 96);
    }
    return image.save(path, "JPG", 85);
}

QStringList warnings()
{
    std::lock_guard<std::mutex> lock(g_warningsMutex);
    return g_warnings;
}

void clearWarnings()
{
    std::lock_guard<std::mutex> lock(g_warningsMutex);
    g_warnings.clear();
}

void LibraryDataTest::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    ASSERT_TRUE(m_files.isValid());
    LibraryFixture::usePublicRoot(m_root.path());
    Sqlink::TestControl::reset();
    m_database = std::make_unique<FileMgmtDatabase>(Tarvik::applicationPointer());
    ASSERT_TRUE(m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    clearWarnings();
    // Installed after the database is open, so the list holds nothing from the opening itself.
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    Material::TestHooks::reset();
    m_manager = new MaterialManager;
}

void LibraryDataTest::TearDown()
{
    delete m_manager;
    m_manager = nullptr;
    // Work posted by the manager or its destructor may still need the database, so it runs before
    // m_database is reset.
    EXPECT_TRUE(drainPosts());
    qInstallMessageHandler(g_previousHandler);
    Sqlink::TestControl::reset();
    Sqlink::TestControl::setLogging(false);
    m_database.reset();
}

int LibraryDataTest::addRow(const std::string& name, const std::string& path, int materialFlag, int type,
                            int64_t shootTime, int annotation, int color)
{
    MaterialSql r;
    r.file_name = name;
    r.file_dir = path;
    r.material_flag = materialFlag;
    r.type = type;
    r.shoot_time = shootTime;
    r.annotation_flag = annotation;
    r.color = color;
    r.is_reference = 3;
    r.pixel_width = 64;
    r.pixel_height = 48;
    int id = 0;
    EXPECT_TRUE(m_database->addMaterial(id, r));
    return id;
}

Material* LibraryDataTest::addMaterial(int id, const std::string& name, int64_t shootTime, const std::string& path)
{
    Material* material = m_manager->newMaterial(id, path, 1);
    material->setFileName(name);
    material->setShootTime(time_t(shootTime));
    m_manager->registerMaterial(material);
    return material;
}

QString LibraryDataTest::query(const QString& sql) const
{
    return LibraryFixture::sqliteTool(LibraryFixture::databasePath(), sql);
}

void LibraryDataTest::recreateManager()
{
    delete m_manager;
    m_manager = new MaterialManager;
}

} // namespace LibraryData
