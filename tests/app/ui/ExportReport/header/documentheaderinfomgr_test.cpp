// The header store: the logo folder made with the default logo on the first start only, the
// logos loaded on the delayed-task thread (PNG and JPEG names only, newest on top, pictures
// reduced), imports under a time-stamped name, the record kept in the settings with bare
// logo names only, outside files bounded, pixmaps made on the GUI thread only, and a store
// destroyed while its logos still load.
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "tests/app/ui/ExportReport/header/header_fixtures.h"

#include "platform/brandkit/brandkit.h"
#include "tests/fixtures/message_log.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;
using namespace HeaderTest;
using PostedWaits::waitFor;

using TestLog::MessageLog;

using HeaderStoreTest = HeaderHomeTest;

// The first store must find no folder, since a missing folder is what triggers writing the default
// logo. The second store then finds the folder present but empty.
TEST_F(HeaderStoreTest, FirstStartMakesTheFolderAndTheDefaultLogo)
{
    ASSERT_FALSE(QFileInfo::exists(logoFolder()));
    DocumentHeaderInfoMgr store;
    EXPECT_TRUE(QFileInfo(logoFolder()).isDir());
    const QImage saved(inFolder(QStringLiteral("CalidrexLogo.png")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), BrandkitSpace::Brandkit::getLogoPix().size());
    // The row comes from the task, never from the constructor.
    EXPECT_EQ(store.logoModel()->rowCount(), 0);
    ASSERT_TRUE(waitFor([&] { return store.logoModel()->rowCount() == 1; }));
    EXPECT_EQ(rowNames(store.logoModel()), QStringList{QStringLiteral("CalidrexLogo.png")});
    EXPECT_FALSE(store.logoPixmap(QStringLiteral("CalidrexLogo.png")).isNull());
    // Lookup by name is case-sensitive: the same name in lower case finds no picture.
    EXPECT_TRUE(store.logoPixmap(QStringLiteral("calidrexlogo.png")).isNull());

    // A removed default logo does not come back while the folder exists.
    ASSERT_TRUE(QFile::remove(inFolder(QStringLiteral("CalidrexLogo.png"))));
    DocumentHeaderInfoMgr second;
    // The tasks must have run before the checks below; otherwise zero rows would only show that
    // loading had not finished.
    ASSERT_TRUE(drainLogoTasks());
    EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("CalidrexLogo.png"))));
    EXPECT_EQ(second.logoModel()->rowCount(), 0);
}

