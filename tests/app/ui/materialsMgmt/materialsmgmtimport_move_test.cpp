// Moving the library folder from the settings while the library window imports: the copy
// runs behind the cover page and answers the settings; a move that cannot start (an import
// running, the cover page busy, no task started) is answered with false at once and the
// settings keep the old folder; while a move runs every way into the library is refused.
#include "tests/app/ui/materialsMgmt/materialsmgmtimport_fixture.h"

#include "app/ui/mainframe/coverpage.h"
#include "core/settings/userrecord.h"

#include <QFileInfo>
#include <QFutureInterface>
#include <QSemaphore>

#include <functional>
#include <vector>

using namespace Tarvik;
using namespace ListFixtures;
using ImportFixture::MaterialsMgmtImport;
namespace T = BrixControl::Testing;

namespace {

class MaterialsMgmtFolderMove : public MaterialsMgmtImport
{
protected:
    void TearDown() override
    {
        setCoverPageRunner(nullptr);
        MaterialsMgmtImport::TearDown();
    }
    PathSettingItem* paths() const { return qobject_cast<PathSettingItem*>(m_settings->settingItem(1)); }
    // Saves folder as the library folder in the settings; the answers of the window follow in
    // answers (the first may come before this returns).
    void saveLibraryFolder(const QString& folder)
    {
        m_answers.clear();
        QObject::disconnect(m_answerConnection);
        m_answerConnection = QObject::connect(m_window, &MaterialsMgmt::signalFavoritesPathChangedFinished, m_window,
                                              [this](bool ok) { m_answers.push_back(ok); });
        paths()->setFavoritesPath(folder);
        ASSERT_TRUE(paths()->save());
    }
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files); }
    QString folder(const QString& name) const
    {
        const QString path = m_root.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

    std::vector<bool> m_answers;
    QMetaObject::Connection m_answerConnection;
};

} // namespace

// The move of a library with materials: behind the cover page, answered with true, the rows
// then name the new folder and the library's times are the new folder's; imports go there
// afterwards.
TEST_F(MaterialsMgmtFolderMove, TheCopyRunsBehindTheCoverPageAndAnswersTheSettings)
{
    ASSERT_NE(makeWindow(), nullptr);
    ASSERT_NE(paths(), nullptr);
    m_window->leadMaterials(pictures(2, QStringLiteral("before")), nullptr, 1);
    ASSERT_TRUE(settle());
    ASSERT_EQ(rows(QStringLiteral("material_flag > 0")), 2);
    const QString moved = folder(QStringLiteral("moved"));
    UIRecord().setMaterialLibCreateTime(QStringLiteral("none"));
    UIRecord().setMaterialLibModifyTime(QStringLiteral("none"));

    saveLibraryFolder(moved);
    // The copy has been handed to the cover page; its answer comes through the event loop.
    EXPECT_TRUE(m_frame->coverPage()->isBusy());
    EXPECT_TRUE(m_answers.empty());
    ASSERT_TRUE(waitFor([&] { return !m_answers.empty(); }, 60000));
    EXPECT_EQ(m_answers, std::vector<bool>{true});
    EXPECT_TRUE(waitFor([&] { return !m_frame->coverPage()->isBusy(); }, 60000));
    EXPECT_EQ(LocationsSetting().managePath(), moved);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials WHERE file_dir LIKE '%1/%'").arg(moved)).trimmed(),
              QStringLiteral("2"));
    EXPECT_EQ(filesIn(moved), (QStringList{QStringLiteral("p0.jpg"), QStringLiteral("p1.jpg")}));
    // The folder's own times, in the settings' format.
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QFileInfo info(moved);
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    EXPECT_EQ(UIRecord().materialLibCreateTime(), created.toString(format));
    EXPECT_TRUE(QDateTime::fromString(UIRecord().materialLibModifyTime(), format).isValid())
        << UIRecord().materialLibModifyTime().toStdString();

    // The move over, imports are taken again, into the new folder.
    clearMessages();
    m_window->onDragMaterials(pictures(1, QStringLiteral("after"), 10));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 3);
    EXPECT_TRUE(QFile::exists(moved + QStringLiteral("/p10.jpg")));
}

