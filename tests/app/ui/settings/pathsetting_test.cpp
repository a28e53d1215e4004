// The folders item and page: checks, save and the library move's progress and result; and
// the version texts.
#include "tests/app/ui/settings/settings_fixture.h"

#include "OndraTA/OndraTA.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/pathsettingwidget.h"
#include "app/ui/settings/versionsettingitem.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Exercises the folders item and its page: the checks on each folder, saving, and the slots that
// report how a library move went. No real move runs; the tests call the move slots by hand and
// watch the store, the signals and the message boxes. Folders live below a temporary directory,
// and free space comes from m_freeBytes instead of the drive, so limits can be hit to the byte.
// Items take their starting values from the stored folders, so those are set first where a test
// depends on them. The last test covers the version item's texts.
class PathSettingTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The query is set on the class, not on one item, so it serves items created later too.
        // The lambda captures this fixture and reads m_freeBytes at the time of the check, so a
        // test can change the amount between checks.
        PathSettingItem::setFreeSpaceQuery(
            [this](const QString&, quint32 bytes) { return m_freeBytes >= static_cast<quint64>(bytes); });
    }
    void TearDown() override
    {
        // The installed lambda points into this fixture and must not outlive it.
        PathSettingItem::setFreeSpaceQuery({});
        // Gives the owner full access again while the folders still exist: m_dir is destroyed
        // after TearDown and has to be able to remove them.
        for (const QString& folder : m_locked)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsTest::TearDown();
    }
    // A folder below the temporary one, created with the files given.
    QString folder(const QString& name, const QStringList& files = {})
    {
        const QString path = m_dir.filePath(name);
        // mkpath also succeeds for a folder that exists, so asking twice for one name, as the two
        // "space" rows do, gives the same folder.
        QDir().mkpath(path);
        for (const QString& file : files) {
            // Opening for writing creates an empty file; the destructor closes it.
            QFile f(QDir(path).filePath(file));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return path;
    }
    QString lockedFolder(const QString& name, QFile::Permissions permissions)
    {
        const QString path = folder(name);
        QFile::setPermissions(path, permissions);
        m_locked << path;
        return path;
    }

    QTemporaryDir m_dir;
    // 1 TiB, so the space check passes unless a test lowers the value.
    quint64 m_freeBytes = 1ull << 40;
    QStringList m_locked;
};

} // namespace

TEST_F(PathSettingTest, FolderChecks)
{
    // The library holds a file on purpose. The "unchanged" rows pass only because an unchanged
    // folder skips the emptiness and space checks.
    const QString library = folder(QStringLiteral("library"), {QStringLiteral("a.jpg")});
    LocationsSetting().setManagePath(library);
    // One folder with the outcome of both checks. An empty message means that the check passes.
    struct Row
    {
        const char* name;
        QString folder;
        quint64 freeBytes;
        QString library;  // message of the library check ("" passes)
        QString capture;  // message of the capture check
    };
    const QString readOnly = lockedFolder(QStringLiteral("readonly"), QFile::ReadOwner | QFile::ExeOwner |
                                                                         QFile::ReadGroup | QFile::ReadOther |
                                                                         QFile::ExeGroup | QFile::ExeOther);
    const quint64 plenty = 1ull << 40;
    // The permission test asks for the process's own access too: the super-user may write
    // everywhere.
    const QString noWrite =
        QFileInfo(readOnly).permission(QFile::WriteUser) ? QString() : QStringLiteral("The folder cannot be read or written.");
    // The limit is inclusive: 10 × 1024 × 1024 = 10485760 bytes pass and 10485759 fail. Only the
    // library has to be empty, so "holding a file" fails one check and passes the other. Hidden
    // entries do not count as content.
    const Row rows[] = {
        {"empty", QString(), plenty, "The folder does not exist.", "The folder does not exist."},
        {"missing", m_dir.filePath(QStringLiteral("missing")), plenty, "The folder does not exist.", "The folder does not exist."},
        {"no write bit", readOnly, plenty, noWrite, noWrite},
        {"exactly 10 MiB", folder(QStringLiteral("space")), 10485760, "", ""},
        {"one byte less", folder(QStringLiteral("space")), 10485759, "The drive of the folder has less than 10 MB free.",
         "The drive of the folder has less than 10 MB free."},
        {"holding a file", folder(QStringLiteral("full"), {QStringLiteral("x.jpg")}), plenty,
         "The new material library folder must be empty.", ""},
        {"only hidden entries", folder(QStringLiteral("hidden"), {QStringLiteral(".x")}), plenty, "", ""},
        {"unchanged", library, 0, "", ""},
        {"unchanged with a trailing separator", library + QLatin1Char('/'), 0, "", ""},
        {"backslash is another folder", library + QStringLiteral("\\"), plenty, "The folder does not exist.", "The folder does not exist."},
    };
    for (const Row& row : rows) {
        m_freeBytes = row.freeBytes;
        // A new item for each row, so pending values of the previous row cannot leak in.
        PathSettingItem item;
        item.setFavoritesPath(row.folder);
        // In the unchanged rows the capture folder gets its own stored value. The library path
        // would be a new folder for it, and with 0 bytes free its check would fail for lack of
        // space.
        item.setCapPicPath(row.folder == library || row.folder == library + QLatin1Char('/') ? item.storedCapPicPath()
                                                                                               : row.folder);
        QString message;
        EXPECT_EQ(item.checkFavoritesPath(message), row.library.isEmpty()) << row.name;
        EXPECT_EQ(message, row.library) << row.name;
        // Emptied between the checks, so that text from the library check is not taken for the
        // capture check's.
        message.clear();
        EXPECT_EQ(item.checkCapPicPath(message), row.capture.isEmpty()) << row.name;
        EXPECT_EQ(message, row.capture) << row.name;
    }
    // An unchanged folder that no longer exists passes.
    LocationsSetting().setManagePath(m_dir.filePath(QStringLiteral("gone")));
    // Created after the store was changed, so stored and pending are both the missing folder and
    // nothing counts as a change.
    PathSettingItem item;
    QString message;
    EXPECT_TRUE(item.checkFavoritesPath(message));
    EXPECT_TRUE(item.checkVideoPath(message));
}

