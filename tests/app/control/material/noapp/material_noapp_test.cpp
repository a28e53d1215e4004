// A material without an application object: nothing is parked, no edit is cached.
#include "app/control/material/takedmaterial.h"
#include "core/app/tserver.h"

#include <gtest/gtest.h>

using namespace Tarvik;

// Shows that a material keeps its JPEG itself when there is no application object: caching gives
// no cache id, and an edit takes effect without a key. The lengths trace it, with 7 bytes at first
// and 8 once the edit has added one.
TEST(MaterialWithoutApplication, JpegsStayHeld)
{
    // With an application object present the checks below would cover another case, so the test
    // stops here.
    ASSERT_EQ(applicationPointer(), nullptr);
    ParsedMaterialRecord record;
    record.fileInfo.iFileType = 2;
    record.thermalPicture->iPictureType = 3;
    record.thermalPicture->wWidth = 4;
    record.thermalPicture->wHeight = 4;
    record.thermalPicture->vecData = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    TakedMaterial material(record);
    material.cacheImages();
    EXPECT_EQ(material.thermalJpegCacheId(), 0u);
    EXPECT_EQ(material.getThermalJpeg().data.length, 7u);
    EXPECT_TRUE(material.isDataComplete());

    PictureInfo edit = *record.thermalPicture;
    edit.vecData.push_back(9);
    material.setThermalJpegData(edit);
    EXPECT_FALSE(material.editedPictureKey().isValid());
    EXPECT_EQ(material.getThermalJpegData().vecData, edit.vecData);
    material.uncacheImages();
    EXPECT_EQ(material.getThermalJpeg().data.length, 8u);
}