TEST_F(HeaderStoreTest, LoadsPngAndJpegNamesOnlyNewestOnTop)
{
    struct Case
    {
        const char* name;
        QStringList files;    // written into the folder
        QStringList expected; // rows from row 0
    };
    // Suffixes match in either case, but only png and jpeg count: a.jpg is left out, and so is
    // e.png.bak, whose last suffix is bak. The remaining names load in the order A.JPEG, b.png,
    // d.PNG, and each new row goes on top, which gives the reversed list.
    const Case cases[] = {
        {"empty folder", {}, {}},
        {"suffixes",
         {"a.jpg", "A.JPEG", "b.png", "c.txt", "d.PNG", "e.png.bak"},
         {"d.PNG", "b.png", "A.JPEG"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new folder, so files of the previous case cannot add rows. The
        // folder is made before the store, which keeps the default logo out and lets the empty
        // case expect no rows.
        QDir(logoFolder()).removeRecursively();
        ASSERT_TRUE(makeLogoFolder());
        for (const QString& file : c.files)
            ASSERT_TRUE(file.endsWith(QLatin1String(".txt")) || file.endsWith(QLatin1String(".bak"))
                            ? writeBytes(inFolder(file), "text")
                            : writeImage(inFolder(file), 40, 20, file.contains(QLatin1String("jp")) ? "JPEG" : "PNG"))
                << c.name;
        DocumentHeaderInfoMgr store;
        ASSERT_TRUE(drainLogoTasks());
        EXPECT_EQ(rowNames(store.logoModel()), c.expected) << c.name;
    }
}

TEST_F(HeaderStoreTest, PicturesAreReducedAndIconsStretched)
{
    struct Case
    {
        QSize source;
        QSize stored;
    };
    // The sizes fit a box 300 wide and 200 high with the aspect ratio kept. 600 x 300 is halved by
    // its width, 400 x 400 by its height, and 120 x 90 already fits and is not enlarged. 310 x 100
    // is scaled by 300/310, so its height becomes 96.8, rounded to 97.
    const Case cases[] = {
        {{600, 300}, {300, 150}}, {{400, 400}, {200, 200}}, {{120, 90}, {120, 90}}, {{310, 100}, {300, 97}},
    };
    ASSERT_TRUE(makeLogoFolder());
    for (const Case& c : cases) {
        const QString name = QStringLiteral("logo_%1x%2.png").arg(c.source.width()).arg(c.source.height());
        ASSERT_TRUE(writeImage(inFolder(name), c.source.width(), c.source.height()));
    }
    DocumentHeaderInfoMgr store;
    ASSERT_TRUE(drainLogoTasks());
    ASSERT_EQ(store.logoModel()->rowCount(), int(std::size(cases)));
    for (const Case& c : cases) {
        const QString name = QStringLiteral("logo_%1x%2.png").arg(c.source.width()).arg(c.source.height());
        const QPixmap stored = store.logoPixmap(name);
        EXPECT_EQ(stored.size(), c.stored) << name.toStdString();
        // Each quadrant keeps its colour at its centre: the picture was scaled, not cut.
        const QImage image = stored.toImage();
        const int w = image.width();
        const int h = image.height();
        // The points at one and three quarters of each side lie in the middle of the quadrants,
        // away from the borders where scaling may blend two colours. For 300 x 97 they are x 75
        // and 225, y 24 and 72.
        const QPoint centres[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(QColor(image.pixel(centres[q])), kQuadrants[q]) << name.toStdString() << " quadrant " << q;
        // The row is searched by name, so the check does not depend on the order of the rows. The
        // index stays invalid if no row carries the name.
        QModelIndex found;
        for (int row = 0; row < store.logoModel()->rowCount(); ++row)
            if (store.logoModel()->index(row, 0).data(DocumentHeaderInfoMgr::kNameRole).toString() == name)
                found = store.logoModel()->index(row, 0);
        ASSERT_TRUE(found.isValid());
        // The name is kept in its own role and the display text stays empty, so a view shows the
        // icon alone.
        EXPECT_TRUE(found.data(Qt::DisplayRole).toString().isEmpty());
        const QIcon icon = found.data(Qt::DecorationRole).value<QIcon>();
        ASSERT_EQ(icon.availableSizes().size(), 1);
        // The icon has one fixed size whatever the shape of the picture: the square 400 x 400 logo
        // gets 108 x 25 too, unlike the stored pixmap, which keeps its proportions.
        EXPECT_EQ(icon.availableSizes().first(), QSize(108, 25));
    }
}

TEST_F(HeaderStoreTest, UnreadableFiles)
{
    ASSERT_TRUE(makeLogoFolder());
    // Not a picture at all: a row without picture.
    ASSERT_TRUE(writeBytes(inFolder(QStringLiteral("unknown.png")), QByteArray("no picture in here", 18)));
    // A PNG cut after its header: the read fails, no row.
    QByteArray cut;
    {
        // The PNG is encoded in memory so that its bytes can be cut before they reach the folder.
        QBuffer buffer(&cut);
        buffer.open(QIODevice::WriteOnly);
        quadrantImage(64, 64).save(&buffer, "PNG");
    }
    // The PNG signature takes 8 bytes and the header chunk 25, so 60 bytes keep the announced size
    // readable while the picture data is incomplete.
    cut.truncate(60);
    ASSERT_TRUE(writeBytes(inFolder(QStringLiteral("cut.png")), cut));
    // A header announcing 40000 x 40000: refused before any pixel is allocated.
    ASSERT_TRUE(writeBytes(inFolder(QStringLiteral("huge.png")), pngHeaderOnly(40000, 40000)));

    // The log must exist before the store, because loading starts with the store and the messages
    // checked below come from it.
    MessageLog log;
    DocumentHeaderInfoMgr store;
    ASSERT_TRUE(drainLogoTasks());
    // The three files fail differently: content of no known format still gives a row, whose pixmap
    // is null, while a failed read or a refused size gives no row and a message naming the file.
    EXPECT_EQ(rowNames(store.logoModel()), QStringList{QStringLiteral("unknown.png")});
    EXPECT_TRUE(store.logoPixmap(QStringLiteral("unknown.png")).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("cut.png")));
    EXPECT_TRUE(log.contains(QStringLiteral("huge.png")));
    EXPECT_TRUE(log.contains(QStringLiteral("40000 x 40000")));
}

TEST_F(HeaderStoreTest, AddLogo)
{
    // The two files made here occupy the names that the second and third imports ask for, which
    // forces the time-stamped form.
    ASSERT_TRUE(makeLogoFolder());
    ASSERT_TRUE(writeImage(inFolder(QStringLiteral("base.png")), 30, 20));
    ASSERT_TRUE(writeImage(inFolder(QStringLiteral("my.logo.png")), 30, 20));
    DocumentHeaderInfoMgr store;
    ASSERT_TRUE(drainLogoTasks());
    ASSERT_EQ(store.logoModel()->rowCount(), 2);

    struct Case
    {
        const char* source;  // file outside the folder ("" none)
        QSize size;          // of the picture written there
        bool added;
        const char* pattern; // the new file's name
    };
    // A free name is kept as it is. A taken one gets the seconds since the epoch after the part
    // before its first dot: at second 1700000000, base.png becomes base_1700000000.png and
    // my.logo.png becomes my_1700000000.png, losing its middle part. The empty source stands for a
    // file that does not exist.
    const Case cases[] = {
        {"fresh.png", {50, 40}, true, "^fresh\\.png$"},
        {"base.png", {60, 40}, true, "^base_(\\d+)\\.png$"},
        {"my.logo.png", {70, 40}, true, "^my_(\\d+)\\.png$"},
        {"", {}, false, ""},
    };
    for (const Case& c : cases) {
        const QString source =
            *c.source ? outside(QStringLiteral("in/") + QLatin1String(c.source)) : outside(QStringLiteral("missing.png"));
        if (*c.source) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(source).path()));
            ASSERT_TRUE(writeImage(source, c.size.width(), c.size.height()));
        }
        // Names and row count are taken anew for each case, because all cases share one store and
        // the earlier imports stay in it.
        const QStringList before = DocumentHeaderInfoMgr::logoFileNames(logoFolder());
        const int rows = store.logoModel()->rowCount();
        // The clock is read before and after the import, so the stamp can be checked as a range
        // even if the second changes during the call.
        const qint64 from = QDateTime::currentSecsSinceEpoch();
        EXPECT_EQ(store.addLogo(source), c.added) << c.source;
        const qint64 to = QDateTime::currentSecsSinceEpoch();
        QStringList after = DocumentHeaderInfoMgr::logoFileNames(logoFolder());
        if (!c.added) {
            EXPECT_EQ(after, before);
            continue;
        }
        // Removing the earlier names leaves just what the import added, so one remaining name also
        // proves that no second file was written.
        for (const QString& name : before)
            after.removeOne(name);
        ASSERT_EQ(after.size(), 1) << c.source;
        const QRegularExpressionMatch match = QRegularExpression(QLatin1String(c.pattern)).match(after.first());
        ASSERT_TRUE(match.hasMatch()) << after.first().toStdString();
        // Only the patterns with a group have a stamp to check; for fresh.png the last captured
        // index is 0.
        if (match.lastCapturedIndex() == 1) {
            EXPECT_GE(match.captured(1).toLongLong(), from);
            EXPECT_LE(match.captured(1).toLongLong(), to);
        }
        // The row arrives later, on top.
        EXPECT_EQ(store.logoModel()->rowCount(), rows);
        ASSERT_TRUE(waitFor([&] { return store.logoModel()->rowCount() == rows + 1; }));
        EXPECT_EQ(rowNames(store.logoModel()).first(), after.first());
        // Each imported picture has its own size, different from the 30 x 20 files already there,
        // so a match shows that the new file was loaded and not the one whose name it asked for.
        // All are small enough to stay unreduced.
        EXPECT_EQ(store.logoPixmap(after.first()).size(), c.size);
    }
}

