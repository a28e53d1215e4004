// Picture data of a material: parking in the byte-block cache, the edited thermal picture
// in the picture-bytes cache, and copies that own their bytes.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

using namespace Tarvik;
using namespace MaterialFixtures;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes out, so a comparison still holds after the block has been parked, released or
// destroyed. An empty block gives an empty vector without its pointer being read.
Bytes blockBytes(const OndraSDK::SharedBlock& block)
{
    return block.isEmpty() ? Bytes() : Bytes(block.bytes(), block.bytes() + block.length);
}

// Fixture for materials that share two caches, the byte-block cache for parked originals and the
// picture-bytes cache for edits. Materials are locals of the test bodies, so they are destroyed
// before TearDown runs, and whatever a destructor left behind shows up there.
class PictureData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two caches are treated differently: the byte-block cache starts empty, while the
        // picture-bytes cache keeps what it holds and has its size noted as the baseline for
        // TearDown.
        byteCache().clear();
        m_pictureEntries = pictureCache().count();
        m_picture = v1Picture(true);
        // The expected bytes are taken from the picture itself before a material is built from it,
        // so they do not depend on the caching under test.
        m_thermal = blockBytes(m_picture->thermalJPEG().data);
        m_visible = blockBytes(m_picture->visibleJPEG().data);
    }
    void TearDown() override
    {
        // With every material of the test gone, neither cache holds an entry of it.
        EXPECT_TRUE(byteCache().ids().empty());
        EXPECT_EQ(pictureCache().count(), m_pictureEntries);
    }

    // Builds a material whose two JPEGs lie in the byte-block cache. The picture is passed by
    // reference and stays with the fixture, so several parked materials can come from it. Tests
    // that need more than one give each its own path, because the path is part of the key of an
    // edited picture.
    std::unique_ptr<TakedMaterial> parked(const char* path = "/pics/a.jpg")
    {
        auto material = std::make_unique<TakedMaterial>(*m_picture);
        TakedMaterialFileInfo info = material->getFileInfo();
        info.strFilePath = path;
        // Library id and path lead the key of a later edit: 12 and "/pics/b.jpg" give
        // "12./pics/b.jpg.3.0".
        info.iLibraryId = 12;
        material->setFileInfo(info);
        // Starts from a cleared flag, so that isModified() returning true later can be put down to
        // the edit.
        material->setModified(false, false);
        material->cacheImages();
        return material;
    }

    std::unique_ptr<OndraSDK::OndraRImageV1> m_picture;
    Bytes m_thermal;
    Bytes m_visible;
    int m_pictureEntries = 0;
};

} // namespace

TEST_F(PictureData, CacheAndUncache)
{
    auto material = parked();
    // Id 0 means "not parked", so a non-zero id is the sign that the bytes went to the cache.
    EXPECT_NE(material->thermalJpegCacheId(), 0u);
    EXPECT_NE(material->visibleJpegCacheId(), 0u);
    // getThermalJpeg() and getVisibleImage() show what the material holds itself, which is nothing
    // while it is parked. getThermalJpegData() and getThermalPicture() below read through to the
    // cache.
    EXPECT_TRUE(material->getThermalJpeg().data.isEmpty());
    EXPECT_TRUE(material->getVisibleImage().data.isEmpty());
    EXPECT_TRUE(material->hasThermalPicture());
    EXPECT_TRUE(material->isDataComplete());
    EXPECT_EQ(material->getThermalJpegData().vecData, m_thermal);
    EXPECT_EQ(material->getThermalJpegData().iCacheId, int(material->thermalJpegCacheId()));
    EXPECT_EQ(material->getThermalJpegData().iPictureType, 3);
    const std::shared_ptr<PictureInfo> shared = material->getThermalPicture();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->vecData, m_thermal);
    EXPECT_EQ(shared->wWidth, 32);

    // The way back: the bytes return to the material, both ids go to 0 and the cache entries are
    // removed, so no second copy stays behind.
    material->uncacheImages();
    EXPECT_EQ(material->thermalJpegCacheId(), 0u);
    EXPECT_EQ(material->visibleJpegCacheId(), 0u);
    EXPECT_EQ(blockBytes(material->getThermalJpeg().data), m_thermal);
    EXPECT_EQ(blockBytes(material->getVisibleImage().data), m_visible);
    EXPECT_TRUE(byteCache().ids().empty());
}