TEST_F(PathSettingTest, ValidateStopsAtTheFirstFailure)
{
    PathSettingItem item;
    auto* page = qobject_cast<PathSettingWidget*>(item.widget());
    ASSERT_NE(page, nullptr);
    // Shown and made active first: focusWidget() needs an active window, and on a hidden page
    // isVisible() would be false for every child, which would make the loop below prove nothing.
    page->show();
    QApplication::setActiveWindow(page);
    ASSERT_TRUE(page->loadValues());
    for (const char* name : {"label_2", "label_3", "pCapPicPathSelectEidt", "pVideoPathSelectEidt"})
        EXPECT_FALSE(page->findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
    auto* library = page->findChild<PathSelectLineEdit*>(QStringLiteral("pFavoritesPathSelectEidt"));
    ASSERT_NE(library, nullptr);
    // Typing into the field is enough to enable Save; the content is judged later, by validate().
    library->setText(folder(QStringLiteral("full"), {QStringLiteral("x.jpg")}));
    EXPECT_TRUE(page->saveButton()->isEnabled());
    // The capture check would fail too; it is not run.
    item.setCapPicPath(m_dir.filePath(QStringLiteral("missing")));
    // Drops tips recorded earlier, so that the count below belongs to validate() alone.
    T::clearLogs();
    EXPECT_FALSE(page->validate());
    EXPECT_EQ(QApplication::focusWidget(), library);
    const auto tips = T::toolTipCalls();
    // A single tip means the capture check was not reached; its folder is missing and would have
    // added another.
    ASSERT_EQ(tips.size(), 1u);
    // The library's tip sits at its usual offset from the point asked for.
    EXPECT_EQ(tips[0].point, library->mapToGlobal(QPoint(0, 0)) + QPoint(2, 16));
    EXPECT_EQ(tips[0].text, QStringLiteral("The new material library folder must be empty."));
    // Save with a failing check saves nothing.
    page->saveButton()->click();
    // This test stored no library, so anything but an empty path would come from the refused save.
    EXPECT_TRUE(LocationsSetting().managePath().isEmpty());
}

TEST_F(PathSettingTest, SaveAndTheLibraryMove)
{
    const QString old = folder(QStringLiteral("old"));
    const QString fresh = folder(QStringLiteral("new"));
    LocationsSetting().setManagePath(old);
    QWidget window;
    window.resize(651, 520);
    // Declared after the window and so destroyed before it: the page's parent is still alive when
    // the item goes.
    PathSettingItem item;
    auto* page = qobject_cast<PathSettingWidget*>(item.widget());
    page->setParent(&window);
    window.show();
    ASSERT_TRUE(page->loadValues());
    // Two signals with nearly the same name: this one is sent by the save, before the new folder
    // is stored. The next one follows only when the move has ended well.
    QSignalSpy change(&item, &PathSettingItem::signalMagmtPathChange);
    QSignalSpy changed(&item, &PathSettingItem::signalMagmtPathChanged);
    QSignalSpy capture(&item, &PathSettingItem::signalCapPathChanged);
    // The change is announced while the folder to move from is still the stored one.
    QString storedAtChange;
    // Reads the store while the signal is being delivered. A receiver that moves the files needs
    // the old folder at this moment.
    QObject::connect(&item, &PathSettingItem::signalMagmtPathChange, &item,
                     [&storedAtChange] { storedAtChange = LocationsSetting().managePath(); });
    item.setFavoritesPath(fresh);
    page->saveButton()->click();
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(storedAtChange.toStdString(), old.toStdString());
    EXPECT_EQ(change.at(0).at(0).toString(), fresh);
    EXPECT_EQ(capture.count(), 0);
    // The new folder is stored by the save itself, before any result of the move is known, which
    // is why a failed move has to put the old one back.
    EXPECT_EQ(LocationsSetting().managePath(), fresh);
    EXPECT_FALSE(page->saveButton()->isEnabled());

    // Progress of the move (none for 0 materials).
    item.onPathSettingModifyStart(0);
    EXPECT_EQ(page->updateProgressOverlay(), nullptr);
    item.onPathSettingModifyStart(5);
    // 2 of 5 materials done gives 2 × 100 / 5 = 40 percent.
    item.onPathSettingProgress(5, 2);
    ASSERT_NE(page->updateProgressOverlay(), nullptr);
    EXPECT_EQ(page->updateProgressOverlay()->percentage(), 40);
    item.onPathSettingFinished(true);
    EXPECT_EQ(page->updateProgressOverlay(), nullptr);
    // No event loop runs in between, so the overlay must be gone from the window as soon as the
    // finishing slot returns, not at some later deletion.
    EXPECT_TRUE(window.findChildren<ProgressWidget*>().isEmpty());

    // Success: stored again, announced, success message.
    {
        // Must exist before the slot runs: it answers the message box that would otherwise wait
        // for a user.
        T::ScopedModalAnswerer answerer(T::accept());
        T::clearModalCalls();
        // Puts a different folder into the store, so that the next check proves the slot writes
        // the new folder again instead of finding it there.
        LocationsSetting().setManagePath(QStringLiteral("/elsewhere"));
        item.onFavoritesPathChangedFinished(true);
        EXPECT_EQ(LocationsSetting().managePath(), fresh);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toString(), fresh);
        const auto calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, T::ModalKind::Success);
        EXPECT_EQ(calls[0].text, QStringLiteral("The material library was moved."));
    }
    // Failure: the folder stored before the save comes back, nothing announced.
    {
        const QString third = folder(QStringLiteral("third"));
        item.setFavoritesPath(third);
        // Saves through the item, without the page's checks. The folder to return to is now the
        // one from the successful move, not the first one.
        EXPECT_TRUE(item.save());
        EXPECT_EQ(LocationsSetting().managePath(), third);
        T::ScopedModalAnswerer answerer(T::accept());
        T::clearModalCalls();
        item.onFavoritesPathChangedFinished(false);
        EXPECT_EQ(LocationsSetting().managePath(), fresh);
        EXPECT_EQ(item.favoritesPath(), fresh);
        EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("pFavoritesPathSelectEidt"))->text(), fresh);
        // Pending and stored are equal again, so the failed folder is not left behind as an
        // unsaved change.
        EXPECT_FALSE(item.isModified());
        // Still the one announcement from the successful move.
        EXPECT_EQ(changed.count(), 1);
        const auto calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, T::ModalKind::Error);
        EXPECT_EQ(calls[0].text, QStringLiteral("The material library could not be moved; it stays in its previous folder."));
    }
}