TEST_F(HeaderStoreTest, AddLogoNeverOverwrites)
{
    // The time-stamped names of the next minute are taken already (as by an import of the
    // same name within the same second): the copy fails, the file keeps its bytes, no row.
    ASSERT_TRUE(makeLogoFolder());
    ASSERT_TRUE(writeImage(inFolder(QStringLiteral("base.png")), 30, 20));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (qint64 s = now; s < now + 60; ++s)
        ASSERT_TRUE(writeBytes(inFolder(QStringLiteral("base_%1.png").arg(s)), "taken"));
    DocumentHeaderInfoMgr store;
    ASSERT_TRUE(drainLogoTasks());
    // The count is read after loading instead of being written as a number, since the placeholder
    // files are in the folder too.
    const int rows = store.logoModel()->rowCount();
    const QString source = outside(QStringLiteral("base.png"));
    ASSERT_TRUE(writeImage(source, 50, 50));
    EXPECT_FALSE(store.addLogo(source));
    // Draining gives a wrongly queued load the chance to add its row before the count is compared.
    ASSERT_TRUE(drainLogoTasks());
    EXPECT_EQ(store.logoModel()->rowCount(), rows);
    QFile taken(inFolder(QStringLiteral("base_%1.png").arg(now)));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("taken"));
}