TEST_F(PictureData, ALostBlockReadsEmpty)
{
    auto material = parked();
    // Takes the entry away without telling the material. The checks that follow require it to look
    // the entry up, since a remembered id alone would still claim a picture.
    byteCache().remove(int(material->thermalJpegCacheId()));
    EXPECT_FALSE(material->hasThermalPicture());
    EXPECT_FALSE(material->isDataComplete());
    EXPECT_TRUE(material->getThermalJpegData().vecData.empty());
    EXPECT_EQ(material->getThermalPicture(), nullptr);
    std::unique_ptr<TakedMaterial> clone(material->clone());
    EXPECT_TRUE(clone->getThermalJpeg().data.isEmpty()) << "a lost block is copied empty";
    EXPECT_EQ(blockBytes(clone->getVisibleImage().data), m_visible);
    // One lost block must not stop the other: the thermal picture stays empty while the visible
    // one is brought back.
    material->uncacheImages();
    EXPECT_TRUE(material->getThermalJpeg().data.isEmpty());
    EXPECT_EQ(blockBytes(material->getVisibleImage().data), m_visible);
}

TEST_F(PictureData, ReleaseImageDataBySelector)
{
    struct Case
    {
        int selector;
        bool displayKept, jpegsKept;
    };
    // Selectors 2, 4 and 7 drop the display picture, 3 drops the two JPEGs and keeps the display
    // picture, and 5 and 1 drop nothing.
    for (const Case c : {Case{2, false, true}, Case{4, false, true}, Case{7, false, true}, Case{3, true, false},
                         Case{5, true, true}, Case{1, true, true}}) {
        SCOPED_TRACE(c.selector);
        // The outcome must be the same whether the JPEGs are held or parked. In the parked case,
        // dropping them also has to reset the cache ids to 0.
        for (bool park : {false, true}) {
            TakedMaterial material(*m_picture);
            // Without a display picture set first, the display check would find an empty one for
            // each selector and fail where it should be kept.
            material.setDisplayImage(jpegImage(8, 8, 9));
            if (park)
                material.cacheImages();
            material.releaseImageData(c.selector);
            EXPECT_EQ(material.getDisplayImage().data.isEmpty(), !c.displayKept);
            EXPECT_EQ(material.hasThermalPicture(), c.jpegsKept);
            EXPECT_EQ(material.getThermalJpegData().vecData.empty(), !c.jpegsKept);
            if (!c.jpegsKept) {
                EXPECT_EQ(material.thermalJpegCacheId(), 0u);
                EXPECT_EQ(material.visibleJpegCacheId(), 0u);
                EXPECT_TRUE(material.getVisibleImage().data.isEmpty());
            }
        }
    }
}

TEST_F(PictureData, EditingAParkedPicture)
{
    auto material = parked("/pics/b.jpg");
    const PictureInfo first = jpegPicture(32, 24, 20);
    const PictureInfo second = jpegPicture(32, 24, 21);

    material->setThermalJpegData(PictureInfo{}); // no bytes: nothing
    EXPECT_FALSE(material->isModified());
    EXPECT_NE(material->thermalJpegCacheId(), 0u);

    // On a parked material the edit goes to the picture-bytes cache under a key, and the thermal
    // original leaves the byte-block cache. The one block still counted there is the visible
    // picture.
    material->setThermalJpegData(first);
    const ImageCacheKey key = material->editedPictureKey();
    EXPECT_EQ(key.toString(), QStringLiteral("12./pics/b.jpg.3.0"));
    EXPECT_EQ(material->thermalJpegCacheId(), 0u);
    EXPECT_TRUE(material->isModified());
    EXPECT_EQ(material->getThermalJpeg().format, 6);
    EXPECT_TRUE(pictureCache().contains(key.toString()));
    EXPECT_EQ(material->getThermalJpegData().vecData, first.vecData);
    EXPECT_TRUE(material->hasThermalPicture());
    EXPECT_EQ(byteCache().ids().size(), 1u) << "the parked original is removed";

    // The second edit goes in through the shared-pointer overload and replaces the first under the
    // same key, so repeated edits do not pile up entries.
    material->setThermalJpegData(std::make_shared<PictureInfo>(second));
    EXPECT_EQ(material->editedPictureKey().toString(), key.toString());
    EXPECT_EQ(material->getThermalJpegData().vecData, second.vecData);

    // Uncaching takes the edit into the material and leaves no entry behind.
    material->uncacheImages();
    EXPECT_FALSE(material->editedPictureKey().isValid());
    EXPECT_FALSE(pictureCache().contains(key.toString()));
    EXPECT_EQ(blockBytes(material->getThermalJpeg().data), second.vecData);
    EXPECT_EQ(material->getThermalJpeg().format, 6);
    EXPECT_EQ(blockBytes(material->getVisibleImage().data), m_visible);
}