TEST_F(PathSettingTest, TrailingSeparatorIsTheSameFolder)
{
    const QString library = folder(QStringLiteral("lib"), {QStringLiteral("a.jpg")});
    LocationsSetting().setManagePath(library);
    PathSettingItem item;
    QSignalSpy change(&item, &PathSettingItem::signalMagmtPathChange);
    // The slash is ignored in the comparison. The folder holds a file, so if it counted as new,
    // the emptiness check below would fail.
    item.setFavoritesPath(library + QLatin1Char('/'));
    EXPECT_FALSE(item.isModified());
    QString message;
    EXPECT_TRUE(item.checkFavoritesPath(message));
    EXPECT_TRUE(item.save());
    EXPECT_EQ(change.count(), 0);
    // The stored text keeps its form without the slash, since nothing was written.
    EXPECT_EQ(LocationsSetting().managePath(), library);
}

TEST_F(PathSettingTest, WithoutPageTheMoveSlotsDoNothingVisible)
{
    // widget() is not called here, so the item has no page when the slots run.
    PathSettingItem item;
    // With the answerer in place, an unexpected message box would be answered and recorded instead
    // of blocking the test.
    T::ScopedModalAnswerer answerer(T::accept());
    T::clearModalCalls();
    item.onPathSettingModifyStart(5);
    item.onPathSettingProgress(5, 2);
    item.onPathSettingFinished(true);
    item.onFavoritesPathChangedFinished(true);
    EXPECT_TRUE(T::modalCalls().empty());
}

