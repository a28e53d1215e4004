// The picture page's save and save-as commands over saved generated pictures: which files are
// rewritten (read back and decoded), which notes appear, what the registry, the model and the
// picture cache hold afterwards, and that a failure leaves the files byte-identical.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"
#include "tests/fixtures/write_lock.h"

#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "core/files/atomicfile.h"
#include "platform/os/osservices.h"
#include "tests/app/ui/MaterialTakedAnalyze/linkanchors.h"

#include <QDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace pagecommandstest {

// Sets or clears the file's immutable flag, which stops writes by the super-user too.
bool setImmutable(const QString& path, bool on)
{
    return WriteLock::setImmutable(path, on);
}

// A file that is missing or cannot be read gives an empty array, so a file that vanishes is seen
// as a change against its former bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fixture with a temporary folder of its own for real files. The folder goes with the fixture
// object.
class SaveTest : public StripTest
{
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        // Failures ordered for the encoder or the file writer are held in static state. They are
        // taken back here, so that a test that stops early does not pass them on to the next.
        MaterialImagePainter::TestControl::reset();
        AtomicFile::TestControl::reset();
        StripTest::TearDown();
    }
    // n saved offline pictures "p1.jpg" ... in the folder, edited, one group, the one at
    // shown curren
    std::vector<uint32_t> group(int n, int shown)
    {
        // The index counts from 0 but the file names from 1: group(3, 1) shows p2.jpg. The group
        // is set before the current picture, and the notes that arise on the way are thrown away
        // so that the caller starts with none.
        std::vector<uint32_t> ids;
        for (int i = 0; i < n; ++i) {
            const uint32_t id = addSavedOffline(m_dir.filePath(QStringLiteral("p%1.jpg").arg(i + 1)));
            // Marked as edited, so that a successful save can be seen by the mark being gone.
            registered(id)->setModified(true, true);
            ids.push_back(id);
        }
        makeCurrentGroup(ids);
        makeCurrent(ids[std::size_t(shown)]);
        takeNote();
        return ids;
    }
    // Asks the registry each time, so after a save under a new name the same id gives the new
    // path.
    QString pathOf(uint32_t id) const { return QString::fromStdString(registered(id)->getFilePath()); }
    void setRemark(uint32_t id, std::size_t bytes)
    {
        TextRemarkInfo remark = registered(id)->getTextRemark();
        // The letter is one byte long, so the length of the text is its size in bytes, which the
        // limit of 1024 counts.
        remark.strText.assign(bytes, 'r');
        registered(id)->setTextRemark(remark);
    }

    QTemporaryDir m_dir;
};

} // namespace pagecommandstest

using namespace pagecommandstest;

TEST_F(SaveTest, EveryPictureOfTheGroupIsWrittenAndOnlyTheShownOneBecomesCurrent)
{
    const std::vector<uint32_t> ids = group(3, 1);
    std::vector<QByteArray> before;
    // The bytes before the command. Without them a rewritten file could not be told from an
    // untouched one.
    for (uint32_t id : ids)
        before.push_back(fileBytes(pathOf(id)));
    QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);

    emit m_page->toolBar()->signalSave();

    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        const QByteArray after = fileBytes(pathOf(ids[i]));
        // The bytes must differ and still decode as a JPEG, so neither a skipped nor a broken
        // write passes.
        EXPECT_NE(after, before[i]);
        EXPECT_FALSE(QImage::fromData(after, "JPEG").isNull());
        // The saved copy stands under the id, so the picture is not asked about again.
        EXPECT_FALSE(registered(ids[i])->isModified());
        EXPECT_FALSE(m_registry->isTakedMaterialModified(ids[i]));
    }
    EXPECT_EQ(takeNote(), std::make_pair(0, QStringLiteral("Saved.")));
    // The replacement under the shown id must also be the object in the model; otherwise the page
    // would go on with the old one.
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), registered(ids[1]));
    EXPECT_EQ(m_page->materialModel()->getChangeType(), 3u);
    // Three files are written, but the group announces its change only once.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().value<QVector<int>>(), QVector<int>{1});
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3) << "no temporary file left";
}

