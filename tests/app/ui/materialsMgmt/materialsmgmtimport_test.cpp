// The library window's import over a temporary home, library database and library folder,
// the real material and collection managers, generated pictures and the strict modal
// answerer: the checks before an import, the duplicate questions, the copy, cut and index
// modes, the progress overlay and its Cancel, a target or a window that goes during an
// import, and refreshed records.
#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace Tarvik;
using namespace ListFixtures;
namespace T = BrixControl::Testing;

using ImportFixture::CopyGate;
using ImportFixture::MaterialsMgmtImport;
using ImportFixture::writeImportPicture;

// The checks before anything is inserted: kinds by suffix, capacities, free space and names
// repeated within one list.
TEST_F(MaterialsMgmtImport, ChecksBeforeTheInsert)
{
    ASSERT_NE(makeWindow(), nullptr);
    Collection* target = customCollection("trip");
    ASSERT_NE(target, nullptr);
    const QStringList two = pictures(2);
    QDir().mkpath(sourcePath(QStringLiteral("a")));
    QDir().mkpath(sourcePath(QStringLiteral("b")));
    ASSERT_TRUE(writeImportPicture(sourcePath(QStringLiteral("a/x.jpg")), 1));
    ASSERT_TRUE(writeImportPicture(sourcePath(QStringLiteral("b/x.jpg")), 2));
    QFile::copy(two[0], sourcePath(QStringLiteral("IMG.JPG")));
    QFile text(sourcePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("text") == 4);
    text.close();
    // Materials in memory standing for the collection's earlier members.
    std::vector<int> filler;
    for (int i = 0; i < 349; ++i) {
        MaterialSpec member;
        member.id = 100000 + i;
        member.name = "f" + std::to_string(i) + ".jpg";
        addMaterial(member);
        filler.push_back(member.id);
    }
    struct Case
    {
        const char* name;
        QStringList files;
        int members;               // ids put into the target first (memory only)
        std::optional<quint64> free;
        int mode; // 0: dropped (the common sequence)
        int inserted;
        QStringList shown;
        QString kept;              // source of the imported row, when one
    };
    const std::vector<Case> cases {
        {"no picture suffix", {sourcePath(QStringLiteral("IMG.JPG")), sourcePath(QStringLiteral("a.txt"))}, 0, {}, 0, 0, {}, {}},
        {"target full", two, 349, {}, 1, 0, {QStringLiteral("1:Nothing was added: that would go over the limit of 350 materials.")}, {}},
        {"target nearly full", two, 348, {}, 1, 2, {QStringLiteral("0:Imported")}, {}},
        {"too little space", two, 0, quint64(10), 1, 0, {QStringLiteral("2:There's not enough free space on the drive of the library folder.")}, {}},
        {"failed space query", two, 0, std::nullopt, 1, 0, {QStringLiteral("2:There's not enough free space on the drive of the library folder.")}, {}},
        {"index mode ignores space", two, 0, quint64(10), 3, 2, {QStringLiteral("0:Imported")}, {}},
        {"a name twice", {sourcePath(QStringLiteral("a/x.jpg")), sourcePath(QStringLiteral("b/x.jpg"))}, 0, {}, 1, 1,
         {QStringLiteral("2:1 file had the name of another file in the list; of each name only the last was imported.")},
         sourcePath(QStringLiteral("b/x.jpg"))},
    };
    for (const Case& c : cases) {
        // A fresh library for every case.
        std::vector<int> imported;
        for (const QString& id : query(QStringLiteral("SELECT rowid FROM materials")).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            imported.push_back(id.toInt());
        if (!imported.empty())
            m_manager->deleteMaterials(imported);
        query(QStringLiteral("DELETE FROM collection_materials"));
        target->getPowerLossDelegate().lock()->clearMaterials();
        QDir(libraryPath()).removeRecursively();
        QDir().mkpath(libraryPath());
        if (c.members > 0)
            ASSERT_TRUE(target->getPowerLossDelegate().lock()->addMaterials(
                std::vector<int>(filler.begin(), filler.begin() + c.members)))
                << c.name;
        ASSERT_TRUE(drainPosts()); // the collection merges its new ids in a posted step
        ASSERT_EQ(target->getMaterialCount(), std::size_t(c.members)) << c.name;
        if (c.free || std::string(c.name) == "failed space query")
            Os::TestControl::setFreeBytes(c.free);
        else
            Os::TestControl::clearFreeBytes();
        clearMessages();
        const int before = rows();
        if (c.mode == 0)
            m_window->onDragMaterials(c.files); // through the common sequence
        else
            m_window->leadMaterials(c.files, c.members > 0 ? target : nullptr, c.mode);
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(rows() - before, c.inserted) << c.name;
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0) << c.name;
        QStringList shown = messages();
        // The end message names the collection shown, which is not part of the check.
        for (QString& line : shown)
            if (line.startsWith(QLatin1String("0:Imported into")))
                line = QStringLiteral("0:Imported");
        EXPECT_EQ(shown, c.shown) << c.name;
        if (!c.kept.isEmpty()) {
            QFile copy(libraryPath() + QStringLiteral("/x.jpg")), kept(c.kept);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(copy.readAll(), kept.readAll()) << c.name << ": the later of the two";
        }
        if (c.members > 0 && c.inserted > 0)
            EXPECT_EQ(target->getMaterialCount(), std::size_t(c.members + c.inserted)) << c.name;
    }
    Os::TestControl::clearFreeBytes();
}