TEST_F(PathSettingTest, StoredFoldersAndTheirFallbacks)
{
    PathSettingItem item;
    EXPECT_EQ(item.title(), QStringLiteral("Folders"));
    // The library has no fallback and reads as empty when unset; the capture and video folders
    // fall back to some path.
    EXPECT_TRUE(item.storedFavoritesPath().isEmpty());
    EXPECT_FALSE(item.storedCapPicPath().isEmpty());
    EXPECT_FALSE(item.storedVideoPath().isEmpty());
    // The video folder is read afresh by its getter and by loadValues.
    const QString videos = folder(QStringLiteral("videos"));
    // This pending value is lost on purpose: the record changes after the item was built, and
    // loading the page must show the recorded folder.
    item.setVideoPath(QStringLiteral("/pending"));
    UserDataRecord().setRecVideoPath(videos);
    auto* page = qobject_cast<PathSettingWidget*>(item.widget());
    ASSERT_TRUE(page->loadValues());
    EXPECT_EQ(item.videoPath(), videos);
    EXPECT_EQ(page->findChild<PathSelectLineEdit*>(QStringLiteral("pVideoPathSelectEidt"))->path(), videos);
    // A capture folder is written as typed after its checks.
    const QString captures = folder(QStringLiteral("captures"), {QStringLiteral("c.jpg")});
    item.setCapPicPath(captures);
    QString message;
    EXPECT_TRUE(item.checkCapPicPath(message));
    QSignalSpy capture(&item, &PathSettingItem::signalCapPathChanged);
    EXPECT_TRUE(item.save());
    EXPECT_EQ(capture.count(), 1);
    EXPECT_EQ(UserDataRecord().capPicturePath(), captures);
}

TEST_F(PathSettingTest, BrokenStoredFolders)
{
    // 5000 characters are more than common path limits allow, so file calls on this path fail.
    const QString longFolder(5000, QLatin1Char('x'));
    // The null character sits inside the text. A C function would stop there and see "/tmp/a",
    // while the QString keeps the full length.
    const QString withNul = QStringLiteral("/tmp/a") + QChar(0) + QStringLiteral("b");
    for (const QString& stored : {longFolder, withNul}) {
        LocationsSetting().setManagePath(stored);
        PathSettingItem item;
        item.setFavoritesPath(m_dir.filePath(QStringLiteral("missing")));
        QString message;
        EXPECT_FALSE(item.checkFavoritesPath(message));
        EXPECT_EQ(message, QStringLiteral("The folder does not exist."));
        // Starts with the stored text but is a different folder, so it must not pass as unchanged.
        item.setFavoritesPath(stored + QStringLiteral("/y"));
        EXPECT_FALSE(item.checkFavoritesPath(message));
        EXPECT_TRUE(item.abandon());
        // Pending equals stored after abandon() even when the stored folder itself is unusable.
        EXPECT_FALSE(item.isModified());
    }
}

TEST_F(PathSettingTest, VersionTexts)
{
    OndraSDK::mVersion version;
    // Minor and revision stay unset and read as 0. Month and day are padded to two digits, so 24,
    // 9, 6 becomes 240906; the three version numbers are not padded, as the 13 below shows.
    version.major = 1;
    version.year = 24;
    version.month = 9;
    version.day = 6;
    EXPECT_EQ(VersionSettingItem::formatLibraryVersion(version), QStringLiteral("v1.0.0 build240906"));
    version.major = 2;
    version.minor = 1;
    version.revision = 13;
    version.month = 12;
    version.day = 31;
    EXPECT_EQ(VersionSettingItem::formatLibraryVersion(version), QStringLiteral("v2.1.13 build241231"));
    VersionSettingItem item;
    EXPECT_EQ(item.id(), 9);
    EXPECT_FALSE(item.showSaveButton());
    EXPECT_EQ(item.title(), QStringLiteral("About"));
    EXPECT_EQ(item.isrVersion(), QStringLiteral("v1.0.2 build230606"));
    // Compares with whatever the linked library reports, while the literal below also pins the
    // version itself and needs changing with the library.
    EXPECT_EQ(item.taVersion(), VersionSettingItem::formatLibraryVersion(OndraSDK::OndraTA::version()));
    EXPECT_EQ(item.taVersion(), QStringLiteral("v1.0.0 build240926"));
    EXPECT_EQ(item.jpegVersion(), QStringLiteral("v1.0.0 build240926"));
    EXPECT_EQ(item.iaVersion(), QStringLiteral("v1.0.0 build240926"));
    // The separating space stays even when the second part is empty.
    EXPECT_EQ(VersionSettingItem::composeVersionText(QStringLiteral("1.2.3"), QString()), QStringLiteral("1.2.3 "));
    EXPECT_EQ(item.appName(), QCoreApplication::applicationName());
}
