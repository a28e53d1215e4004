// The content page's materials: the references that follow them, the loading of the referenced
// files, the caches a page releases, and the preparation for writing, which waits for the
// analysis of the page's own pictures.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/cache/imagecaches.h"
#include "tasks/backgroundworkgroup.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using PostedWaits::waitFor;

// A picture cell on the page's line showing a material under the path.
RadiometricCellItem* pictureOn(ContentPageItemObj& page, int line, const QString& path, bool analysed)
{
    // The material is set once the cell is already on the page's line. From then on the page finds
    // the same material by its path and holds a reference for it, without setMaterialUrls being
    // called.
    auto* cell = new RadiometricCellItem(20, 15);
    page.lineAt(line)->insertCell(cell);
    cell->setTakedMaterial(PictureCellTest::newPicture(path.toStdString(), analysed));
    return cell;
}

// One string for the whole reference list, so a single comparison covers ids, paths, types, count
// and order. A reference (41, "/a.jpg", 1) becomes "41 /a.jpg 1", with '|' between entries; an
// empty list gives an empty string.
QString urlsOf(const ContentPageItemObj& page)
{
    QStringList urls;
    for (const ReportMaterialUrl& url : page.materialUrls())
        urls << QStringLiteral("%1 %2 %3").arg(url.getLibraryId()).arg(url.getFilePath()).arg(url.getMaterialType());
    return urls.join(QLatin1Char('|'));
}

TEST(ContentPageMaterials, SettingAMaterialKeepsTheReferencesInStep)
{
    // Declared before the page, so it is destroyed after it.
    PageTest::PageKinds kinds;
    const QString shown = QStringLiteral("/pictures/shown.jpg");
    const QString unknown = QStringLiteral("/pictures/unknown.jpg");
    const QString library = QStringLiteral("/pictures/library.jpg");
    ContentPageItemObj page;
    RadiometricCellItem* cell = pictureOn(page, 0, shown, false);
    TakedMaterial* shownMaterial = page.takedMaterialOf(shown);
    ASSERT_NE(shownMaterial, nullptr);
    const QString start = urlsOf(page);
    ASSERT_EQ(page.materialUrls().size(), 1);

    // An empty path takes nothing (the caller keeps its material).
    std::unique_ptr<TakedMaterial> kept(PictureCellTest::newPicture("/pictures/kept.jpg", false));
    // get() leaves the ownership with the unique_ptr, which deletes the material at the end of the
    // test. Compare fromLibrary below, which is handed over as a raw pointer and not deleted here.
    page.setPictureMaterial(QString(), kept.get());
    EXPECT_EQ(urlsOf(page), start);
    // Null for a path a cell still shows changes nothing.
    page.setPictureMaterial(shown, nullptr);
    EXPECT_EQ(page.takedMaterialOf(shown), shownMaterial);
    EXPECT_EQ(urlsOf(page), start);
    EXPECT_EQ(cell->material(), shownMaterial);
    // Null for a path nobody shows: a reference of library id -1.
    page.setPictureMaterial(unknown, nullptr);
    // An assertion rather than an expectation, because at(1) on a shorter list would be out of
    // range.
    ASSERT_EQ(page.materialUrls().size(), 2);
    EXPECT_EQ(page.materialUrls().at(1).getLibraryId(), -1);
    EXPECT_EQ(page.materialUrls().at(1).getFilePath(), unknown);
    EXPECT_EQ(page.takedMaterialOf(unknown), nullptr);
    // A material: its library id, the type looked up for the reference.
    TakedMaterial* fromLibrary = PictureCellTest::newPicture(library.toStdString(), false);
    // The record is a local copy, so the changed id has to be written back with setFileInfo, and
    // before the page gets the material, for the reference to carry 77.
    TakedMaterialFileInfo info = fromLibrary->getFileInfo();
    info.iLibraryId = 77;
    fromLibrary->setFileInfo(info);
    page.setPictureMaterial(library, fromLibrary);
    ASSERT_EQ(page.materialUrls().size(), 3);
    // Built from id and path alone, without a type, so the constructor looks the type up.
    // Comparing with it avoids fixing a type number in the test.
    const ReportMaterialUrl looked(77, library);
    EXPECT_EQ(page.materialUrls().at(2).getLibraryId(), 77);
    EXPECT_EQ(page.materialUrls().at(2).getMaterialType(), looked.getMaterialType());
    EXPECT_EQ(page.takedMaterialOf(library), fromLibrary);
    EXPECT_EQ(page.picturePaths(), QStringList({shown, unknown, library}));
    // The material goes: so does its reference.
    page.setPictureMaterial(library, nullptr);
    // No cell shows this path, so null removes both the material and its reference. The same null
    // left the shown path alone and added a reference for the unknown one: the count goes 1, 1, 1,
    // 2, 3 and back to 2.
    EXPECT_EQ(page.takedMaterialOf(library), nullptr);
    EXPECT_EQ(page.picturePaths(), QStringList({shown, unknown}));
}