// The free space asked is that of the library folder's own volume (the folder may be a mount
// point of its own, its parent on another volume), or, for a library folder not made yet, of its
// nearest existing ancestor.
TEST_F(MaterialsMgmtImport, FreeSpaceOfTheLibraryFolderItself)
{
    ASSERT_NE(makeWindow(), nullptr);
    auto* paths = qobject_cast<PathSettingItem*>(m_settings->settingItem(1));
    ASSERT_NE(paths, nullptr);
    const quint64 plenty = quint64(1) << 40;
    struct Case
    {
        const char* name;
        QString library;      // below the root; the library folder is "lib"
        quint64 libraryFree;  // on the volume of "lib"
        quint64 rootFree;     // on the volume of its parent
        int inserted;
    };
    const std::vector<Case> cases {
        {"a full volume mounted at the library folder", QStringLiteral("lib"), 10, plenty, 0},
        {"a full parent, the library folder on a roomy volume", QStringLiteral("lib"), plenty, 10, 2},
        {"a library folder not made yet", QStringLiteral("lib/later/deeper"), plenty, 10, 2},
        {"a library folder not made yet, on a full volume", QStringLiteral("lib/later/deeper"), 10, plenty, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Os::TestControl::clearFreeBytes();
        Os::TestControl::setFreeBytes(std::nullopt); // any other folder: the query fails
        Os::TestControl::setFreeBytesOf(libraryPath(), c.libraryFree);
        Os::TestControl::setFreeBytesOf(m_root.path(), c.rootFree);
        paths->setFavoritesPath(m_root.path() + QLatin1Char('/') + c.library);
        clearMessages();
        const int before = rows();
        m_window->leadMaterials(pictures(2, QStringLiteral("space%1").arg(round), 10 * round), nullptr, 1);
        ++round;
        ASSERT_TRUE(settle());
        EXPECT_EQ(rows() - before, c.inserted);
        if (c.inserted == 0)
            EXPECT_EQ(messages(), QStringList{QStringLiteral("2:There's not enough free space on the drive of the library folder.")});
    }
    paths->setFavoritesPath(libraryPath());
    Os::TestControl::clearFreeBytes();
}

// Files the program cannot read are refused before the insert, each named with its reason in
// the end note; the readable files of the same list come in.
TEST_F(MaterialsMgmtImport, UnreadableFilesAreRefusedWithTheirReasons)
{
    ASSERT_NE(makeWindow(), nullptr);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(sourcePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return sourcePath(name);
    };
    const QString good = sourcePath(QStringLiteral("good.jpg"));
    ASSERT_TRUE(writeImportPicture(good, 3));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray plain = goodFile.readAll();
    const std::vector<uint8_t> v1 = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
    ASSERT_FALSE(v1.empty());
    const QByteArray radiometric(reinterpret_cast<const char*>(v1.data()), int(v1.size()));
    const QString text = write(QStringLiteral("notes.jpg"), QByteArrayLiteral("Only words, no picture.\n"));
    const QString empty = write(QStringLiteral("empty.jpg"), QByteArray());
    const QString cutPlain = write(QStringLiteral("cut_plain.jpg"), plain.left(plain.size() * 6 / 10));
    const QString cutRadiometric = write(QStringLiteral("cut_ir.jpg"), radiometric.left(radiometric.size() / 2));
    const QString wholeRadiometric = write(QStringLiteral("ir.jpg"), radiometric);
    struct Case
    {
        const char* name;
        QStringList files;
        int inserted;
        QStringList shown;
    };
    const std::vector<Case> cases {
        {"four broken among two pictures", {text, good, empty, cutPlain, wholeRadiometric, cutRadiometric}, 2,
         {QStringLiteral("2:Refused 4: notes.jpg (no picture); empty.jpg (empty); cut_plain.jpg (damaged); "
                         "cut_ir.jpg (damaged)")}},
        {"only broken files", {empty, cutRadiometric}, 0,
         {QStringLiteral("2:Refused 2: empty.jpg (empty); cut_ir.jpg (damaged)")}},
    };
    for (const Case& c : cases) {
        clearMessages();
        const int before = rows();
        m_window->onDragMaterials(c.files);
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(rows() - before, c.inserted) << c.name;
        EXPECT_EQ(messages(), c.shown) << c.name;
    }
    // Only the readable files were copied into the library folder.
    QStringList copied = QDir(libraryPath()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(copied, (QStringList{QStringLiteral("good.jpg"), QStringLiteral("ir.jpg")}));
}

// Three files whose names are in the library: declined at the first question none of them
// comes (the list's new file does), ticked at the first all three come under new names,
// answered one by one the box offers 2, then 1, then nothing.
TEST_F(MaterialsMgmtImport, DuplicateQuestions)
{
    ASSERT_NE(makeWindow(), nullptr);
    m_window->leadMaterials(pictures(3, QStringLiteral("first")), nullptr, 1);
    ASSERT_TRUE(settle());
    ASSERT_EQ(rows(), 3);
    struct Case
    {
        const char* name;
        int answer; // 0 reject, 1 accept, 2 accept with the box ticked
        QStringList boxes;
        int inserted;
    };
    const std::vector<Case> cases {
        {"declined", 0, {QStringLiteral("Next 2")}, 1},
        {"ticked", 2, {QStringLiteral("Next 2")}, 3},
        {"one by one", 1, {QStringLiteral("Next 2"), QStringLiteral("Next 1"), QStringLiteral("-")}, 3},
    };
    int round = 0;
    for (const Case& c : cases) {
        const QString folder = QStringLiteral("again%1").arg(round++);
        QStringList list = pictures(3, folder);
        if (std::string(c.name) == "declined")
            list += pictures(1, folder, 50); // a new name beside them
        QStringList boxes;
        T::ScopedModalAnswerer answerer([&](QDialog* dialog, const T::ModalCall&) {
            auto* box = dialog->findChild<QCheckBox*>();
            auto* row = dialog->findChild<QWidget*>(QStringLiteral("CheckboxWidget"));
            auto* text = dialog->findChild<QLabel*>(QStringLiteral("checkBoxMsg"));
            const bool shown = box && row && text && row->isVisibleTo(dialog);
            boxes << (shown ? text->text() : QStringLiteral("-"));
            if (c.answer == 2 && box)
                box->setChecked(true);
            return c.answer == 0 ? int(QDialog::Rejected) : int(QDialog::Accepted);
        });
        const int before = rows();
        m_window->leadMaterials(list, nullptr, 1);
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(rows() - before, c.inserted) << c.name;
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0) << c.name;
    }
    // The accepted duplicates show unique names; the existing materials keep theirs.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials WHERE file_name = 'p0.jpg'")), QStringLiteral("1\n"));
    EXPECT_EQ(query(QStringLiteral("SELECT file_name FROM materials WHERE file_name LIKE 'p0 (%' ORDER BY file_name")),
              QStringLiteral("p0 (2).jpg\np0 (3).jpg\n"));
    // Their files took free names in the flat library folder.
    EXPECT_TRUE(QFile::exists(libraryPath() + QStringLiteral("/p020250304050607.jpg")));
}

// Copy, cut and index, and a copy that cannot be made: where the file goes, what the row
// names, when a cut source goes, and the end message.
TEST_F(MaterialsMgmtImport, ImportModes)
{
    ASSERT_NE(makeWindow(), nullptr);
    Collection* target = customCollection("trip");
    ASSERT_NE(target, nullptr);
    struct Case
    {
        const char* name;
        int mode;
        bool folderBroken;
        bool copied;
        bool sourceKept;
        QString message;
    };
    const std::vector<Case> cases {
        {"copy", 1, false, true, true, QStringLiteral("0:Imported into trip")},
        {"cut", 2, false, true, false, QStringLiteral("0:Imported into trip")},
        {"index", 3, false, false, true, QStringLiteral("0:Imported into trip")},
        {"library folder unusable", 2, true, false, true, QStringLiteral("2:2 files could not be copied into the library folder; the library refers to them where they are.")},
    };
    int round = 0;
    for (const Case& c : cases) {
        const QStringList list = pictures(2, QStringLiteral("m%1").arg(round), 10 * round);
        ++round;
        if (c.folderBroken) {
            QDir(libraryPath()).removeRecursively();
            QFile file(libraryPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("no folder") == 9);
        }
        // At every removal the sources gone have complete rows naming their copies; at the first
        // one every source is still there and a row is complete already.
        int removals = 0;
        QStringList firstRemoval;
        bool lostBeforeCommit = false;
        setImportHook([&](const std::string& point, int) {
            if (point != "removing")
                return;
            ++removals;
            for (const QString& source : list) {
                const bool complete =
                    query(QStringLiteral("SELECT count(*) FROM materials WHERE material_flag > 0 AND file_dir = '%1/%2'")
                              .arg(libraryPath(), QFileInfo(source).fileName()))
                        .trimmed() == QLatin1String("1");
                const bool exists = QFile::exists(source);
                lostBeforeCommit = lostBeforeCommit || (!exists && !complete);
                if (removals == 1)
                    firstRemoval << QStringLiteral("%1 %2").arg(exists).arg(complete);
            }
        });
        clearMessages();
        const int before = rows();
        m_window->leadMaterials(list, target, c.mode);
        ASSERT_TRUE(settle()) << c.name;
        setImportHook(nullptr);
        EXPECT_EQ(rows() - before, 2) << c.name;
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0) << c.name;
        for (const QString& source : list) {
            const QString copy = libraryPath() + QLatin1Char('/') + QFileInfo(source).fileName();
            EXPECT_EQ(QFile::exists(copy), c.copied) << c.name;
            EXPECT_EQ(QFile::exists(source), c.sourceKept) << c.name;
            EXPECT_EQ(query(QStringLiteral("SELECT file_dir, is_reference FROM materials WHERE rowid = (SELECT max(rowid) "
                                           "FROM materials WHERE file_dir IN ('%1', '%2'))")
                                .arg(copy, source)),
                      QStringLiteral("%1|%2\n").arg(c.copied ? copy : source).arg(c.mode))
                << c.name;
        }
        if (c.mode == 2 && c.copied) {
            EXPECT_GE(removals, 1) << c.name;
            EXPECT_FALSE(lostBeforeCommit) << c.name;
            EXPECT_TRUE(firstRemoval.contains(QStringLiteral("1 1"))) << c.name;
            EXPECT_FALSE(firstRemoval.join(QLatin1Char(',')).contains(QLatin1String("0 "))) << c.name;
        } else {
            EXPECT_EQ(removals, 0) << c.name;
        }
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials")).trimmed().toInt(), 2 * round) << c.name;
        if (c.folderBroken) {
            QFile::remove(libraryPath());
            QDir().mkpath(libraryPath());
        }
    }
}

