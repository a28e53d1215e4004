// The library window's import over a temporary home, library database and library folder,
// the real material and collection managers, generated pictures and the strict modal
// answerer, with a gate that holds the copies of an import where a test wants them held.
#pragma once

#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/taskprocessers.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/model/lists/materiallist_fixture.h"
#include "tests/fixtures/core_qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace ImportFixture {

using namespace Tarvik;
using namespace ListFixtures;
namespace T = BrixControl::Testing;

// Texts with the placeholders the checks read (the tests run without the program's texts).
class ImportTexts : public QTranslator
{
public:
    // Texts of other contexts, and keys the table lacks, give a null string, so Qt asks the next
    // translator and at last shows the source text itself. A check on such a message therefore
    // reads the untranslated source.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "Tarvik::MaterialsMgmt")
            return QString();
        static const std::map<QByteArray, QString> texts {
            {"DoThisForTheNextStorcWfxqrsL", QStringLiteral("Next %1")},
            {"Synthetic material Msg", QStringLiteral("%1 as %2")},
            {"SelectedFootageImporEkxnogdc", QStringLiteral("Imported into %1")},
            {"MaterialImportFailedheDVwiQJ", QStringLiteral("Failed %1")},
            {"ImportRefused%1Files%2Msg", QStringLiteral("Refused %1: %2")},
            {"RefusedFileEmpty", QStringLiteral("empty")},
            {"RefusedFileNotPicture", QStringLiteral("no picture")},
            {"RefusedFileDamaged", QStringLiteral("damaged")},
        };
        const auto found = texts.find(QByteArray(source));
        return found == texts.end() ? QString() : found->second;
    }
    // No translation file is loaded here, so the base class would report itself empty;
    // installTranslator would then return false and send no language change event.
    bool isEmpty() const override { return false; }
};

// The seed sets both width and red value: seed 10 gives a picture 27 pixels wide with red 10.
// Seeds 0 and 7 share the width 24 and differ only in colour.
inline bool writeImportPicture(const QString& path, int seed)
{
    QImage image(24 + seed % 7, 16, QImage::Format_RGB32);
    image.fill(qRgb(seed % 256, 90, 40));
    return image.save(path, "JPG", 80);
}

// Copies wait at the gate until the test opens it (the delayed thread stands still there).
class CopyGate
{
public:
    // Blocks the calling thread while its count is above the opened one. After open(2), counts 1
    // and 2 pass and 3 stands still. The caller must not be the thread that is to call open().
    void hold(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        // The wait gives the mutex back, so open() and someoneWaiting() can get in meanwhile. The
        // condition is tested before sleeping too, so an open() that came first is not lost.
        m_changed.wait(lock, [&] { return count <= m_open; });
        --m_waiting;
    }
    // Sets the highest count let through rather than adding to it; a smaller value closes the gate
    // again for later arrivals.
    void open(int upTo)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = upTo;
        m_changed.notify_all();
    }
    // A thread that passes without waiting is never seen here, as it keeps the mutex throughout.
    // One just released may still count for a moment, until it has the mutex again.
    bool someoneWaiting()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waiting > 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_open = 0;
    int m_waiting = 0;
};