// The rows fall into two sorts. A check that fails before writing, such as a missing file, ends
// the run, so the pictures after it stay unwritten. A write that fails is noted, but the next
// picture is still written, hence {false, true}.
TEST_F(SaveTest, FailuresWriteNothingFurtherAndKeepTheFilesAsTheyWere)
{
    struct Row
    {
        const char* name;
        int pictures;
        // Takes the ids by reference, because one row puts another material in the place of the
        // second picture.
        std::function<void(std::vector<uint32_t>&)> prepare;
        Testing::Answerer answer; // null: no question expected
        std::pair<int, QString> note;
        std::vector<bool> written; // per picture
    };
    // The first rows stand on both sides of the limit: a remark of 1024 bytes is saved without a
    // question, one of 1025 asks first. Answering No leaves both files alone and gives no note.
    const Row rows[] = {
        {"a remark of 1024 bytes", 1, [this](std::vector<uint32_t>& ids) { setRemark(ids[0], 1024); },
         nullptr, {0, QStringLiteral("Saved.")}, {true}},
        {"a remark of 1025 bytes, No", 2,
         [this](std::vector<uint32_t>& ids) { setRemark(ids[0], 1025); }, Testing::reject(),
         {-1, QString()}, {false, false}},
        {"a remark of 1025 bytes, Yes", 1,
         [this](std::vector<uint32_t>& ids) { setRemark(ids[0], 1025); }, Testing::accept(),
         {0, QStringLiteral("Saved.")}, {true}},
        {"a file that is gone", 2,
         [this](std::vector<uint32_t>& ids) {
             // Only the path in the material changes; p1.jpg is still in the folder and must stay
             // as it is. The folder "gone" is never made.
             TakedMaterialFileInfo info = registered(ids[0])->getFileInfo();
             info.strFilePath = m_dir.filePath(QStringLiteral("gone/p1.jpg")).toStdString();
             registered(ids[0])->setFileInfo(info);
         },
         nullptr, {2, QStringLiteral("Saving failed: the file no longer exists (it was moved or deleted after it was opened).")}, {false, false}},
        {"a file that cannot be written", 2,
         [this](std::vector<uint32_t>& ids) {
             // The permission bits do not stop the super-user; the immutable flag does.
             ASSERT_TRUE(setImmutable(pathOf(ids[0]), true));
             // Makes sure that the flag works where the test runs; otherwise the save would
             // succeed and the row would fail for a misleading reason.
             ASSERT_FALSE(QFileInfo(pathOf(ids[0])).isWritable());
         },
         nullptr, {2, QStringLiteral("Saving failed: the file cannot be written (no write permission).")}, {false, false}},
        {"a plain picture second", 3,
         [this](std::vector<uint32_t>& ids) {
             // The plain picture takes over the file details of the second one. The save goes in
             // order: the first file is written, the second stops the run and the third is not
             // reached.
             std::unique_ptr<TakedMaterial> plain = controltest::plainFixture();
             TakedMaterialFileInfo info = registered(ids[1])->getFileInfo();
             info.iFileType = MaterialKind_PlainPicture;
             plain->setFileInfo(info);
             plain->setModified(true, true);
             ids[1] = add(std::move(plain));
             // The group must be set again, since it still holds the id that was just replaced.
             makeCurrentGroup(ids);
         },
         nullptr, {2, QStringLiteral("Saving failed: the picture holds no temperature data.")}, {true, false, false}},
        {"a failing write (a full disk): the note says why", 2,
         [](std::vector<uint32_t>&) { AtomicFile::TestControl::failNthWrite(1); }, nullptr,
         {2, QStringLiteral("Saving failed: the file could not be written (%1). It was left as it was.").arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))},
         {false, true}},
        {"a failing encoding", 1, [](std::vector<uint32_t>&) {
             // A single picture is enough here; the note has no reason attached, unlike that of a
             // failing write.
             MaterialImagePainter::TestControl::failNextEncoding();
         },
         nullptr, {2, QStringLiteral("Saving failed.")}, {false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows use the same file names, so each starts with an empty folder.
        QDir(m_dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_dir.path()));
        std::vector<uint32_t> ids = group(row.pictures, 0);
        row.prepare(ids);
        std::vector<QByteArray> before;
        std::vector<QString> paths;
        std::vector<TakedMaterial*> materials;
        for (uint32_t id : ids) {
            // The paths are built from the names and not asked of the materials, because a row may
            // have changed the path or the material. The number is taken before the entry is
            // added, so the first is p1.jpg.
            paths.push_back(m_dir.filePath(QStringLiteral("p%1.jpg").arg(paths.size() + 1)));
            before.push_back(fileBytes(paths.back()));
            materials.push_back(registered(id));
        }
        Testing::clearModalCalls();
        {
            // An answerer is installed even where no question is expected. An unexpected question
            // is then refused and shows up in the count of calls below.
            Testing::ScopedModalAnswerer answerer(row.answer ? row.answer : Testing::reject());
            emit m_page->toolBar()->signalSave();
        }
        // The ordered failures and the immutable flag are taken back before the first assertion
        // that can leave the test. With the flag still set the folder could not be emptied.
        AtomicFile::TestControl::reset();
        MaterialImagePainter::TestControl::reset();
        setImmutable(paths[0], false);
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), row.answer ? 1u : 0u);
        if (row.answer) {
            EXPECT_EQ(calls.front().text, QStringLiteral("The size of the original picture will change. Do you want to continue?"));
        }
        const auto note = takeNote();
        // An empty text stands for no note; its code is then not compared.
        EXPECT_EQ(note.second, row.note.second);
        if (!row.note.second.isEmpty()) {
            EXPECT_EQ(note.first, row.note.first);
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(i);
            // Compares "changed" with "should have been written" for each file, so both a missing
            // and a surplus write fail.
            EXPECT_EQ(fileBytes(paths[i]) != before[i], bool(row.written[i]));
            if (!row.written[i]) {
                EXPECT_EQ(registered(ids[i]), materials[i]) << "the old material stays";
            }
        }
        // Neither a failed nor a finished write may leave a working file next to the pictures.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), ids.size()) << "no temporary file left";
    }
}