// A cut's sources go only after the rows naming their copies are committed: commits the
// database refuses remove nothing, their records wait and are written by a later commit, and
// the run ends once they are.
TEST_F(MaterialsMgmtImport, CutSourcesStayUntilTheirCommitIsWritten)
{
    ASSERT_NE(makeWindow(), nullptr);
    Collection* target = customCollection("trip");
    ASSERT_NE(target, nullptr);
    const std::string commitText = "UPDATE materials SET file_name = ?, file_dir = ?";
    namespace C = Sqlink::TestControl;
    for (int refused : {1, 3}) {
        const QStringList list = pictures(3, QStringLiteral("refused%1").arg(refused), 100 * refused);
        C::reset();
        C::setLogging(true);
        for (int n = 1; n <= refused; ++n)
            C::failCall(C::Operation::Exec, n, commitText);
        // At the first written commit (before anything is removed): the sources there, and the
        // refused attempts behind.
        std::atomic<int> sourcesAtCommit {-1};
        std::atomic<int> attemptsBefore {-1};
        setImportHook([&](const std::string& point, int count) {
            if (point != "committed" || count != 1)
                return;
            int there = 0;
            for (const QString& source : list)
                there += QFile::exists(source) ? 1 : 0;
            sourcesAtCommit = there;
            int attempts = 0;
            for (const C::Call& call : C::calls())
                attempts += call.operation == C::Operation::Exec && call.sql.find(commitText) == 0 ? 1 : 0;
            attemptsBefore = attempts;
        });
        clearMessages();
        m_window->leadMaterials(list, target, 2);
        ASSERT_TRUE(settle()) << refused;
        setImportHook(nullptr);
        C::setLogging(false);
        EXPECT_EQ(sourcesAtCommit.load(), 3) << refused;
        EXPECT_GT(attemptsBefore.load(), refused) << refused;
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0) << refused;
        for (const QString& source : list) {
            const QString copy = libraryPath() + QLatin1Char('/') + QFileInfo(source).fileName();
            EXPECT_FALSE(QFile::exists(source)) << refused;
            EXPECT_TRUE(QFile::exists(copy)) << refused;
            EXPECT_EQ(rows(QStringLiteral("file_dir = '%1' AND material_flag > 0").arg(copy)), 1) << refused;
        }
        EXPECT_EQ(messages(), QStringList{QStringLiteral("0:Imported into trip")}) << refused;
    }
    C::reset();
}

