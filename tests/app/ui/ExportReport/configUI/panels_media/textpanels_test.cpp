// The text panels over text cells on the harness page: the text annotation panel's two faces
// (its text handed to the linked picture's remark for remark kinds 0 and 7 and into the pressed
// table cell), and the text unit panel's binding to picture properties of a related picture
// through the registered property model, free text, an appendix page and no model at all.
#include "tests/app/ui/ExportReport/configUI/panels_media/media_fixtures.h"

#include "app/control/material/takedmaterial.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/panels/textannotationconfigui.h"
#include "app/ui/ExportReport/configUI/panels/textunitconfigui.h"
#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTest>

namespace {

using namespace Tarvik;
using MediaPanelTest::shown;
using PanelTest::PanelHarness;

const char* const kTableWideRows[] = {"pWidthHeightSettingWidget", "pRelatedPicSelectWidget", "pAlignSettingWidget",
                                      "pTitleEditWidget", "pFontStyleWidget", "line"};

void setRemark(RadiometricCellItem* picture, int kind, const std::string& text)
{
    TextRemarkInfo remark = picture->material()->getTextRemark();
    remark.iKind = kind;
    remark.strText = text;
    remark.iLength = int32_t(text.size());
    picture->material()->setTextRemark(remark);
}

std::string remarkOf(RadiometricCellItem* picture)
{
    return picture->material()->getTextRemark().strText;
}

void leaveEditor(QWidget* widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &out);
}

TEST(TextAnnotationPanel, APressOnTheTableCellLeavesTheTableWideFace)
{
    PanelHarness harness(1);
    auto* annotation = new TextAnnotationItem(30, 1);
    harness.place(annotation, 1);
    annotation->setLinkedCell(harness.pictures().first());
    harness.area()->setConfigUI(annotation->configUI());
    TableTextCellItem* cell = annotation->grid()->cellAt(0, 0);
    ASSERT_TRUE(cell);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setPos(QPointF(2, 2));
    harness.scene()->sendEvent(cell, &press);
    for (const char* name : kTableWideRows)
        EXPECT_FALSE(shown<QWidget>(harness, name)->isHidden()) << name;
    EXPECT_TRUE(shown<QWidget>(harness, "pTextEditWidget")->isHidden());
}

// The material model keeps text remarks only (their kind always reads 7), so every finished
// edit reaches the picture's remark.
TEST(TextAnnotationPanel, TheCellFaceWritesThePressedCellAndThePicturesTextRemark)
{
    PanelHarness harness(1);
    RadiometricCellItem* picture = harness.pictures().first();
    // The analysed material is the one whose remark is read and written.
    ASSERT_TRUE(PostedWaits::waitFor([picture] { return picture->ensureAnalysed(); }));
    setRemark(picture, 7, "old remark");
    ASSERT_EQ(picture->material()->getTextRemark().iKind, 7);
    auto* annotation = new TextAnnotationItem(30, 1);
    harness.place(annotation, 1);
    annotation->setLinkedCell(picture);
    annotation->setCellData(0, 0, QStringLiteral("shown text"), TableCellGrid::TextRole);
    harness.area()->setConfigUI(annotation->configUI());
    auto* panel = dynamic_cast<TextAnnotationConfigUI*>(annotation->configUI());
    ASSERT_TRUE(panel);

    panel->onTableCellSelected(0, 0);
    EXPECT_EQ(panel->selectedRow, 0);
    EXPECT_EQ(panel->selectedColumn, 0);
    for (const char* name : kTableWideRows)
        EXPECT_TRUE(shown<QWidget>(harness, name)->isHidden()) << name;
    auto* editor = shown<TextEditWidget>(harness, "pTextEditWidget");
    EXPECT_FALSE(editor->isHidden());
    EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("shown text"));

    // Leaving the editor unchanged still hands the text on.
    picture->material()->setModified(false, false);
    leaveEditor(editor->textEdit());
    EXPECT_EQ(remarkOf(picture), std::string("shown text"));
    EXPECT_TRUE(picture->material()->isModified());
    editor->textEdit()->setPlainText(QStringLiteral("new text"));
    leaveEditor(editor->textEdit());
    EXPECT_EQ(annotation->cellData(0, 0, Qt::DisplayRole).toString(), QStringLiteral("new text"));
    EXPECT_EQ(remarkOf(picture), std::string("new text"));

    // A position outside the table changes no cell; the picture still takes the text.
    panel->onTableCellSelected(3, 0);
    editor->textEdit()->setPlainText(QStringLiteral("outside"));
    leaveEditor(editor->textEdit());
    EXPECT_EQ(annotation->cellData(0, 0, Qt::DisplayRole).toString(), QStringLiteral("new text"));
    EXPECT_EQ(remarkOf(picture), std::string("outside"));
}