TEST_F(SaveTest, SaveAsOffersTheStandardPictureOnlyForOfflinePictures)
{
    // A standard picture (kind 2) gets the one filter; an offline picture (kind 3) both.
    const QString standardPath = m_dir.filePath(QStringLiteral("standard.jpg"));
    // Written and opened again, so that its kind comes from reading the file and not from the way
    // it was built.
    ASSERT_TRUE(controltest::writeBytes(standardPath, MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture())));
    std::unique_ptr<TakedMaterial> standard = controltest::openFile(standardPath);
    ASSERT_TRUE(standard);
    ASSERT_EQ(standard->getFileType(), 2);
    const uint32_t standardId = add(std::move(standard));
    const uint32_t offlineId = addSavedOffline(m_dir.filePath(QStringLiteral("offline.jpg")));
    struct Row
    {
        uint32_t id;
        QString filter;
    };
    // Both pictures go through the same steps; just the list of filters and the suggested name
    // differ.
    for (const Row& row : {Row{standardId, QStringLiteral("Picture (*.jpeg)")},
                           Row{offlineId, QStringLiteral("Picture (*.jpeg);;Standard radiometric picture (*.thm.jpeg)")}}) {
        makeCurrentGroup({row.id});
        makeCurrent(row.id);
        TakedMaterial* before = registered(row.id);
        Testing::clearModalCalls();
        {
            // Cancelled: nothing happens.
            Testing::ScopedModalAnswerer answerer(Testing::reject());
            emit m_page->toolBar()->signalSaveAs();
        }
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().kind, Testing::ModalKind::SaveFileChooser);
        EXPECT_EQ(calls.front().title, QStringLiteral("Save as"));
        EXPECT_EQ(calls.front().buttons, QStringList{row.filter});
        // The suggestion is the name of the opened file without its suffix, in a folder "SaveAs".
        EXPECT_TRUE(calls.front().text.endsWith(QStringLiteral("/SaveAs/") + (row.id == standardId ? "standard" : "offline")))
            << calls.front().text.toStdString();
        // After cancelling, the same object is registered and no note was given, which reads as
        // code -1.
        EXPECT_EQ(registered(row.id), before);
        EXPECT_EQ(takeNote().first, -1);
    }
}