// A library that keeps refusing (its folder takes no journal, its disk is full): an import in
// copy and in move mode adds nothing, keeps every source, leaves no copy in the library folder
// and says that the pictures were not added and why; the refusal of the reserved rows and that
// of the commits that complete them alike.
TEST_F(MaterialsMgmtImport, AnImportTheLibraryRefusesAddsNothingKeepsTheSourcesAndIsTold)
{
    ASSERT_NE(makeWindow(), nullptr);
    const std::string commitText = "UPDATE materials SET file_name = ?, file_dir = ?";
    namespace C = Sqlink::TestControl;
    struct Case
    {
        const char* name;
        int mode;
        bool reservation; // the reserved rows are refused (else every completing commit)
        const char* why;
    };
    const Case cases[] = {
        {"copy, rows refused", 1, true, "unable to open database file"},
        {"move, rows refused", 2, true, "unable to open database file"},
        {"copy, commits refused", 1, false, "planned failure"},
        {"move, commits refused", 2, false, "planned failure"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList list = pictures(3, QStringLiteral("refusing%1").arg(round), 10 * round);
        ++round;
        const int before = rows();
        const std::size_t shown = m_collections->getAllCollection()->getMaterialCount();
        C::reset();
        if (c.reservation)
            C::setFileFault(C::FileFault::RefuseJournal, true, "CollectionDatabase.db");
        else
            for (int n = 1; n <= 20; ++n)
                C::failCall(C::Operation::Exec, n, commitText);
        clearMessages();
        m_window->leadMaterials(list, nullptr, c.mode);
        ASSERT_TRUE(settle());
        C::reset();
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(m_collections->getAllCollection()->getMaterialCount(), shown);
        for (const QString& source : list) {
            EXPECT_TRUE(QFile::exists(source)) << source.toStdString();
            EXPECT_FALSE(QFile::exists(libraryPath() + QLatin1Char('/') + QFileInfo(source).fileName()))
                << source.toStdString();
        }
        const QStringList told = messages();
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.last().startsWith(QStringLiteral("2:3 pictures were not added to the library: "))) << told.join('|').toStdString();
        EXPECT_TRUE(told.last().contains(QLatin1String(c.why))) << told.join('|').toStdString();
    }
    // Writable again: the same pictures come in.
    const QStringList list = pictures(2, QStringLiteral("afterwards"), 100);
    const int before = rows();
    m_window->leadMaterials(list, nullptr, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), before + 2);
}