TEST(TextAnnotationPanel, SelectingAgainBringsBackTheTableWideRowsWithTheCurrentValues)
{
    PanelHarness harness(1);
    auto* annotation = new TextAnnotationItem(30, 1);
    harness.place(annotation, 1);
    harness.area()->setConfigUI(annotation->configUI());
    dynamic_cast<TextAnnotationConfigUI*>(annotation->configUI())->onTableCellSelected(0, 0);
    annotation->setTitleText(QStringLiteral("Remark of the picture"));
    harness.area()->setConfigUI(annotation->configUI());
    for (const char* name : kTableWideRows)
        EXPECT_FALSE(shown<QWidget>(harness, name)->isHidden()) << name;
    EXPECT_TRUE(shown<QWidget>(harness, "pTextEditWidget")->isHidden());
    EXPECT_EQ(shown<TitleEditWidget>(harness, "pTitleEditWidget")->lineEdit()->text(),
              QStringLiteral("Remark of the picture"));
}

// The leaves of a property tree with their identifiers, depth first.
void collectLeaves(const QAbstractItemModel* model, const QModelIndex& parent, QList<QModelIndex>& leaves)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (model->rowCount(index) == 0)
            leaves << index;
        else
            collectLeaves(model, index, leaves);
    }
}

// The identifier of the picture property whose label holds the text (the picture's file name).
int propertyShowing(PanelHarness& harness, RadiometricCellItem* picture, const QString& text)
{
    harness.propertyModel()->setMaterialProperties(picture);
    QList<QModelIndex> leaves;
    QAbstractItemModel* model = harness.propertyModel()->pictureFilterModel();
    collectLeaves(model, QModelIndex(), leaves);
    for (const QModelIndex& leaf : leaves) {
        QModelIndex row = leaf;
        while (row.isValid()) {
            if (row.data(PropertyLabelRole).toString().contains(text))
                return row.data(PropertyDataRole).toInt();
            row = row.parent();
        }
    }
    return -1;
}

QString cascadeText(const PanelHarness& harness)
{
    return shown<TextUnitCascadeComboBox>(harness, "radioPropertywidget")->selectedPropertyText();
}

// What a bound unit shows of the property the cascade shows as "name : value": the cell's one
// form "name: value".
QString boundForm(const QString& cascade)
{
    const int separator = cascade.indexOf(QStringLiteral(" : "));
    return separator < 0 ? cascade : cascade.left(separator) + QStringLiteral(": ") + cascade.mid(separator + 3).trimmed();
}