// SetUp stops short of the window: a test calls makeWindow() itself, and customCollection() needs
// that call to have succeeded.
class MaterialsMgmtImport : public MaterialListTest
{
protected:
    void SetUp() override
    {
        MaterialListTest::SetUp();
        ASSERT_TRUE(m_root.isValid());
        LibraryFixture::usePublicRoot(m_root.path());
        ASSERT_TRUE(QDir().mkpath(libraryPath()));
        ASSERT_TRUE(QDir().mkpath(sourcePath()));
        LocationsSetting locations;
        locations.setManagePath(libraryPath());
        // Mode 1 copies and leaves the sources in place; the kill test uses 2 for its cut mode.
        locations.setPictureLeadMode(1);
        locations.setVideoLeadMode(1);
        Sqlink::TestControl::reset();
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
        m_settings = new SettingManager(nullptr);
        // The application becomes the parent, yet TearDown deletes the manager itself. Deleting a
        // child takes it off its parent's list, so it is not deleted twice.
        m_settings->setParent(applicationPointer());
        m_settings->insertSettingItem(new PathSettingItem(m_settings));
        T::clearModalCalls();
        T::clearLogs();
        QCoreApplication::installTranslator(&m_texts);
        // The clock stands still, so whatever takes its time from it is the same in each run, and
        // two stamps within one test are equal.
        setTimestampClock([] { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)); });
    }
    // The order matters: the hook goes first so no further copy reaches a gate, then both gates
    // open so a held one can go on. Only then can the delayed thread be drained; otherwise
    // drainDelayed() would run into its time limit, and a thread could still stand in a gate being
    // destroyed.
    void TearDown() override
    {
        setImportHook(nullptr);
        m_gate.open(1 << 30);
        m_secondGate.open(1 << 30);
        m_frame.reset();
        EXPECT_TRUE(drainPosts());
        drainDelayed();
        // The managers go before the database they work on, and only after the window and the
        // posted work are done with them.
        delete m_collections;
        m_collections = nullptr;
        delete m_settings;
        m_settings = nullptr;
        m_database.reset();
        Sqlink::TestControl::reset();
        Os::TestControl::clearFreeBytes();
        setTimestampClock(nullptr);
        QCoreApplication::removeTranslator(&m_texts);
        MaterialListTest::TearDown();
    }
    QString libraryPath() const { return m_root.path() + QStringLiteral("/lib"); }
    QString sourcePath(const QString& name = QString()) const
    {
        return name.isEmpty() ? m_root.path() + QStringLiteral("/src") : m_root.path() + QStringLiteral("/src/") + name;
    }
    // n pictures p0.jpg.. in the source folder (or a sub-folder of it).
    QStringList pictures(int n, const QString& folder = QString(), int from = 0)
    {
        // File number and seed are the same, so pictures(1, "after", 10) writes only p10.jpg.
        // Equal numbers in different folders give equal file names, which meet in the library
        // folder when both are imported.
        QStringList paths;
        const QString base = folder.isEmpty() ? sourcePath() : sourcePath(folder);
        QDir().mkpath(base);
        for (int i = from; i < from + n; ++i) {
            const QString path = base + QStringLiteral("/p%1.jpg").arg(i);
            EXPECT_TRUE(writeImportPicture(path, i));
            paths << path;
        }
        return paths;
    }
    // Call it once per test and after SetUp, which opens the database and settings. It returns
    // null when the install fails, so tests assert on the result.
    MaterialsMgmt* makeWindow()
    {
        m_collections = new CollectionManager();
        EXPECT_TRUE(m_collections->init());
        EXPECT_TRUE(drainPosts());
        m_frame = std::make_unique<EditorMainFrame>();
        auto* tab = new MaterialMagmtTabWindow;
        m_frame->addModuleTab(tab, QStringLiteral("MATERIAL_MGMT"), QIcon());
        m_other = new QWidget;
        m_frame->addModuleTab(m_other, QStringLiteral("OTHER"), QIcon());
        m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
        MaterialMagmtWidgetMag* manager = MaterialMagmtWidgetMag::installInto(tab);
        EXPECT_NE(manager, nullptr);
        m_window = manager ? manager->materialsMgmt() : nullptr;
        m_frame->resize(1200, 800);
        m_frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        EXPECT_TRUE(drainPosts());
        // The library side with all materials current.
        if (m_window) {
            m_window->collectionsList()->allButton()->click();
            EXPECT_TRUE(drainPosts());
            EXPECT_EQ(m_window->currentTab(), 0);
        }
        return m_window;
    }
    Collection* customCollection(const std::string& name)
    {
        EXPECT_TRUE(m_window->collectionsList()->addCollection(QString::fromStdString(name)));
        Collection* c = m_collections->getCollection(5, name);
        EXPECT_NE(c, nullptr);
        return c;
    }
    QString query(const QString& sql) const { return LibraryFixture::sqliteTool(LibraryFixture::databasePath(), sql); }
    int rows(const QString& where = QString()) const
    {
        // The condition goes in without the word WHERE, as in rows("material_flag > 0"). Output
        // that is not a number counts as 0.
        return query(QStringLiteral("SELECT count(*) FROM materials") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .trimmed()
            .toInt();
    }
    // Waits until the delayed thread has run what was posted to it so far.
    static void drainDelayed()
    {
        // The flag is shared with the posted task, so it still exists if the wait times out and
        // the task runs later. A refused post is not waited for.
        auto done = std::make_shared<std::atomic<bool>>(false);
        if (DelayedProcesser::post([done] { done->store(true); }))
            EXPECT_TRUE(waitFor([done] { return done->load(); }, 120000));
    }
    // Waits until the window has no running import and the posted work settled.
    bool settle()
    {
        const bool ended = waitFor([&] { return !m_window || !m_window->importRunning(); }, 120000);
        // Drained even when the wait above timed out, which is why both results are taken before
        // they are combined.
        const bool drained = drainPosts();
        return ended && drained;
    }
    // Forgets the messages shown so far and hides the bar (a shown bar logs the next text only
    // when it is shown again).
    void clearMessages()
    {
        if (m_window && m_window->messageBar())
            m_window->messageBar()->hide();
        T::clearLogs();
    }
    QStringList messages() const
    {
        QStringList out;
        // Each entry is the state, a colon and the text, in the order of the log, such as "2:The
        // library folder is being moved. Import once the move has finished."
        for (const T::MessageCall& call : T::messageCalls())
            out << QStringLiteral("%1:%2").arg(call.state).arg(call.text);
        return out;
    }

    ImportTexts m_texts;
    // Removed from disk when the fixture is destroyed, which is after TearDown has let go of the
    // database inside it.
    QTemporaryDir m_root;
    std::unique_ptr<FileMgmtDatabase> m_database;
    SettingManager* m_settings = nullptr;
    CollectionManager* m_collections = nullptr;
    std::unique_ptr<EditorMainFrame> m_frame;
    QWidget* m_other = nullptr;
    MaterialsMgmt* m_window = nullptr;
    CopyGate m_gate;
    CopyGate m_secondGate;
};

} // namespace ImportFixture