// The overlay: total = materials inserted, a step per material whose file step ended, closed
// by the run's end; none while another module is current; one end message per run.
TEST_F(MaterialsMgmtImport, ProgressFollowsStoredMaterials)
{
    ASSERT_NE(makeWindow(), nullptr);
    m_window->leadMaterials(pictures(1, QStringLiteral("pre")), nullptr, 1);
    ASSERT_TRUE(settle());
    clearMessages();
    setImportHook([this](const std::string& point, int count) {
        if (point == "copy-before")
            m_gate.hold(count);
    });
    const QStringList list = pictures(150, QStringLiteral("big"));
    {
        T::ScopedModalAnswerer answerer(T::reject()); // p0.jpg is in the library already
        m_window->onDragMaterials(list);
    }
    auto* overlay = qobject_cast<ProgressWidget*>(m_window->progressWidget());
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->isCancelVisible());
    EXPECT_EQ(overlay->total(), 149);
    for (int stored : {1, 10, 100}) {
        m_gate.open(stored);
        ASSERT_TRUE(waitFor([&] { return overlay->done() == stored; }, 120000)) << stored << " " << overlay->done();
        EXPECT_EQ(overlay->total(), 149);
        EXPECT_TRUE(m_window->importRunning());
    }
    m_gate.open(1 << 30);
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_window->progressWidget(), nullptr);
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 150);
    EXPECT_EQ(messages().size(), 1);

    // Another module current: no overlay, the import still ends.
    setImportHook(nullptr);
    m_frame->tabs()->setCurrentWidget(m_other);
    ASSERT_EQ(m_frame->currentTabName(), QStringLiteral("OTHER"));
    clearMessages();
    m_window->onDragMaterials(pictures(120, QStringLiteral("other"), 200));
    EXPECT_EQ(m_window->progressWidget(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 270);

    // Pictures and videos of one list: one run, one end message after both.
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    ASSERT_EQ(m_frame->currentTabName(), QStringLiteral("MATERIAL_MGMT"));
    clearMessages();
    QStringList mixed = pictures(2, QStringLiteral("mixed"), 400);
    for (const char* name : {"v1.hrv", "v2.rv"}) {
        QFile video(sourcePath(QStringLiteral("mixed/")) + QLatin1String(name));
        ASSERT_TRUE(video.open(QIODevice::WriteOnly) && video.write("not really a video") > 0);
        mixed << video.fileName();
    }
    m_window->onDragMaterials(mixed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 274);
    EXPECT_EQ(messages().size(), 1);
}