TEST(TextUnitPanel, AUnitBoundToAPicturePropertyShowsTypeTwoItsPictureAndItsProperty)
{
    PanelHarness harness(2);
    const QList<RadiometricCellItem*> pictures = harness.pictures();
    const int fileNameProperty = propertyShowing(harness, pictures[1], QStringLiteral("picture-2.jpg"));
    ASSERT_GE(fileNameProperty, 0);
    auto* unit = new TextUnitItem(30, 2, 1);
    harness.place(unit, 1);
    unit->setRelevancyPropertyType(TextUnitPictureProperty);
    unit->setRadioPropertyIndex(fileNameProperty);
    unit->setLinkedCell(pictures[1]);
    harness.area()->setConfigUI(unit->configUI());

    EXPECT_EQ(shown<RelevancyPropertyTypeSelector>(harness, "relevancyPropertyWidget")->currentIndex(), 2);
    EXPECT_EQ(shown<RelatedPicSelectWidget>(harness, "relatedSelector")->currentData().value<RadiometricCellItem*>(),
              pictures[1]);
    EXPECT_TRUE(cascadeText(harness).contains(QStringLiteral("picture-2.jpg")));
    EXPECT_TRUE(shown<QWidget>(harness, "docPropertywidget")->isHidden());
    EXPECT_FALSE(shown<QWidget>(harness, "radioPropertywidget")->isHidden());
    EXPECT_EQ(unit->radioPropertyIndex(), fileNameProperty);

    // Another related picture: the same property of that picture.
    auto* selector = shown<RelatedPicSelectWidget>(harness, "relatedSelector");
    emit selector->signalPicSelected(selector->findData(QVariant::fromValue(pictures[0])));
    EXPECT_EQ(unit->linkedCell(), pictures[0]);
    EXPECT_TRUE(unit->text().contains(QStringLiteral("picture-1.jpg")));
    EXPECT_EQ(harness.page()->mainPictureCell(), pictures[0]);

    // Free text: the text goes, the selector and the property area are hidden.
    shown<RelevancyPropertyTypeSelector>(harness, "relevancyPropertyWidget")->comboBox()->setCurrentIndex(0);
    EXPECT_EQ(unit->relevancyPropertyType(), int(TextUnitFreeText));
    EXPECT_TRUE(unit->text().isEmpty());
    EXPECT_TRUE(unit->placeholderShown());
    EXPECT_TRUE(shown<QWidget>(harness, "relatedSelector")->isHidden());
    EXPECT_TRUE(shown<QWidget>(harness, "propertyWidget")->isHidden());
}

TEST(TextUnitPanel, TypeTwoLinksAnUnlinkedUnitToThePagesCurrentPictureAndAnUnsetPropertyTakesTheFirst)
{
    PanelHarness harness(2);
    const QList<RadiometricCellItem*> pictures = harness.pictures();
    harness.page()->setMainPictureCell(pictures[1]);
    auto* unit = new TextUnitItem(30, 2, 1);
    harness.place(unit, 1);
    harness.area()->setConfigUI(unit->configUI());
    EXPECT_EQ(unit->radioPropertyIndex(), -1);

    shown<RelevancyPropertyTypeSelector>(harness, "relevancyPropertyWidget")->comboBox()->setCurrentIndex(2);
    EXPECT_EQ(unit->linkedCell(), pictures[1]);
    // The cascade announced the tree's first picture property, which the unit stored.
    const QVariant first = shown<TextUnitCascadeComboBox>(harness, "radioPropertywidget")->defaultValue();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(unit->radioPropertyIndex(), first.toInt());
    EXPECT_FALSE(cascadeText(harness).isEmpty());
    EXPECT_EQ(unit->text(), boundForm(cascadeText(harness)));
}

// Filling: the picture cascade is connected before the form is filled, so the default it
// announces for a bound unit without property is stored.
TEST(TextUnitPanel, FillingStoresTheDefaultPicturePropertyTheCascadeAnnounces)
{
    PanelHarness harness(1);
    auto* unit = new TextUnitItem(30, 2, 1);
    harness.place(unit, 1);
    unit->setRelevancyPropertyType(TextUnitPictureProperty);
    unit->setLinkedCell(harness.pictures().first());
    ASSERT_EQ(unit->radioPropertyIndex(), -1);
    harness.area()->setConfigUI(unit->configUI());
    const QVariant first = shown<TextUnitCascadeComboBox>(harness, "radioPropertywidget")->defaultValue();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(unit->radioPropertyIndex(), first.toInt());
    EXPECT_EQ(unit->text(), boundForm(cascadeText(harness)));
}

