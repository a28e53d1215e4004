// The text cells and the property model over a picture cell showing an analysed generated
// picture: the annotation follows and writes the picture's remark, the property tree and a
// bound text unit show the material's values.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

using namespace Tarvik;

namespace {

void setRemark(TakedMaterial* material, const std::string& text)
{
    TextRemarkInfo remark = material->getTextRemark();
    remark.strText = text;
    remark.iLength = int32_t(text.size());
    material->setTextRemark(remark);
}

} // namespace

TEST(TextCellsOverAPicture, TheAnnotationShowsAndWritesThePicturesRemark)
{
    PictureCellTest::PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/remark.jpg", true);
    setRemark(material, "Crack near the joint");
    material->setModified(false, false);
    fixture.cell->setTakedMaterial(material);
    ASSERT_TRUE(fixture.cell->ensureAnalysed());

    auto* annotation = new TextAnnotationItemV2(32);
    fixture.page->lineAt(1)->insertCell(annotation);
    annotation->setLinkedCell(fixture.cell);
    EXPECT_EQ(annotation->annotationText(), QStringLiteral("Crack near the joint"));

    EXPECT_TRUE(annotation->saveAnnotationToMaterial(QStringLiteral("Joint repaired")));
    EXPECT_EQ(material->getTextRemark().strText, "Joint repaired");
    EXPECT_TRUE(material->isModified());
    fixture.cell->notifyLinkedCells();
    EXPECT_EQ(annotation->annotationText(), QStringLiteral("Joint repaired"));

    // The picture cell goes: the annotation is unlinked and empty.
    delete fixture.cell;
    EXPECT_EQ(annotation->linkedCell(), nullptr);
    EXPECT_EQ(annotation->annotationText(), QString());
    EXPECT_FALSE(annotation->saveAnnotationToMaterial(QStringLiteral("lost")));
}

TEST(TextCellsOverAPicture, ThePropertyTreeAndABoundTextUnitShowTheMaterialsValues)
{
    PictureCellTest::PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/values.jpg", true);
    fixture.cell->setTakedMaterial(material);
    ASSERT_TRUE(fixture.cell->ensureAnalysed());
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    ASSERT_TRUE(radiometric);
    GlobalTempParam global;
    radiometric->getGlobalTempParam(global);
    const Rule* whole = material->getGlobalRule();
    ASSERT_TRUE(whole);
    const RuleResult result = whole->getRuleResult();
    // The generated picture is not uniform: its hottest and coldest points differ.
    ASSERT_GT(result.fMaxTemp - result.fMinTemp, 5.0f);

    CustomCellPropertyModel model;
    model.setMaterialProperties(nullptr); // nothing happens
    EXPECT_EQ(model.getPropertyName(201), QString());
    model.setMaterialProperties(fixture.cell);
    EXPECT_EQ(model.getPropertyName(201), QStringLiteral("values.jpg"));
    EXPECT_EQ(model.getPropertyName(203), QStringLiteral("40*30"));
    // Numbers are shown in the test's C locale, Celsius.
    EXPECT_EQ(model.getPropertyName(2), QString::number(double(global.emissivity), 'f', 2));
    EXPECT_TRUE(model.getPropertyName(251).startsWith(QString::number(double(result.fMaxTemp), 'f', 1).prepend(' ')))
        << model.getPropertyName(251).toStdString();
    EXPECT_TRUE(model.getPropertyName(253).startsWith(QString::number(double(result.fMinTemp), 'f', 1).prepend(' ')))
        << model.getPropertyName(253).toStdString();
    model.setMaterialProperties(nullptr); // a null cell leaves the values
    EXPECT_EQ(model.getPropertyName(201), QStringLiteral("values.jpg"));

    auto* unit = new TextUnitItemV2(30, 3, 1);
    fixture.page->lineAt(1)->insertCell(unit);
    unit->setRelevancyPropertyType(TextUnitPictureProperty);
    unit->setRadioPropertyIndex(201);
    unit->setLinkedCell(fixture.cell);
    fixture.cell->notifyLinkedCells();
    EXPECT_TRUE(unit->text().endsWith(QStringLiteral(":values.jpg"))) << unit->text().toStdString();
}

TEST(TextCellsOverAPicture, ATwoLineCaptionGrowsThePictureCellInItsLine)
{
    PictureCellTest::PageWithPicture fixture;
    RadiometricNameItem* caption = fixture.cell->captionItem();
    ASSERT_TRUE(caption);
    caption->setName(QStringLiteral("IR_0001.jpg"));
    const int oneLine = fixture.cell->unitSize().height();
    const double captionLine = caption->rectInParent().height();
    caption->setName(QStringLiteral("IR_0001.jpg\nEast cabinet, left door"));
    EXPECT_GT(caption->rectInParent().height(), captionLine);
    EXPECT_GT(fixture.cell->unitSize().height(), oneLine);
}