// Cancel while copies are held: the stored ones and the copy in progress complete, every
// other row, membership and in-memory record goes, their cut sources stay.
TEST_F(MaterialsMgmtImport, CancelTakesBackWhatHasNotBegunItsCopy)
{
    ASSERT_NE(makeWindow(), nullptr);
    Collection* target = customCollection("trip");
    ASSERT_NE(target, nullptr);
    LocationsSetting().setPictureLeadMode(2);
    setImportHook([this](const std::string& point, int count) {
        if (point == "copy-before")
            m_gate.hold(count);
    });
    const QStringList list = pictures(120, QStringLiteral("cut"));
    m_window->onDragMaterials(list);
    auto* overlay = qobject_cast<ProgressWidget*>(m_window->progressWidget());
    ASSERT_NE(overlay, nullptr);
    m_gate.open(10);
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("material_flag > 0")) == 10 && m_gate.someoneWaiting(); }, 120000));
    auto* cancel = overlay->findChild<QPushButton*>(QStringLiteral("CancelButton"));
    ASSERT_NE(cancel, nullptr);
    clearMessages();
    QTest::mouseClick(cancel, Qt::LeftButton);
    m_gate.open(1 << 30);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), 11);
    EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials")), QStringLiteral("11\n"));
    EXPECT_EQ(m_manager->getManagedMaterialIds().size(), 11u);
    EXPECT_EQ(target->getMaterialCount(), 11u);
    EXPECT_EQ(m_collections->getAllCollection()->getMaterialCount(), 11u);
    int kept = 0;
    for (const QString& source : list)
        kept += QFile::exists(source) ? 1 : 0;
    EXPECT_EQ(kept, 109);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("2:Import cancelled: 11 of 120 files were imported.")});
    EXPECT_EQ(m_window->progressWidget(), nullptr);
}