TEST_F(PictureData, EditingAHeldPicture)
{
    TakedMaterial material(*m_picture);
    const PictureInfo edit = jpegPicture(20, 10, 30);
    // A material that is not parked takes the edit straight into its own block: no key is made
    // and, unlike in the parked case, the modified flag stays clear.
    material.setThermalJpegData(edit);
    EXPECT_FALSE(material.isModified());
    EXPECT_FALSE(material.editedPictureKey().isValid());
    EXPECT_EQ(material.getThermalJpeg().format, 6);
    EXPECT_EQ(material.getThermalJpeg().width, 20);
    EXPECT_EQ(blockBytes(material.getThermalJpeg().data), edit.vecData);
}

TEST_F(PictureData, FullPictureBytesCacheKeepsTheEditHeld)
{
    std::vector<QString> fillers;
    // Counts from the present size, as entries from elsewhere may already be there. With 3
    // present, the fillers run from 3 to kMaxEntries - 1 and leave no room.
    for (int i = pictureCache().count(); i < PictureBytesCache::kMaxEntries; ++i) {
        fillers.push_back(QStringLiteral("filler.%1").arg(i));
        ASSERT_TRUE(pictureCache().insertIfRoom(fillers.back(), Bytes{1}));
    }
    auto material = parked();
    const PictureInfo edit = jpegPicture(32, 24, 40);
    material->setThermalJpegData(edit);
    // With no room the edit falls back to the material's own block. It still counts as a
    // modification, and the parked original is still dropped, so the old picture cannot come back.
    EXPECT_FALSE(material->editedPictureKey().isValid());
    EXPECT_EQ(material->thermalJpegCacheId(), 0u);
    EXPECT_TRUE(material->isModified());
    EXPECT_EQ(material->getThermalJpeg().format, 6);
    EXPECT_EQ(material->getThermalJpegData().vecData, edit.vecData);
    material.reset();
    // The fillers belong to no material, so the test has to remove them itself or the count in
    // TearDown would be off.
    for (const QString& f : fillers)
        pictureCache().remove(f);
}

TEST_F(PictureData, ClonesOwnTheirPictures)
{
    auto source = parked("/pics/c.jpg");
    source->setDisplayImage(jpegImage(8, 8, 7));
    const PictureInfo edit = jpegPicture(32, 24, 50);
    source->setThermalJpegData(edit);
    // Kept as text, because the source is gone by the time the cache is asked about it.
    const QString keyText = source->editedPictureKey().toString();

    std::unique_ptr<TakedMaterial> clone(source->clone());
    ASSERT_NE(clone, nullptr);
    // A clone takes the bytes themselves and neither ids nor key. If it shared them, destroying
    // the source would remove the entries the clone reads from.
    EXPECT_EQ(clone->thermalJpegCacheId(), 0u);
    EXPECT_EQ(clone->visibleJpegCacheId(), 0u);
    EXPECT_FALSE(clone->editedPictureKey().isValid());

    // What the registry does with a replaced material.
    source->uncacheImages();
    source->releaseImageData(1);
    source.reset();
    EXPECT_FALSE(pictureCache().contains(keyText));
    EXPECT_EQ(clone->getThermalJpegData().vecData, edit.vecData);
    EXPECT_EQ(blockBytes(clone->getVisibleImage().data), m_visible);
    EXPECT_FALSE(clone->getDisplayImage().data.isEmpty());

    // Copies of the clone, parked again, are independent as well.
    clone->cacheImages();
    // Copies from a parked material this time, then destroys it, so the bytes must have been read
    // out of the cache during the copy.
    TakedMaterial copy(*clone);
    clone.reset();
    EXPECT_EQ(copy.getThermalJpegData().vecData, edit.vecData);
    EXPECT_EQ(blockBytes(copy.getVisibleImage().data), m_visible);
}