TEST(TextUnitPanel, OnAnAppendixPageOnlyTheFontAndAlignmentRowsAreShown)
{
    PanelHarness harness(0);
    AppendixPageItemObj appendix;
    harness.scene()->setCurrentPage(&appendix);
    auto* unit = new TextUnitItem(30, 2, 1);
    ReportLineItemObj* line = appendix.lineCount() ? appendix.lineAt(0) : appendix.appendLine();
    line->insertCell(unit);
    harness.area()->setConfigUI(unit->configUI());
    for (const char* name : {"widget", "pFontStyleWidget", "pAlignSettingWidget"})
        EXPECT_FALSE(shown<QWidget>(harness, name)->isHidden()) << name;
    for (const char* name : {"relevancyPropertyWidget", "propertyWidget", "relatedSelector", "line", "pTextEditWidget"})
        EXPECT_TRUE(shown<QWidget>(harness, name)->isHidden()) << name;
    harness.area()->setConfigUI(nullptr);
    harness.scene()->setCurrentPage(harness.page());
}

TEST(TextUnitPanel, WithoutPropertyModelTheCascadesStayEmptyAndATypeChoiceIsStillWritten)
{
    PanelHarness harness(1);
    harness.unregisterPropertyModel();
    auto* unit = new TextUnitItem(30, 2, 1);
    harness.place(unit, 1);
    harness.area()->setConfigUI(unit->configUI());
    EXPECT_FALSE(shown<TextUnitCascadeComboBox>(harness, "docPropertywidget")->model());
    EXPECT_FALSE(shown<TextUnitCascadeComboBox>(harness, "radioPropertywidget")->model());
    EXPECT_EQ(shown<RelevancyPropertyTypeSelector>(harness, "relevancyPropertyWidget")->currentIndex(), 0);
    shown<RelevancyPropertyTypeSelector>(harness, "relevancyPropertyWidget")->comboBox()->setCurrentIndex(1);
    EXPECT_EQ(unit->relevancyPropertyType(), int(TextUnitDocumentProperty));
    EXPECT_TRUE(unit->text().isEmpty());
}

} // namespace

namespace {

// The column of the open cascade that lists the children of the parent (null when none shows).
QAbstractItemView* columnOf(BrixControl::CColumnView* view, const QModelIndex& parent)
{
    for (QAbstractItemView* column : view->viewport()->findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly))
        if (column->isVisible() && column->width() > 0 && column->rootIndex() == parent)
            return column;
    return nullptr;
}

// Every column drawn with a width lists entries: no blank column stands in the popup.
void expectNoBlankColumn(BrixControl::CColumnView* view)
{
    for (QAbstractItemView* column : view->viewport()->findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly))
        if (column->isVisible() && column->geometry().intersects(view->viewport()->rect()) && column->width() > 0)
            EXPECT_TRUE(column->model() && column->model()->rowCount(column->rootIndex()) > 0)
                << "a blank column " << column->metaObject()->className() << " at x " << column->x();
}

} // namespace

