// The data the picture cell offers to its linked cells: from an analysed picture on the page,
// and nothing (false) without one.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <gtest/gtest.h>

using namespace Tarvik;
using PictureCellTest::PageWithPicture;

namespace {

// A picture is given rules, analysed and placed in a cell, and the cell's getters are then
// compared with what the material itself holds. The order matters: rules go in before tempAnalyze
// so that the analysis covers them, and the cell must have its material before any getter can
// return true.
TEST(PictureData, AnAnalysedPictureGivesItsOwnValues)
{
    PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/data.jpg", true);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    radiometric->addRule(analysistest::makeRule(3, RuleType_Line, {{0, 500}, {1000, 500}}));
    radiometric->addRule(analysistest::makeRule(4, RuleType_Rectangle, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(material);
    GeoPosition position;
    position.dLongitude = 14.42;
    position.dLatitude = 50.08;
    material->setGeoPosition(position);
    fixture.cell->setTakedMaterial(material);
    // The checks below depend on an analysed material, so a failure here ends the test instead of
    // producing a run of follow-up errors.
    ASSERT_TRUE(fixture.cell->ensureAnalysed());

    std::map<uint32_t, Rule*> rules;
    EXPECT_TRUE(fixture.cell->collectRuleResults(rules));
    // Two rules were added above, ids 3 and 4; the third is rule 0, which the picture already has
    // and which ruleList puts first.
    EXPECT_EQ(rules.size(), 3u);
    std::map<uint32_t, Rule*> curves;
    EXPECT_TRUE(fixture.cell->collectCurveData(curves));
    // Of the three rules only the line yields a curve. The count is asserted because begin() is
    // dereferenced next, which would be undefined on an empty map.
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves.begin()->first, 3u);
    QList<Rule*> list;
    EXPECT_TRUE(fixture.cell->ruleList(list));
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.first()->getId(), 0);

    // The line's temperatures run along the gradient (20 .. 40 degrees, left to right).
    std::vector<double> along;
    EXPECT_TRUE(fixture.cell->ruleTemperatures(3, along));
    // front() and back() need a non-empty vector, and with a single sample the strict comparison
    // below could not hold.
    ASSERT_GE(along.size(), 2u);
    EXPECT_LT(along.front(), along.back());
    // An id that no rule of the picture carries gives false, even though the picture is analysed.
    EXPECT_FALSE(fixture.cell->ruleTemperatures(99, along));

    GlobalTempParam params;
    EXPECT_TRUE(fixture.cell->instrumentInfo(params));
    // The expected values are read straight from the material, so the comparisons hold whatever
    // defaults the picture was created with.
    GlobalTempParam reference;
    radiometric->getGlobalTempParam(reference);
    EXPECT_EQ(params.emissivity, reference.emissivity);
    QList<double> global;
    EXPECT_TRUE(fixture.cell->globalTemperatures(global));
    // The order of the list is part of the contract: rangeGap first, the three alarm levels in the
    // middle, cameraSpan last. A reader that takes the levels by position, as entries 1 to 3,
    // would break if it changed.
    EXPECT_EQ(global, (QList<double>{reference.rangeGap, reference.alarmLevel1, reference.alarmLevel2,
                                     reference.alarmLevel3, reference.cameraSpan}));
    GeoPosition where;
    EXPECT_TRUE(fixture.cell->correctionParams(where));
    EXPECT_NEAR(where.dLongitude, 14.42, 1e-4);
    EXPECT_NEAR(where.dLatitude, 50.08, 1e-4);

    // The accented letter takes more than one byte in UTF-8, so a conversion that mishandles
    // non-ASCII text between setting and reading the remark would show up here.
    EXPECT_TRUE(fixture.cell->setAnnotationText(QStringLiteral("Joint \u00e9 warm")));
    QString remark;
    EXPECT_TRUE(fixture.cell->annotationText(remark));
    EXPECT_EQ(remark, QStringLiteral("Joint \u00e9 warm"));
    EXPECT_TRUE(material->isModified());

    QPixmap thumbnail;
    EXPECT_TRUE(fixture.cell->thumbnail(thumbnail));
    EXPECT_EQ(thumbnail.size(), QSize(PictureCellTest::kMatrixWidth, PictureCellTest::kMatrixHeight));
    TakedMaterialFileInfo info;
    EXPECT_TRUE(fixture.cell->materialFileInfo(info));
    EXPECT_EQ(info.strFilePath, "/pictures/data.jpg");
    EXPECT_EQ(fixture.cell->materialFileName(), QStringLiteral("data.jpg"));
    QString offline;
    EXPECT_FALSE(fixture.cell->offlineText(offline));   // a standard picture
    EXPECT_EQ(RadiometricCellItem::materialById(12345), nullptr);

    fixture.cell->setPictureNumber(3);
    fixture.cell->setPictureNumberVisible(true);
    EXPECT_TRUE(fixture.cell->pictureNumberVisible());
    // The number set on the cell has to reach its content entity. The static_cast is unchecked, so
    // this line relies on the entity of this cell really being a RadioMetricItemEntity.
    EXPECT_EQ(static_cast<RadioMetricItemEntity*>(fixture.cell->contentEntity())->number(), 3);
}

TEST(PictureData, WithoutMaterialNothingIsGiven)
{
    PageWithPicture fixture;
    std::map<uint32_t, Rule*> rules;
    std::map<uint32_t, ArithmeticRule*> differences;
    QList<Rule*> list;
    std::vector<double> values;
    GlobalTempParam params;
    QList<double> global;
    GeoPosition position;
    ImageResolution resolution;
    QPixmap picture;
    QString text;
    DeviceTexts texts;
    TakedMaterialFileInfo info;
    MaterialCapability capability;
    EXPECT_FALSE(fixture.cell->collectRuleResults(rules));
    EXPECT_FALSE(fixture.cell->collectCurveData(rules));
    EXPECT_FALSE(fixture.cell->collectArithmeticRules(differences));
    EXPECT_FALSE(fixture.cell->ruleList(list));
    // Rule 0 exists in the analysed picture of the test above, so the false here comes from the
    // missing material and not from an unusual id.
    EXPECT_FALSE(fixture.cell->ruleTemperatures(0, values));
    EXPECT_FALSE(fixture.cell->instrumentInfo(params));
    EXPECT_FALSE(fixture.cell->globalTemperatures(global));
    EXPECT_FALSE(fixture.cell->correctionParams(position));
    EXPECT_FALSE(fixture.cell->imageResolution(resolution));
    EXPECT_FALSE(fixture.cell->analysedPicture(picture));
    EXPECT_FALSE(fixture.cell->visiblePicture(picture));
    EXPECT_FALSE(fixture.cell->thumbnail(picture));
    EXPECT_FALSE(fixture.cell->displayPicture(picture));
    EXPECT_FALSE(fixture.cell->annotationText(text));
    EXPECT_FALSE(fixture.cell->setAnnotationText(text));
    EXPECT_FALSE(fixture.cell->deviceTexts(texts));
    EXPECT_FALSE(fixture.cell->materialFileInfo(info));
    EXPECT_FALSE(fixture.cell->materialCapability(capability));
    // An empty cell answers true to both this and isMaterialComplete, so completeness alone does
    // not tell a caller that there is a picture.
    EXPECT_TRUE(fixture.cell->noAnalysableMaterial());
    EXPECT_TRUE(fixture.cell->isMaterialComplete());
    EXPECT_EQ(fixture.cell->pictureIndexOnPage(), 0);
    EXPECT_TRUE(fixture.cell->materialFileName().isEmpty());
    // The failed calls must also leave their output lists empty, not just return false.
    EXPECT_TRUE(global.isEmpty());
    EXPECT_TRUE(list.isEmpty());
}

// Without a source of their own, the chart cells and the picture cell read the linked picture
// cell's analysed material: its line rule with the rule's own measured temperatures, and its
// analysed picture.
TEST(PictureData, ChartsAndPicturesReadTheLinkedPictureByDefault)
{
    PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/linked.jpg", true);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    radiometric->addRule(analysistest::makeRule(3, RuleType_Line, {{0, 500}, {1000, 500}}));
    radiometric->addRule(analysistest::makeRule(4, RuleType_Rectangle, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(material);
    // The analysed picture a match would leave: an uneven RGB picture of its own.
    PictureInfo shown;
    shown.wWidth = 40;
    shown.wHeight = 30;
    shown.byBitsPerPixel = 24;
    // Pixels are written row by row, three bytes each, which makes 40 * 30 * 3 = 3600 bytes. The
    // largest products are 39 * 6 = 234 and 29 * 8 = 232, which fit a byte; x * y reaches 1131,
    // hence the remainder.
    for (int y = 0; y < shown.wHeight; ++y)
        for (int x = 0; x < shown.wWidth; ++x)
            for (int channel : {x * 6, y * 8, (x * y) % 251})
                shown.vecData.push_back(uint8_t(channel));
    material->setAnalyzedImage(shown);
    fixture.cell->setTakedMaterial(material);
    // The pixel checks at the end hold only if this call keeps the image set above.
    ASSERT_TRUE(fixture.cell->ensureAnalysed());

    std::vector<ChartRuleBrief> rules;
    ASSERT_TRUE(collectChartRules(fixture.cell, &rules));
    EXPECT_EQ(rules.size(), 3u);
    // The vector still holds the three rules from the previous call; a size of 1 afterwards shows
    // that the call replaces the contents and does not append.
    ASSERT_TRUE(collectChartLineRules(fixture.cell, &rules));
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].id, 3u);
    std::vector<int32_t> samples;
    ASSERT_TRUE(chartRuleTemperatures(fixture.cell, 3, &samples));
    const RuleResult result = material->getRule(3)->getRuleResult();
    // The temperatures sit behind a pointer that is dereferenced on the next line, so it is
    // checked first.
    ASSERT_TRUE(result.spPointTemps);
    // Comparing whole vectors covers the number of samples, their order and their values after
    // conversion to int32_t.
    EXPECT_EQ(samples, std::vector<int32_t>(result.spPointTemps->begin(), result.spPointTemps->end()));
    ASSERT_GE(samples.size(), 2u);
    EXPECT_LT(samples.front(), samples.back());
    EXPECT_FALSE(chartRuleTemperatures(fixture.cell, 99, &samples));

    auto* picture = new PictureUnitItem(16, 12);
    fixture.page->lineAt(0)->insertCell(picture);
    picture->setLinkedCell(fixture.cell);
    picture->setPictureType(2);
    QPixmap analysed;
    ASSERT_TRUE(fixture.cell->analysedPicture(analysed));
    ASSERT_EQ(analysed.size(), QSize(40, 30));
    // At x = 10, y = 20 the fill gives 10 * 6 = 60, 20 * 8 = 160 and 200 % 251 = 200. Three
    // different values and unequal coordinates reveal swapped channels or axes.
    EXPECT_EQ(analysed.toImage().pixelColor(10, 20), QColor(60, 160, 200));
    EXPECT_EQ(picture->currentPicture().toImage(), analysed.toImage());
}

// The camera's shooting record as the material holds it: the whole record for a radiometric
// picture, only its first word (the shooting time) for a plain one, nothing without a material.
TEST(PictureData, TheShootingRecordAndItsFirstWordComeFromTheMaterial)
{
    DeviceParams stored;
    stored.llShootTime = 1600007200;
    stored.byFocalLength = 7;
    stored.fLensMagnification = 2.5f;
    stored.fCameraRangeLow = -20.0f;
    stored.fCameraRangeHigh = 150.0f;
    struct Row {
        // The last field, record, is the result expected from measureParams; materialWord is
        // expected to follow withMaterial instead.
        int kind;
        bool withMaterial, record;
    };
    for (const Row& row : {Row{MaterialKind_StandardPicture, true, true}, Row{MaterialKind_PlainPicture, true, false},
                           Row{MaterialKind_StandardPicture, false, false}}) {
        // The last digit of the trace is 1 with a material and 0 without, which tells the first
        // and third rows apart although their kind is the same.
        SCOPED_TRACE(row.kind * 10 + row.withMaterial);
        PageWithPicture fixture;
        if (row.withMaterial) {
            TakedMaterial* material = PictureCellTest::newPicture("/pictures/shot.jpg", false);
            // The file info is read, changed in one field and written back, so the path and the
            // other fields stay as newPicture set them.
            TakedMaterialFileInfo info = material->getFileInfo();
            info.iFileType = row.kind;
            material->setFileInfo(info);
            material->setDeviceParams(stored);
            fixture.cell->setTakedMaterial(material);
        }
        DeviceParams params;
        // The 9 here and the -5 below differ from what a successful call delivers (1 and
        // 1600007200), so finding them unchanged proves that a failed call wrote nothing to them.
        params.byFlag = 9;
        int64_t word = -5;
        EXPECT_EQ(fixture.cell->measureParams(params), row.record);
        EXPECT_EQ(fixture.cell->materialWord(word), row.withMaterial);
        // The plain picture also gives 1600007200 here, although measureParams has just refused it
        // the full record.
        EXPECT_EQ(word, row.withMaterial ? stored.llShootTime : -5);
        if (!row.record) {
            EXPECT_EQ(params.byFlag, 9);
            // Without a record the fields below were not filled, so comparing them with the stored
            // ones would fail.
            continue;
        }
        EXPECT_EQ(params.llShootTime, stored.llShootTime);
        EXPECT_EQ(params.byFocalLength, 7);
        EXPECT_FLOAT_EQ(params.fLensMagnification, 2.5f);
        EXPECT_EQ(params.byFlag, 1);
        EXPECT_FLOAT_EQ(params.fCameraRangeLow, -20.0f);
        EXPECT_FLOAT_EQ(params.fCameraRangeHigh, 150.0f);
    }
}

} // namespace