// The target deleted during a run, and the window destroyed during a run.
TEST_F(MaterialsMgmtImport, TargetOrWindowGoneDuringARun)
{
    ASSERT_NE(makeWindow(), nullptr);
    Collection* target = customCollection("trip");
    ASSERT_NE(target, nullptr);
    setImportHook([this](const std::string& point, int count) {
        if (point == "copy-before")
            m_gate.hold(count);
    });
    m_window->leadMaterials(pictures(6, QStringLiteral("t")), target, 1);
    ASSERT_TRUE(waitFor([&] { return m_gate.someoneWaiting(); }));
    {
        T::ScopedModalAnswerer answerer(T::accept());
        m_window->collectionsList()->deleteCollection(target);
    }
    m_gate.open(1 << 30);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 6);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials")), QStringLiteral("0\n"));

    CopyGate& gate = m_secondGate;
    setImportHook([&gate](const std::string& point, int count) {
        if (point == "copy-before")
            gate.hold(count);
    });
    m_window->leadMaterials(pictures(6, QStringLiteral("w"), 10), nullptr, 1);
    gate.open(2);
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("material_flag > 0")) == 8 && gate.someoneWaiting(); }));
    m_frame.reset();
    m_window = nullptr;
    gate.open(1 << 30);
    ASSERT_TRUE(drainPosts());
    ASSERT_TRUE(waitFor([&] { return !gate.someoneWaiting(); }));
    ASSERT_TRUE(drainPosts());
    // What was not committed stays reserved for the next start's repair.
    EXPECT_EQ(rows(QStringLiteral("material_flag > 0")), 8);
    EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 4);
    setImportHook(nullptr);
}