// The property chooser of a text unit bound to a picture property: a leaf three levels deep
// (a rule's or the picture's temperature) is chosen with the mouse, one click per level, each
// level's column in sight when it opens; and with the arrow keys and Return.
TEST(TextUnitPanel, ADeepPropertyIsChosenByMouseAndByKeys)
{
    PanelHarness harness(1);
    RadiometricCellItem* picture = harness.pictures().front();
    auto* unit = new TextUnitItem(30, 2, 1);
    harness.place(unit, 1);
    unit->setRelevancyPropertyType(TextUnitPictureProperty);
    unit->setLinkedCell(picture);
    harness.area()->setConfigUI(unit->configUI());
    harness.scrollArea()->show();
    auto* cascade = shown<TextUnitCascadeComboBox>(harness, "radioPropertywidget");
    CascadePropertyBox* box = cascade->cascadeBox();
    QAbstractItemModel* model = cascade->model();
    ASSERT_NE(model, nullptr);
    QList<QModelIndex> leaves;
    collectLeaves(model, QModelIndex(), leaves);
    QList<QModelIndex> deep;
    for (const QModelIndex& leaf : leaves)
        if (leaf.parent().isValid() && leaf.parent().parent().isValid())
            deep << leaf;
    ASSERT_GE(deep.size(), 2) << "the picture's property tree has no two leaves three levels deep";

    // The mouse: the group, its subgroup, the leaf, one click each where the popup shows them.
    const QModelIndex byMouse = deep.last();
    box->showPopup();
    BrixControl::CColumnView* view = box->getCurColumnViewPort();
    ASSERT_NE(view, nullptr);
    expectNoBlankColumn(view);
    for (const QModelIndex& step : {byMouse.parent().parent(), byMouse.parent(), byMouse}) {
        SCOPED_TRACE(step.data().toString().toStdString());
        ASSERT_TRUE(PostedWaits::waitFor([&] { return columnOf(view, step.parent()) != nullptr; }));
        QAbstractItemView* column = columnOf(view, step.parent());
        ASSERT_TRUE(PostedWaits::waitFor([&] {
            return view->viewport()->rect().contains(QRect(column->mapTo(view->viewport(), QPoint(0, 0)), column->size()));
        })) << "the column is out of sight: " << column->x() << " + " << column->width() << " in "
            << view->viewport()->width();
        column->scrollTo(step);
        const QRect entry = column->visualRect(step);
        ASSERT_TRUE(column->viewport()->rect().contains(entry.center()));
        QTest::mouseClick(column->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
        if (step != byMouse)
            expectNoBlankColumn(view);
    }
    EXPECT_EQ(box->getCurColumnViewPort(), nullptr) << "the popup stays open after the leaf's click";
    EXPECT_EQ(unit->radioPropertyIndex(), byMouse.data(PropertyDataRole).toInt());
    EXPECT_EQ(cascade->text(), byMouse.data(Qt::DisplayRole).toString());

    // The keys: back to the first column, down to the group, right into it and so on; Return.
    const QModelIndex byKeys = deep.first();
    box->showPopup();
    view = box->getCurColumnViewPort();
    ASSERT_NE(view, nullptr);
    QWidget* popup = view->window();
    // Each key goes where the popup's keyboard focus is; the focus follows the current entry's
    // column once the columns have settled.
    const auto press = [&](Qt::Key key) {
        QWidget* focused = popup->focusWidget() ? popup->focusWidget() : view;
        QTest::keyClick(focused, key);
        ASSERT_TRUE(PostedWaits::waitFor([&] {
            auto* column = qobject_cast<QAbstractItemView*>(popup->focusWidget());
            return !popup->isVisible() || (column && column->rootIndex() == view->currentIndex().parent());
        })) << "the keyboard focus is not in the current entry's column";
    };
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Left);
    for (int i = 0; i < model->rowCount(); ++i)
        press(Qt::Key_Up);
    const QList<QModelIndex> path{byKeys.parent().parent(), byKeys.parent(), byKeys};
    for (int level = 0; level < path.size(); ++level) {
        if (level > 0)
            press(Qt::Key_Right);
        for (int row = 0; row < path[level].row(); ++row)
            press(Qt::Key_Down);
        ASSERT_EQ(view->currentIndex(), path[level]) << "level " << level;
    }
    press(Qt::Key_Return);
    EXPECT_EQ(box->getCurColumnViewPort(), nullptr);
    EXPECT_EQ(unit->radioPropertyIndex(), byKeys.data(PropertyDataRole).toInt());
}