TEST_F(PictureData, CopyToAndAssignDropTheTargetsEntries)
{
    auto source = parked("/pics/d.jpg");
    auto target = parked("/pics/e.jpg");
    target->setThermalJpegData(jpegPicture(32, 24, 60));
    const QString targetKey = target->editedPictureKey().toString();
    // Key and id are noted before the copy, since afterwards the target no longer knows them and a
    // leftover entry could not be looked for.
    const uint32_t targetVisible = target->visibleJpegCacheId();

    CopyOptions options;
    EXPECT_FALSE(source->copyTo(nullptr, options));
    EXPECT_TRUE(source->copyTo(target.get(), options));
    EXPECT_FALSE(pictureCache().contains(targetKey));
    EXPECT_FALSE(byteCache().contains(int(targetVisible)));
    EXPECT_FALSE(target->editedPictureKey().isValid());
    // The target's edit is gone and it reads the source's original thermal bytes.
    EXPECT_EQ(target->getThermalJpegData().vecData, m_thermal);
    EXPECT_EQ(blockBytes(target->getVisibleImage().data), m_visible);

    // assignKeepingFile: file name and library id stay, the content comes over.
    auto keeper = parked("/pics/f.jpg");
    keeper->setFileName("shown.jpg");
    keeper->setThermalJpegData(jpegPicture(32, 24, 61));
    const QString keeperKey = keeper->editedPictureKey().toString();
    auto donor = parked("/pics/g.jpg");
    donor->setFileType(2);
    keeper->assignKeepingFile(*donor);
    EXPECT_FALSE(pictureCache().contains(keeperKey));
    EXPECT_EQ(keeper->getFileInfo().strFileName, "shown.jpg");
    // The path does follow the donor, so "shown.jpg" now stands beside "/pics/g.jpg".
    EXPECT_EQ(keeper->getFilePath(), "/pics/g.jpg");
    EXPECT_EQ(keeper->getFileType(), 2);
    EXPECT_EQ(keeper->thermalJpegCacheId(), 0u);
    EXPECT_EQ(keeper->getThermalJpegData().vecData, m_thermal);
    // The donor goes first, so the visible bytes read next must be the keeper's own.
    donor.reset();
    EXPECT_EQ(blockBytes(keeper->getVisibleImage().data), m_visible);
}

TEST_F(PictureData, DestructorRemovesEveryEntry)
{
    {
        auto material = parked("/pics/h.jpg");
        material->setThermalJpegData(jpegPicture(32, 24, 70));
        // Parking gave two blocks and the edit removed the thermal one, which leaves the visible
        // block here and one entry for the edit in the other cache.
        EXPECT_EQ(byteCache().ids().size(), 1u);
        EXPECT_EQ(pictureCache().count(), m_pictureEntries + 1);
    }
    // The inner scope has destroyed the material by now. That the edit's entry is gone as well is
    // checked by the count in TearDown.
    EXPECT_TRUE(byteCache().ids().empty());
}

TEST_F(PictureData, BaseCloneOfARadiometricKindIsPlain)
{
    IRTakedMaterial material(*m_picture);
    std::unique_ptr<TakedMaterial> copy(material.clone());
    ASSERT_NE(copy, nullptr);
    // The check goes through the base type: the copy keeps file type 3 and the same thermal bytes.
    EXPECT_EQ(copy->getFileType(), 3);
    EXPECT_EQ(blockBytes(copy->getThermalJpeg().data), m_thermal);
}