TEST_F(SaveTest, SaveAsReplacesThePictureByTheNewFile)
{
    struct Row
    {
        const char* name;
        QString folder; // under the temporary folder
        QString file;
        int kind;       // of the new file as the picture library reads it
    };
    // The suffix decides the format, and its case counts: "x.thm.jpeg" becomes a standard picture
    // of kind 2, while "x.THM.JPEG" is saved in the own format, kind 3. The folder names hold
    // signs that would break the link in the note if they were not encoded.
    const Row rows[] = {
        {"standard picture", QStringLiteral("out"), QStringLiteral("x.thm.jpeg"), 2},
        {"the suffix in capitals", QStringLiteral("out"), QStringLiteral("x.THM.JPEG"), 3},
        {"own format in a folder with signs", QStringLiteral("a b#c;%d"), QStringLiteral("y.jpeg"), 3},
        {"a folder with every awkward sign", linkanchors::awkwardFolderNames().back(), QStringLiteral("z.jpeg"), 3},
    };
    // Keeps a log of the folders the application asks the system to show, which is read after the
    // click below.
    Os::TestControl::recordReveals(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const uint32_t id = group(1, 0).front();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(row.folder));
        const QString target = QDir(m_dir.filePath(row.folder)).filePath(row.file);
        // A cached edited picture of the id, which the new file makes stale.
        PixmapCache* cache = TServer::pixmapCache();
        ASSERT_NE(cache, nullptr);
        // The key joins the new path with the id, so after the save it would be found for the new
        // file and show the old picture.
        const ImageCacheKey stale(0, target.toStdString(), id, 2);
        QPixmap pixel(1, 1);
        pixel.fill(Qt::red);
        cache->insert(stale, pixel);
        const QByteArray original = fileBytes(pathOf(id));
        // Both are read before the command; afterwards the id leads to the new file.
        const QString originalPath = pathOf(id);
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        {
            Testing::ScopedModalAnswerer answerer(Testing::chooseFile(target));
            emit m_page->toolBar()->signalSaveAs();
        }
        ASSERT_TRUE(QFileInfo::exists(target));
        EXPECT_EQ(fileBytes(originalPath), original) << "the old file stays";
        std::unique_ptr<TakedMaterial> reread = controltest::openFile(target);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->getFileType(), row.kind);

        TakedMaterial* now = registered(id);
        ASSERT_NE(now, nullptr);
        // Compared in canonical form, so that two spellings of one path count as equal.
        EXPECT_EQ(QFileInfo(pathOf(id)).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
        EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), now);
        // The key is built from the new material's own library id and path, the way a later lookup
        // would ask for it.
        EXPECT_FALSE(cache->contains(ImageCacheKey(now->getLibraryId(), now->getFilePath(), id, 2)));
        if (row.kind == 3) {
            // Own format: the reference state is the saved one, and the sharper copy follows.
            EXPECT_FALSE(now->isModified());
            EXPECT_EQ(m_page->analyzControl()->pendingAisrId(), id);
        }
        // Stops the pending work, so that no further copy replaces the material while the rest of
        // the row is checked.
        m_page->analyzControl()->stopAisrTimer();
        QLabel* linkLabel = nullptr; // the note's text label
        for (QLabel* label : m_page->workArea()->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("href=")))
                linkLabel = label;
        const auto note = takeNote();
        EXPECT_EQ(note.first, 0);
        EXPECT_TRUE(note.second.startsWith(QStringLiteral("Saved. <a ")));
        // The note's link, read as its label reads it, gives the folder back; its click shows
        // that folder.
        const auto anchors = linkanchors::anchorsOf(note.second);
        ASSERT_EQ(anchors.size(), 1u) << note.second.toStdString();
        // The link must lead back to the exact folder after decoding. It ends with a slash, while
        // the address handed to the system does not, hence the two comparisons.
        const QString folder = QDir(m_dir.filePath(row.folder)).absolutePath();
        EXPECT_EQ(QUrl(anchors.front().href).toLocalFile(), folder + QLatin1Char('/'));
        EXPECT_EQ(anchors.front().text, QStringLiteral("Open folder"));
        ASSERT_NE(linkLabel, nullptr);
        // Stands for the click: the label sends the same signal when the user follows the link.
        emit linkLabel->linkActivated(anchors.front().href);
        const auto reveals = Os::TestControl::revealLog();
        // Emptied for the next row, which again expects exactly one entry.
        Os::TestControl::clearRevealLog();
        ASSERT_EQ(reveals.size(), 1u);
        EXPECT_EQ(QUrl(reveals.front().url).toLocalFile(), folder);
        EXPECT_EQ(changed.count(), 1);
    }
    Os::TestControl::recordReveals(false);
}

TEST_F(SaveTest, SaveAsFailureKeepsTheOldMaterialAndWritesNothing)
{
    // The two failures hit different stages, making the picture's bytes and writing them. Both
    // must end alike, with no target file and the old object still registered.
    for (bool encoding : {true, false}) {
        SCOPED_TRACE(encoding ? "failing encoding" : "failing write");
        const uint32_t id = group(1, 0).front();
        TakedMaterial* before = registered(id);
        const QString target = m_dir.filePath(encoding ? QStringLiteral("e.jpeg") : QStringLiteral("w.jpeg"));
        if (encoding)
            MaterialImagePainter::TestControl::failNextEncoding();
        else
            AtomicFile::TestControl::failNthWrite(1);
        {
            Testing::ScopedModalAnswerer answerer(Testing::chooseFile(target));
            emit m_page->toolBar()->signalSaveAs();
        }
        // Reset inside the loop, so that the second pass meets only its own failure.
        AtomicFile::TestControl::reset();
        MaterialImagePainter::TestControl::reset();
        // A failed write says why.
        EXPECT_EQ(takeNote(),
                  std::make_pair(2, encoding ? QStringLiteral("Saving failed.")
                                             : QStringLiteral("Saving failed: the file could not be written (%1). It was left as it was.")
                                                   .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(registered(id), before);
    }
}