TEST(ContentPageMaterials, LoadingOpensTheReferencedFilesAndNamesThemByTheirReferences)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    const QString first = dir.filePath("first.jpg");
    const QString second = dir.filePath("second.jpg");
    const QString missing = dir.filePath("missing.jpg");
    // Only two of the three paths get a file; the third stays absent to exercise a reference that
    // cannot be opened. Each QFile closes at the end of its pass, so the bytes are on disk before
    // the page loads them.
    for (const QString& path : {first, second}) {
        const std::vector<uint8_t> bytes = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
        ASSERT_FALSE(bytes.empty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    ContentPageItemObj page;
    RadiometricCellItem* firstCell = pictureOn(page, 0, first, false);
    RadiometricCellItem* secondCell = pictureOn(page, 1, second, false);
    RadiometricCellItem* missingCell = pictureOn(page, 2, missing, false);
    // The last entry repeats the first, so loading also has to cope with the same path referenced
    // twice.
    page.setMaterialUrls({ReportMaterialUrl(0, first, 1), ReportMaterialUrl(41, second, 1),
                          ReportMaterialUrl(0, missing, 1), ReportMaterialUrl(0, first, 1)});

    page.loadPictureMaterials();
    TakedMaterial* firstMaterial = page.takedMaterialOf(first);
    TakedMaterial* secondMaterial = page.takedMaterialOf(second);
    ASSERT_NE(firstMaterial, nullptr);
    ASSERT_NE(secondMaterial, nullptr);
    // pictureOn had put a material under this path, so null here means that loading dropped it,
    // from the page and from the cell alike.
    EXPECT_EQ(page.takedMaterialOf(missing), nullptr);
    EXPECT_EQ(firstCell->material(), firstMaterial);
    EXPECT_EQ(secondCell->material(), secondMaterial);
    EXPECT_EQ(missingCell->material(), nullptr);
    // The file records carry the references' library ids and names.
    EXPECT_EQ(firstMaterial->getFileInfo().iLibraryId, 0);
    EXPECT_EQ(QString::fromStdString(firstMaterial->getFileInfo().strFileName),
              ReportMaterialUrl(0, first, 1).fileName());
    // The literal pins the expected name to the last part of the path; the comparison above would
    // also pass if fileName() returned something else consistently.
    EXPECT_EQ(QString::fromStdString(firstMaterial->getFileInfo().strFileName), QStringLiteral("first.jpg"));
    EXPECT_EQ(secondMaterial->getFileInfo().iLibraryId, 41);
    EXPECT_EQ(QString::fromStdString(secondMaterial->getFileInfo().strFileName),
              ReportMaterialUrl(41, second, 1).fileName());
    EXPECT_EQ(QString::fromStdString(secondMaterial->getFileInfo().strFilePath), second);
    EXPECT_TRUE(firstMaterial->isModified());

    // The analysis completes every material the page holds.
    page.analyzePictureMaterials();
    // Checked straight after the call, with no waiting, unlike the preparation for writing further
    // down. The page then counts as ready although the cell of the missing file has no material.
    EXPECT_TRUE(page.takedMaterialOf(first)->isDataComplete());
    EXPECT_TRUE(page.takedMaterialOf(second)->isDataComplete());
    EXPECT_TRUE(page.isReadyToWrite());
}

TEST(ContentPageMaterials, ReleasingDropsOnlyThePagesPictures)
{
    PageTest::PageKinds kinds;
    PixmapCache* pixmaps = TServer::pixmapCache();
    CommonFreeCache* blocks = PixmapWithCacheEntity::pictureCache();
    ASSERT_NE(pixmaps, nullptr);
    ASSERT_NE(blocks, nullptr);
    const QString path = QStringLiteral("/pictures/chief.jpg");
    ContentPageItemObj page;
    RadiometricCellItem* chief = pictureOn(page, 0, path, true);
    RadiometricCellItem* other = pictureOn(page, 1, QStringLiteral("/pictures/other.jpg"), true);
    page.setChiefCell(chief);
    const TakedMaterialFileInfo info = page.takedMaterialOf(path)->getFileInfo();
    QPixmap picture(16, 12);
    picture.fill(Qt::red);
    const ImageCacheKey chiefKey(info.iLibraryId, info.strFilePath, 0, 2);
    // Differs from the chief's key only in the path, so its survival shows that the release
    // neither empties the cache nor goes by library id.
    const ImageCacheKey strangerKey(info.iLibraryId, "/pictures/stranger.jpg", 0, 2);
    // A refused insert would make the later "not contained" check pass without anything having
    // been released.
    ASSERT_TRUE(pixmaps->insert(chiefKey, picture));
    ASSERT_TRUE(pixmaps->insert(strangerKey, picture));
    auto* chiefEntity = dynamic_cast<PixmapWithCacheEntity*>(chief->contentEntity());
    auto* otherEntity = dynamic_cast<PixmapWithCacheEntity*>(other->contentEntity());
    ASSERT_NE(chiefEntity, nullptr);
    ASSERT_NE(otherEntity, nullptr);
    // The returned number is the handle under which the shared block cache holds the picture. Both
    // cells store one, so the release is checked beyond the chief cell.
    const int chiefBlock = chiefEntity->storePixmap(picture);
    const int otherBlock = otherEntity->storePixmap(picture);
    ASSERT_TRUE(blocks->contains(chiefBlock));
    ASSERT_TRUE(blocks->contains(otherBlock));

    page.releasePictureCache();
    EXPECT_FALSE(pixmaps->contains(chiefKey));
    EXPECT_TRUE(pixmaps->contains(strangerKey));
    EXPECT_FALSE(blocks->contains(chiefBlock));
    EXPECT_FALSE(blocks->contains(otherBlock));
    // The cache outlives the test, so the surviving entry is removed by hand.
    pixmaps->remove(strangerKey);
}

// Both counts are needed: a queue can be empty while a worker still runs its last task. Without a
// group the answer is false, so a wait on it cannot succeed.
bool poolIdle()
{
    Quillon::BackgroundWorkGroup* group = Quillon::BackgroundWorkGroup::instance();
    return group && group->pendingTaskCount() == 0 && group->busyWorkerCount() == 0;
}

TEST(ContentPageMaterials, PreparingForWritingCallsBackOnceAfterThePagesOwnPictures)
{
    PageTest::PageKinds kinds;
    ASSERT_NE(Quillon::BackgroundWorkGroup::instance(), nullptr);
    // Every material complete: ready, and the callback is never called.
    {
        ContentPageItemObj page;
        pictureOn(page, 0, QStringLiteral("/pictures/done-a.jpg"), true);
        pictureOn(page, 1, QStringLiteral("/pictures/done-b.jpg"), true);
        EXPECT_TRUE(page.isReadyToWrite());
        int calls = 0;
        // True comes back here as well as for pages with work to do, so it does not promise a
        // callback; isReadyToWrite tells the two cases apart.
        EXPECT_TRUE(page.prepareForWrite([&calls] { ++calls; }));
        // First the pool, then the posts: a task may post its result as it ends, and only after
        // both steps does a count of zero prove that no call was still on its way.
        ASSERT_TRUE(waitFor(poolIdle));
        ASSERT_TRUE(PostedWaits::drainPosts());
        EXPECT_EQ(calls, 0);
    }
    // A page whose preparation was interrupted after one of its two pictures (the page is
    // destroyed), then two pages prepared in turn: each calls back once, after its own
    // pictures are analysed.
    {
        auto interrupted = std::make_unique<ContentPageItemObj>();
        pictureOn(*interrupted, 0, QStringLiteral("/pictures/cut-a.jpg"), false);
        pictureOn(*interrupted, 1, QStringLiteral("/pictures/cut-b.jpg"), false);
        EXPECT_FALSE(interrupted->isReadyToWrite());
        int interruptedCalls = 0;
        ASSERT_TRUE(interrupted->prepareForWrite([&interruptedCalls] { ++interruptedCalls; }));
        // Reports one picture by hand, so the page goes at one of two, short of its callback.
        interrupted->onCellAnalysed();
        interrupted.reset();

        // Two and three pictures, so that a count shared between pages or left over would show:
        // with one left from the interrupted page, the first would call back after a single
        // picture of its own.
        ContentPageItemObj first;
        pictureOn(first, 0, QStringLiteral("/pictures/first-a.jpg"), false);
        pictureOn(first, 2, QStringLiteral("/pictures/first-b.jpg"), false);
        ContentPageItemObj second;
        pictureOn(second, 0, QStringLiteral("/pictures/second-a.jpg"), false);
        pictureOn(second, 1, QStringLiteral("/pictures/second-b.jpg"), false);
        pictureOn(second, 3, QStringLiteral("/pictures/second-c.jpg"), false);
        // Run inside the callbacks to record the state at that moment. Checked only after the
        // waits, it would be true even for a callback that came too early.
        const auto complete = [](ContentPageItemObj& page) {
            for (RadiometricCellItem* cell : page.radiometricCells()) {
                if (!cell->material() || !cell->material()->isDataComplete())
                    return false;
            }
            return true;
        };
        int firstCalls = 0;
        int secondCalls = 0;
        bool firstComplete = false;
        bool secondComplete = false;
        ASSERT_TRUE(first.prepareForWrite([&] {
            ++firstCalls;
            firstComplete = complete(first);
        }));
        ASSERT_TRUE(second.prepareForWrite([&] {
            ++secondCalls;
            secondComplete = complete(second);
        }));
        // Waits for at least one call each, then for the pool and the posts, so that a surplus
        // call has time to arrive before the counts are compared with 1. The callbacks also write
        // to locals of this block, so they have to be finished before it ends.
        ASSERT_TRUE(waitFor([&] { return firstCalls > 0 && secondCalls > 0; }));
        ASSERT_TRUE(waitFor(poolIdle));
        ASSERT_TRUE(PostedWaits::drainPosts());
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(secondCalls, 1);
        EXPECT_TRUE(firstComplete);
        EXPECT_TRUE(secondComplete);
        EXPECT_EQ(interruptedCalls, 0);
        EXPECT_TRUE(first.isReadyToWrite());
    }
}

} // namespace