TEST_F(HeaderStoreTest, AddLogoRefusesFilesOutOfBounds)
{
    // With the folder already there no default logo is written, so the list of names below must be
    // empty after each refusal.
    ASSERT_TRUE(makeLogoFolder());
    DocumentHeaderInfoMgr store;
    ASSERT_TRUE(drainLogoTasks());
    // Each source breaks a different bound: a tiny file announcing too many pixels, a directory
    // with a picture's name, and a file one byte over the size limit.
    const QString huge = outside(QStringLiteral("huge.png"));
    ASSERT_TRUE(writeBytes(huge, pngHeaderOnly(40000, 40000)));
    const QString folderAsFile = outside(QStringLiteral("dir.png"));
    ASSERT_TRUE(QDir().mkpath(folderAsFile));
    const QString large = outside(QStringLiteral("large.png"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing that much content from memory. The
        // limit itself is not tested, only the first size above it.
        ASSERT_TRUE(file.resize(DocumentHeaderInfoMgr::kMaxFileBytes + 1));
    }
    for (const QString& source : {huge, folderAsFile, large}) {
        EXPECT_FALSE(store.addLogo(source)) << source.toStdString();
        // Checked after each source, so that a refused import is also shown to leave no partial
        // copy behind.
        EXPECT_TRUE(DocumentHeaderInfoMgr::logoFileNames(logoFolder()).isEmpty()) << source.toStdString();
    }
    ASSERT_TRUE(drainLogoTasks());
    EXPECT_EQ(store.logoModel()->rowCount(), 0);
}

TEST_F(HeaderStoreTest, RecordRoundTripsWithBareLogoNamesOnly)
{
    ReportDocumentHeaderInfo info;
    info.left = {true, true, QStringLiteral("logo.png"), QStringLiteral("left text")};
    info.centre = {true, false, QStringLiteral("other.jpeg"), QStringLiteral("Centre")};
    info.right = {false, true, QString(), QStringLiteral("r")};
    {
        DocumentHeaderInfoMgr store;
        EXPECT_EQ(store.documentHeaderInfo(), ReportDocumentHeaderInfo());
        store.setDocumentHeaderInfo(info);
        EXPECT_EQ(store.documentHeaderInfo(), info);
        // The settings are read while the store still exists, which shows that the setter writes
        // at once and not on destruction.
        EXPECT_EQ(AccessibilitySetting().reportDocumentHeader(), info);
    }
    // A new store has only the settings to read from, so equality here proves the whole record was
    // saved.
    DocumentHeaderInfoMgr reread;
    EXPECT_EQ(reread.documentHeaderInfo(), info);

    // Names that are no bare file names: emptied, the rest of the part kept.
    const QString bad[] = {QStringLiteral("../x.png"), QStringLiteral("a/b.png"), QStringLiteral("a\\b.png"),
                           QStringLiteral(".."), QStringLiteral(".")};
    for (const QString& name : bad) {
        ReportDocumentHeaderInfo stored = info;
        stored.left.pictureName = name;
        // Writing to the settings directly goes around the store's setter, so the first check
        // below covers the cleaning on reading. The setter is then given the same record, and the
        // last check shows that the cleaned name is also what gets saved.
        AccessibilitySetting().setReportDocumentHeader(stored);
        DocumentHeaderInfoMgr store;
        ReportDocumentHeaderInfo expected = info;
        expected.left.pictureName.clear();
        EXPECT_EQ(store.documentHeaderInfo(), expected) << name.toStdString();
        store.setDocumentHeaderInfo(stored);
        EXPECT_EQ(store.documentHeaderInfo(), expected) << name.toStdString();
        EXPECT_EQ(AccessibilitySetting().reportDocumentHeader(), expected) << name.toStdString();
    }
}

TEST_F(HeaderStoreTest, ManyLogosMakeNoPixmapOffTheGuiThread)
{
    ASSERT_TRUE(makeLogoFolder());
    // Widths from 320 to 339 all exceed 300, so every logo goes through the scaling step. The
    // number is padded to two digits so that name order equals numeric order, which puts
    // logo19.png on top.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writeImage(inFolder(QStringLiteral("logo%1.png").arg(i, 2, 10, QLatin1Char('0'))), 320 + i, 90));
    MessageLog log;
    DocumentHeaderInfoMgr store;
    ASSERT_TRUE(drainLogoTasks());
    EXPECT_EQ(store.logoModel()->rowCount(), 20);
    EXPECT_EQ(rowNames(store.logoModel()).first(), QStringLiteral("logo19.png"));
    // Qt prints a warning naming QPixmap when one is used outside the GUI thread, so the absence
    // of that word in the log is the proof. The log was started before the store to cover the
    // whole load.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QLatin1String("QPixmap"))) << line.toStdString();
}

TEST_F(HeaderStoreTest, StoreDestroyedWhileLogosLoad)
{
    ASSERT_TRUE(makeLogoFolder());
    // Twenty pictures that all need reducing keep the task thread busy, so the store is likely to
    // be gone before they are done.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writeImage(inFolder(QStringLiteral("logo%1.png").arg(i)), 600, 400));
    QStandardItemModel* model = nullptr;
    {
        // Nothing is drained inside this block: waiting here would finish the loading and remove
        // the situation under test.
        DocumentHeaderInfoMgr store;
        model = store.logoModel();
        ASSERT_NE(model, nullptr);
    }
    // The tasks and the rows they post find no store and touch nothing.
    ASSERT_TRUE(drainLogoTasks());
    // The order matters: the tasks post the rows, so the posts can be emptied only after the last
    // task has run. The test passes when both finish without touching the destroyed store.
    ASSERT_TRUE(PostedWaits::drainPosts());
}

} // namespace