// While the reserved rows of an import are written the GUI thread keeps running its timers
// and posted calls inside the import's call. Another run ending there, a cancel arriving
// there and the window destroyed there are each done by a posted call while the insert is
// held on the database lane: every run ends once with its own rows, a cancel takes the new
// rows back, and a destroyed window leaves them reserved for the next start's repair.
TEST_F(MaterialsMgmtImport, WhileTheReservedRowsAreWritten)
{
    ASSERT_NE(makeWindow(), nullptr);
    CopyGate commitHeld;
    struct Case
    {
        const char* name;
        bool otherRun;  // a run of one picture whose commit waits until this import waits
        std::function<void()> during;
        bool returned;  // leadMaterials' answer
        int complete;   // new complete rows
        int reserved;   // new reserved rows
        int endsDuring; // runs ended inside the call, before its rows were written
        int ends;
        QStringList shown; // the notices shown, one for repeats of the same message
        int files = 3;     // the pictures of the import
    };
    int ends = 0;
    int endsDuring = -1;
    QObject::connect(m_window, &MaterialsMgmt::signalMaterialUpdated, m_window, [&] { ++ends; });
    const std::vector<Case> cases {
        {"another run ends", true, [&] { endsDuring = ends; }, true, 4, 0, 1, 2, {QStringLiteral("0:Imported")}},
        {"cancelled", false, [&] {
             endsDuring = ends;
             m_window->cancelImport();
         }, true, 0, 0, 0, 1, {QStringLiteral("2:Import cancelled: 0 of 3 files were imported.")}},
        // One file: the text in the form of its count.
        {"one file cancelled", false, [&] {
             endsDuring = ends;
             m_window->cancelImport();
         }, true, 0, 0, 0, 1, {QStringLiteral("2:Import cancelled: 0 of 1 file was imported.")}, 1},
        {"window destroyed", false, [&] {
             endsDuring = ends;
             m_frame.reset();
             m_window = nullptr;
         }, false, 0, 3, 0, 0, {}},
    };
    int round = 0;
    for (const Case& c : cases) {
        ++round;
        ends = 0;
        endsDuring = -1;
        const int completeBefore = rows(QStringLiteral("material_flag > 0"));
        const int reservedBefore = rows(QStringLiteral("material_flag = 0"));
        const std::size_t inMemoryBefore = m_manager->getManagedMaterialIds().size();
        // The case's insert is the second when another run inserted first.
        const int heldInsert = c.otherRun ? 2 : 1;
        setImportHook([&](const std::string& point, int count) {
            if (point == "committed" && c.otherRun)
                commitHeld.hold(round);
            if (point != "inserting" || count != heldInsert)
                return;
            CopyGate ran;
            postToMainThread([&] {
                c.during();
                ran.open(1);
            });
            ran.hold(1);
        });
        clearMessages();
        const QStringList list = pictures(c.files, QStringLiteral("wait%1").arg(round), 10 * round);
        if (c.otherRun) {
            m_window->leadMaterials(pictures(1, QStringLiteral("other%1").arg(round), 100 + round), nullptr, 1);
            ASSERT_TRUE(waitFor([&] { return commitHeld.someoneWaiting(); })) << c.name;
            // Let go from inside the next call, once it waits for its rows.
            QTimer::singleShot(0, [&] { commitHeld.open(round); });
        }
        const bool returned = m_window->leadMaterials(list, nullptr, 1);
        EXPECT_EQ(returned, c.returned) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        setImportHook(nullptr);
        EXPECT_EQ(rows(QStringLiteral("material_flag > 0")) - completeBefore, c.complete) << c.name;
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")) - reservedBefore, c.reserved) << c.name;
        const auto normalised = [](const QStringList& shown) {
            // The end message names the collection shown, which is not part of the check. The
            // same message again is the same notice while it is shown; on a busy machine the
            // first may have timed out before the second run ends, so repeats count once.
            QStringList out;
            for (QString line : shown) {
                if (line.startsWith(QLatin1String("0:Imported into")))
                    line = QStringLiteral("0:Imported");
                if (out.isEmpty() || out.last() != line)
                    out << line;
            }
            return out;
        };
        EXPECT_EQ(endsDuring, c.endsDuring) << c.name;
        EXPECT_EQ(ends, c.ends) << c.name;
        if (!m_window)
            continue;
        EXPECT_EQ(normalised(messages()), c.shown) << c.name;
        EXPECT_FALSE(m_window->importRunning()) << c.name;
        EXPECT_EQ(m_manager->getManagedMaterialIds().size() - inMemoryBefore, std::size_t(c.complete)) << c.name;
        EXPECT_EQ(m_collections->getAllCollection()->getMaterialCount(), m_manager->getManagedMaterialIds().size()) << c.name;
    }
}

// A refreshed record of a library material changes its row and copies nothing.
TEST_F(MaterialsMgmtImport, RefreshedRecordsAreWrittenWithoutAFileStep)
{
    ASSERT_NE(makeWindow(), nullptr);
    m_window->leadMaterials(pictures(1, QStringLiteral("r")), nullptr, 1);
    ASSERT_TRUE(settle());
    const int id = query(QStringLiteral("SELECT rowid FROM materials")).trimmed().toInt();
    const QString copy = libraryPath() + QStringLiteral("/p0.jpg");
    AnalyzedMaterialInfo info;
    info.sqlInfo.rowid = id;
    info.sqlInfo.file_name = "p0.jpg";
    info.sqlInfo.file_dir = copy.toStdString();
    info.sqlInfo.pixel_width = 777;
    info.sqlInfo.material_flag = 1;
    info.sqlInfo.is_reference = 1;
    clearMessages();
    emit m_window->signalMaterialAnalyzeFinished(nullptr, info, id);
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(query(QStringLiteral("SELECT pixel_width, file_dir, material_flag FROM materials")),
              QStringLiteral("777|%1|1\n").arg(copy));
    EXPECT_EQ(QDir(libraryPath()).entryList(QDir::Files), QStringList{QStringLiteral("p0.jpg")});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(m_window->importRunning());
}