// A move that cannot start now is answered with false before the save returns, the settings
// keep the old folder, nothing is copied, and the window takes imports afterwards.
TEST_F(MaterialsMgmtFolderMove, AMoveThatCannotStartIsRefusedAtOnce)
{
    ASSERT_NE(makeWindow(), nullptr);
    ASSERT_NE(paths(), nullptr);
    QSemaphore coverGo;
    struct Case
    {
        const char* name;
        std::function<void()> arrange; // makes the move impossible
        std::function<void()> release; // ends what arrange began
        QStringList shown;
    };
    const std::vector<Case> cases {
        {"an import running",
         [&] {
             setImportHook([this](const std::string& point, int count) {
                 if (point == "copy-before")
                     m_gate.hold(count);
             });
             m_window->leadMaterials(pictures(3, QStringLiteral("running")), nullptr, 1);
             ASSERT_TRUE(waitFor([&] { return m_gate.someoneWaiting(); }, 60000));
             ASSERT_TRUE(m_window->importRunning());
         },
         [&] {
             m_gate.open(1 << 30);
             ASSERT_TRUE(settle());
             setImportHook(nullptr);
         },
         {QStringLiteral("2:An import is running. Change the library folder once it has finished.")}},
        {"the cover page busy",
         [&] {
             m_frame->runOnCoverPage([&coverGo] { coverGo.acquire(); });
             ASSERT_TRUE(m_frame->coverPage()->isBusy());
         },
         [&] {
             coverGo.release();
             ASSERT_TRUE(waitFor([&] { return !m_frame->coverPage()->isBusy(); }, 60000));
         },
         {}},
        {"no task started (an empty future)",
         [] { setCoverPageRunner([](std::function<void()>) { return QFuture<void>(); }); },
         [] { setCoverPageRunner(nullptr); },
         {}},
        {"the task cancelled before it ran",
         [] {
             setCoverPageRunner([](std::function<void()>) {
                 QFutureInterface<void> never;
                 never.reportStarted();
                 never.reportCanceled();
                 never.reportFinished();
                 return never.future();
             });
         },
         [] { setCoverPageRunner(nullptr); },
         {}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const QString library = LocationsSetting().managePath();
        const QString target = folder(QStringLiteral("target%1").arg(round));
        c.arrange();
        clearMessages();
        saveLibraryFolder(target);
        EXPECT_EQ(m_answers, std::vector<bool>{false});
        EXPECT_EQ(LocationsSetting().managePath(), library);
        EXPECT_EQ(paths()->favoritesPath(), library);
        EXPECT_EQ(messages(), c.shown);
        c.release();
        ASSERT_TRUE(drainPosts());
        // Nothing was moved and no later answer follows.
        EXPECT_EQ(m_answers, std::vector<bool>{false});
        EXPECT_TRUE(filesIn(target).isEmpty());
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0);
        EXPECT_EQ(rows(QStringLiteral("file_dir LIKE '%1/%'").arg(library)), rows());
        // Imports are taken again.
        const int before = rows();
        clearMessages();
        m_window->onDragMaterials(pictures(1, QStringLiteral("later%1").arg(round), 100 + round));
        ASSERT_TRUE(settle());
        EXPECT_EQ(rows() - before, 1);
        EXPECT_TRUE(QFile::exists(library + QStringLiteral("/p%1.jpg").arg(100 + round)));
    }
}

// While the copy of a move runs, every way into the library is refused with one kind-2
// message, before any question or chooser; the move's answer ends the refusal.
TEST_F(MaterialsMgmtFolderMove, ImportsWhileTheFolderMovesAreRefused)
{
    ASSERT_NE(makeWindow(), nullptr);
    ASSERT_NE(paths(), nullptr);
    Collection* target = customCollection("trip");
    ASSERT_NE(target, nullptr);
    m_window->onLocalFilePreview(sourcePath());
    // The move's copy waits until the test runs it.
    std::function<void()> held;
    QFutureInterface<void> heldFuture;
    setCoverPageRunner([&](std::function<void()> task) {
        held = std::move(task);
        heldFuture.reportStarted();
        return heldFuture.future();
    });
    const QString moved = folder(QStringLiteral("moved"));
    saveLibraryFolder(moved);
    ASSERT_TRUE(bool(held));
    EXPECT_TRUE(m_answers.empty());
    const QStringList list = pictures(2, QStringLiteral("during"));
    const struct
    {
        const char* name;
        std::function<void()> import;
    } cases[] = {
        {"dropped", [&] { m_window->onDragMaterials(list); }},
        {"the file dialog", [&] { m_window->onLead(); }},
        {"the local folder", [&] { m_window->leadLocalFiles(true); }},
        {"the local folder into a collection", [&] { m_window->leadLocalFilesToCollection(QStringLiteral("trip"), true); }},
        {"a list into a collection", [&] { m_window->leadMaterials(list, target, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        T::clearModalCalls();
        c.import();
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(messages(), QStringList{QStringLiteral("2:The library folder is being moved. Import once the move has finished.")});
        EXPECT_TRUE(T::modalCalls().empty()) << T::modalCalls().front().className.toStdString();
        EXPECT_EQ(rows(), 0);
        EXPECT_FALSE(m_window->importRunning());
    }
    // The copy runs and answers; the next drop is taken, into the new folder.
    held();
    heldFuture.reportFinished();
    ASSERT_TRUE(waitFor([&] { return !m_answers.empty(); }, 60000));
    EXPECT_EQ(m_answers, std::vector<bool>{true});
    clearMessages();
    m_window->onDragMaterials(list);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 2);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials")).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(filesIn(moved), (QStringList{QStringLiteral("p0.jpg"), QStringLiteral("p1.jpg")}));
}
