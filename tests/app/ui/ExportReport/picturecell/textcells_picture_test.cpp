// The text cells and the property model over a picture cell showing an analysed generated
// picture: the annotation follows and writes the picture's remark, the property tree and a
// bound text unit show the material's values, and a bound text unit read from a template shows
// its own page's picture's value (or none) in one form, never the value the tree holds.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <memory>

using namespace Tarvik;

namespace {

void setRemark(TakedMaterial* material, const std::string& text)
{
    TextRemarkInfo remark = material->getTextRemark();
    remark.strText = text;
    remark.iLength = int32_t(text.size());
    material->setTextRemark(remark);
}

// A bound text unit written as a template writes it and read into a new cell on another page.
bool copyThroughXml(TextUnitItem* from, TextUnitItem* to)
{
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "line");
    ReportTemplatePackage package;
    if (!from->writeXml(root, &package))
        return false;
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, nullptr, root, 0, 0);
    const QByteArray text(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    xmlFreeNode(root);
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(text, kReportContentXmlCap));
    return doc && to->readXml(xmlDocGetRootElement(doc.get())->children, &package);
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
    EXPECT_TRUE(unit->text().endsWith(QStringLiteral(": values.jpg"))) << unit->text().toStdString();
}

TEST(TextCellsOverAPicture, ABoundTextFromATemplateShowsItsOwnPicturesValueInOneForm)
{
    // The template's page: its picture taken at 65 % humidity, the tree given its values (as the
    // editor's tree is when the template's picture was the last one worked on).
    PictureCellTest::PageWithPicture templatePage;
    TakedMaterial* templatePicture = PictureCellTest::newPicture("/pictures/motor.jpg", true);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(templatePicture);
    ASSERT_TRUE(radiometric);
    GlobalTempParam global;
    radiometric->getGlobalTempParam(global);
    global.humidity = 65.0f;
    radiometric->setGlobalTempParam(global);
    templatePage.cell->setTakedMaterial(templatePicture);
    ASSERT_TRUE(templatePage.cell->ensureAnalysed());
    CustomCellPropertyModel model;
    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    model.setMaterialProperties(templatePage.cell);
    ASSERT_TRUE(model.getFilteredPropertyName(10).contains(QLatin1String("65"))) << model.getFilteredPropertyName(10).toStdString();
    auto* bound = new TextUnitItemV2(30, 3, 1);
    templatePage.page->lineAt(1)->insertCell(bound);
    bound->setRelevancyPropertyType(TextUnitPictureProperty);
    bound->setRadioPropertyIndex(10);
    bound->setLinkedCell(templatePage.cell);
    bound->showPictureProperty();
    EXPECT_EQ(bound->text(), QStringLiteral("Humidity: 65%"));

    // A page made from the template on which no picture is placed: the label alone.
    PictureCellTest::PageWithPicture empty;
    auto* unplaced = new TextUnitItemV2(30, 3, 1);
    empty.page->lineAt(1)->insertCell(unplaced);
    ASSERT_TRUE(copyThroughXml(bound, unplaced));
    EXPECT_EQ(unplaced->radioPropertyIndex(), 10);
    EXPECT_EQ(unplaced->text(), QStringLiteral("Humidity:"));
    empty.cell->notifyLinkedCells();
    EXPECT_EQ(unplaced->text(), QStringLiteral("Humidity:"));

    // A page with a picture taken at 40 %: its value, in the same form, as read and after
    // the picture announces itself.
    PictureCellTest::PageWithPicture own;
    TakedMaterial* ownPicture = PictureCellTest::newPicture("/pictures/north.jpg", true);
    auto* ownRadiometric = dynamic_cast<IRTakedMaterial*>(ownPicture);
    ownRadiometric->getGlobalTempParam(global);
    global.humidity = 40.0f;
    ownRadiometric->setGlobalTempParam(global);
    own.cell->setTakedMaterial(ownPicture);
    ASSERT_TRUE(own.cell->ensureAnalysed());
    auto* read = new TextUnitItemV2(30, 3, 1);
    own.page->lineAt(1)->insertCell(read);
    ASSERT_TRUE(copyThroughXml(bound, read));
    EXPECT_EQ(read->text(), QStringLiteral("Humidity: 40%"));
    own.cell->notifyLinkedCells();
    EXPECT_EQ(read->text(), QStringLiteral("Humidity: 40%"));
    ReportCellHooks::unregisterPropertyModel();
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
