/*
 * Builds the free text cell's panel and keeps the cell's binding type, the rows shown for it and
 * the cell's text in step. setupUi creates the form, connects the picture-property cascade, fills
 * the rows and then connects the rest. A new binding type goes through
 * onRelevancyPropertySelected, a pick in either cascade through onPropertySelectFinshed, and
 * another picture through onRelatedPicChanged. Both cascades read filter models of the one
 * property model that ReportCellHooks supplies, so a picture's values have to be loaded into it
 * before a picture property is selected or shown.
 */
#include "app/ui/ExportReport/configUI/panels/textunitconfigui.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/panels/mediapanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

// Has two nested layouts: verticalLayout_3 stacks the rows of the form, while verticalLayout lies
// inside propertyWidget and stacks the label and the two cascades.
class Ui_TextUnitConfigUI
{
public:
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    QFrame* line = nullptr;
    TextEditWidget* pTextEditWidget = nullptr;
    RelevancyPropertyTypeSelector* relevancyPropertyWidget = nullptr;
    RelatedPicSelectWidget* relatedSelector = nullptr;
    QWidget* propertyWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* CLabel_2 = nullptr;
    TextUnitCascadeComboBox* docPropertywidget = nullptr;
    TextUnitCascadeComboBox* radioPropertywidget = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "TextUnitConfigUI", QSize(400, 588));
        verticalLayout_3 = new QVBoxLayout(form);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(8);
        // Kept from the layout's defaults, since the next call replaces all four margins.
        const int bottom = verticalLayout_3->contentsMargins().bottom();
        verticalLayout_3->setContentsMargins(8, 20, 8, bottom);
        MediaPanelForm::addTitleRow(form, verticalLayout_3, widget, horizontalLayout, pTitleLabel);
        pFontStyleWidget = MediaPanelForm::addFontRow(form, verticalLayout_3);
        pAlignSettingWidget = FormParts::child<AlignSettingWidget>(form, "pAlignSettingWidget");
        verticalLayout_3->addWidget(pAlignSettingWidget);
        line = MediaPanelForm::addLine(form, verticalLayout_3);
        pTextEditWidget = FormParts::child<TextEditWidget>(form, "pTextEditWidget");
        verticalLayout_3->addWidget(pTextEditWidget);
        relevancyPropertyWidget = FormParts::child<RelevancyPropertyTypeSelector>(form, "relevancyPropertyWidget");
        verticalLayout_3->addWidget(relevancyPropertyWidget);
        relatedSelector = FormParts::child<RelatedPicSelectWidget>(form, "relatedSelector");
        verticalLayout_3->addWidget(relatedSelector);
        // Groups the label and both cascades, so showPropertyWidgets can hide them all with one
        // call.
        propertyWidget = FormParts::child<QWidget>(form, "propertyWidget");
        verticalLayout = FormParts::layout<QVBoxLayout>(propertyWidget, "verticalLayout", 6);
        CLabel_2 = FormParts::child<BrixControl::CLabel>(propertyWidget, "CLabel_2");
        CLabel_2->setMaximumHeight(20);
        verticalLayout->addWidget(CLabel_2);
        docPropertywidget = FormParts::child<TextUnitCascadeComboBox>(propertyWidget, "docPropertywidget");
        verticalLayout->addWidget(docPropertywidget);
        radioPropertywidget = FormParts::child<TextUnitCascadeComboBox>(propertyWidget, "radioPropertywidget");
        verticalLayout->addWidget(radioPropertywidget);
        verticalLayout_3->addWidget(propertyWidget);
        verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("TextUnitConfigUI", "TextUnitConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("TextUnitConfigUI", "TextUnitConfiguratiohBwJabJT"));
        CLabel_2->setText(QCoreApplication::translate("TextUnitConfigUI", "propertyValueName"));
    }
};

namespace {

// The type is tested before the static_cast, and null comes back for a null cell as well as for a
// cell of another type. Callers therefore need a single null check.
TextUnitItem* textUnitOf(ReportCellItem* cell)
{
    return cell && cell->isTypeOf(TextUnitItem::Type) ? static_cast<TextUnitItem*>(cell) : nullptr;
}

// The cell shows the text and lays it out again, while its text item exists.
void showUnitText(TextUnitItem* unit, const QString& text)
{
    if (!unit->textItem())
        return;
    unit->setText(text);
}

} // namespace

TextUnitConfigUI::TextUnitConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

TextUnitConfigUI::~TextUnitConfigUI() = default;

void TextUnitConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_TextUnitConfigUI>();
    ui->setupUi(container);
    // The slot can already run during the fill below. It needs ui, which has been set above, and
    // writes the announced property straight into the cell.
    connect(ui->radioPropertywidget, &CascadeComboBox::signalPropertySelectFinshed, this,
            &TextUnitConfigUI::onPropertySelectFinshed, Qt::UniqueConnection);
    initFromCell();
    initConnections();
}

void TextUnitConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

// Called from setupUi once ui exists, so only the cell is checked here. The order counts: the
// picture selector and the cascade models are filled first, because the later steps search in them
// for the stored picture and property.
void TextUnitConfigUI::initFromCell()
{
    TextUnitItem* unit = textUnitOf(cellItem);
    if (!unit)
        return;
    ui->pAlignSettingWidget->setAlignment(unit->alignment());
    {
        const QSignalBlocker blocker(ui->pFontStyleWidget);
        ui->pFontStyleWidget->setFontSize(unit->textSize());
        ui->pFontStyleWidget->setFontColor(unit->textColor());
        // Boldness is a number in the cell: 1 shows as bold, any other value as not bold.
        // onFontChanged writes back 1 or 0.
        ui->pFontStyleWidget->setFontBold(unit->textBold() == 1);
    }
    ui->pTextEditWidget->setText(unit->text());
    ui->pTextEditWidget->hide();
    ui->line->show();
    if (page) {
        // A list of RadiometricCellItem pointers does not convert to a list of QGraphicsItem
        // pointers, so it is copied one by one. On a page without pictures the selector is not
        // filled.
        QList<QGraphicsItem*> cells;
        for (RadiometricCellItem* picture : page->radiometricCells())
            cells.append(picture);
        if (!cells.isEmpty())
            ui->relatedSelector->setPictureCells(cells);
    }
    ui->relevancyPropertyWidget->initAllTypes();
    ui->relevancyPropertyWidget->show();
    ui->propertyWidget->show();
    // Without a property model the cascades get no model here, and neither the stored binding type
    // nor its property is selected.
    if (CustomCellPropertyModel* model = ReportCellHooks::propertyModel()) {
        ui->docPropertywidget->setPropertyModel(static_cast<QAbstractItemModel*>(model->documentFilterModel()));
        ui->radioPropertywidget->setPropertyModel(static_cast<QAbstractItemModel*>(model->pictureFilterModel()));
        ui->docPropertywidget->setItemWidth(ui->docPropertywidget->width());
        switch (unit->relevancyPropertyType()) {
        case TextUnitDocumentProperty: selectDocProperty(); break;
        case TextUnitPictureProperty:
            // Loads the picture's values into the model before the property is looked up, so the
            // cascade selects among the entries of the right picture.
            syncRelatedPicture();
            selectPicProperty();
            break;
        default: break;
        }
        // The type selector is not connected yet, and has to stay so until here: its signal would
        // run onRelevancyPropertySelected, which empties the cell for free text, so a typed text
        // could be lost just by opening the panel. For the same reason the rows are switched by a
        // direct call below.
        ui->relevancyPropertyWidget->setCurrentIndex(unit->relevancyPropertyType());
        showPropertyWidgets(unit->relevancyPropertyType());
    }
    // Comes last because it overrides what the steps above have shown. On an appendix page the
    // binding rows and the line go away again; a cell without a page item keeps them.
    if (QGraphicsWidget* holder = unit->pageItem(); holder && holder->type() == AppendixPageItemObj::Type) {
        ui->relevancyPropertyWidget->hide();
        ui->propertyWidget->hide();
        ui->relatedSelector->hide();
        ui->line->hide();
    }
}

void TextUnitConfigUI::initConnections()
{
    connect(ui->pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            &TextUnitConfigUI::onAlignmentChanged);
    connect(ui->pTextEditWidget, &TextEditWidget::signalEditFinished, this, &TextUnitConfigUI::onTextEditFinished);
    connect(ui->pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &TextUnitConfigUI::onFontChanged);
    connect(ui->relevancyPropertyWidget, &RelevancyPropertyTypeSelector::signalCurIndexChanged, this,
            &TextUnitConfigUI::onRelevancyPropertySelected);
    connect(ui->docPropertywidget, &CascadeComboBox::signalPropertySelectFinshed, this,
            &TextUnitConfigUI::onPropertySelectFinshed);
    // setupUi has already connected this pair. Qt::UniqueConnection makes this second attempt add
    // nothing; without it one pick would run the slot twice.
    connect(ui->radioPropertywidget, &CascadeComboBox::signalPropertySelectFinshed, this,
            &TextUnitConfigUI::onPropertySelectFinshed, Qt::UniqueConnection);
    connect(ui->relatedSelector, &RelatedPicSelectWidget::signalPicSelected, this,
            &TextUnitConfigUI::onRelatedPicChanged);
}

// Sets the visibility of each row it depends on, since the previous type may have left it in
// either state. Free text need not touch the cascades, because they are hidden along with
// propertyWidget. A type outside the three cases leaves the rows as they are.
void TextUnitConfigUI::showPropertyWidgets(int type)
{
    switch (type) {
    case TextUnitFreeText:
        ui->relatedSelector->hide();
        ui->propertyWidget->hide();
        break;
    case TextUnitDocumentProperty:
        ui->relatedSelector->hide();
        ui->propertyWidget->show();
        ui->docPropertywidget->show();
        ui->radioPropertywidget->hide();
        break;
    case TextUnitPictureProperty:
        ui->relatedSelector->show();
        ui->propertyWidget->show();
        ui->docPropertywidget->hide();
        ui->radioPropertywidget->show();
        break;
    default: break;
    }
}

// Looks the property up by the key that onPropertySelectFinshed stored: a string for document
// properties, while selectPicProperty uses a number.
void TextUnitConfigUI::selectDocProperty()
{
    if (TextUnitItem* unit = textUnitOf(cellItem))
        ui->docPropertywidget->selectProperty(QVariant(unit->documentProperty()));
}

void TextUnitConfigUI::selectPicProperty()
{
    if (TextUnitItem* unit = textUnitOf(cellItem))
        ui->radioPropertywidget->selectProperty(QVariant(unit->radioPropertyIndex()));
}

void TextUnitConfigUI::syncRelatedPicture()
{
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    TextUnitItem* unit = textUnitOf(cellItem);
    if (!model || !page || !unit)
        return;
    // Stays -1 when there is no picture to select: the page has none, or the cell's page item is
    // not a ReportPageItemObj. In the second case the model's values are left untouched.
    int index = -1;
    if (RadiometricCellItem* linked = unit->linkedCell()) {
        index = ui->relatedSelector->findData(QVariant::fromValue(linked));
        model->setMaterialProperties(linked);
    } else if (auto* holder = dynamic_cast<ReportPageItemObj*>(unit->pageItem())) {
        // The page's main picture becomes the cell's own link here, so the next call takes the
        // first branch even if the main picture has changed since.
        if (auto* current = dynamic_cast<RadiometricCellItem*>(holder->mainPictureCell())) {
            index = ui->relatedSelector->findData(QVariant::fromValue(current));
            model->setMaterialProperties(current);
            unit->setLinkedCell(current);
        } else {
            // The model is not owned by this panel and may still hold the values of a picture
            // shown earlier; they are cleared so that they do not appear for this cell.
            model->clearPropertyValues();
        }
    }
    // onRelevancyPropertySelected also calls this method, with the selector connected. Without the
    // blocker the new index could run onRelatedPicChanged, which links the picture again and can
    // change the page's main picture.
    const QSignalBlocker blocker(ui->relatedSelector);
    ui->relatedSelector->setCurrentIndex(index);
}

void TextUnitConfigUI::onAlignmentChanged(int iAlignment)
{
    if (TextUnitItem* unit = textUnitOf(cellItem))
        unit->setAlignment(iAlignment);
}

void TextUnitConfigUI::onTextEditFinished(QString strText)
{
    if (TextUnitItem* unit = textUnitOf(cellItem))
        unit->setText(strText);
}

void TextUnitConfigUI::onFontChanged(FontChangeType enumFontChangedType, QVariant var)
{
    TextUnitItem* unit = textUnitOf(cellItem);
    if (!unit)
        return;
    switch (enumFontChangedType) {
    case FontChangeType::BoldChanged: unit->setTextBold(var.toBool() ? 1 : 0); break;
    case FontChangeType::SizeChanged: unit->setTextSize(var.toInt()); break;
    case FontChangeType::ColorChanged:
        unit->setTextColor(var.value<QColor>());
        unit->updateText();
        break;
    }
}

// The type is stored first, then the property is selected, the cell's text renewed and the rows
// switched. Index 1, for example, stores 1, selects the stored document property, writes its text
// into the cell and shows the document cascade alone.
void TextUnitConfigUI::onRelevancyPropertySelected(int index)
{
    TextUnitItem* unit = textUnitOf(cellItem);
    if (!unit || !ui)
        return;
    unit->setRelevancyPropertyType(index);
    switch (index) {
    case TextUnitFreeText: showUnitText(unit, QString()); break;
    case TextUnitDocumentProperty:
        // Selecting comes before reading the text; otherwise the cell could show the entry the
        // cascade had selected earlier.
        selectDocProperty();
        showUnitText(unit, ui->docPropertywidget->selectedPropertyText());
        break;
    case TextUnitPictureProperty:
        // First the link and the picture's values, then the property, then the text:
        // showPictureProperty takes no arguments and works from what the cell holds by now.
        syncRelatedPicture();
        selectPicProperty();
        unit->showPictureProperty();
        break;
    default: break;
    }
    showPropertyWidgets(index);
}

void TextUnitConfigUI::onPropertySelectFinshed(QModelIndex index, QString qstrText)
{
    Q_UNUSED(qstrText)
    TextUnitItem* unit = textUnitOf(cellItem);
    if (!unit || !ui)
        return;
    // Both cascades share this slot and are told apart by sender(), which is set only while a
    // signal is being delivered. In a direct call it would be null, and the index would be taken
    // as a picture property.
    if (sender() == ui->docPropertywidget) {
        // Two roles of one entry are used: the data role gives the key kept for selecting the
        // property again, the label role the text the cell shows.
        unit->setDocumentProperty(index.data(PropertyDataRole).toString());
        showUnitText(unit, index.data(PropertyLabelRole).toString());
        return;
    }
    // The picture's value in the cell's one form, not the tree's "name : value".
    unit->setRadioPropertyIndex(index.data(PropertyDataRole).toInt());
    unit->showPictureProperty();
}

void TextUnitConfigUI::onRelatedPicChanged(int iIndex)
{
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    TextUnitItem* unit = textUnitOf(cellItem);
    if (!model || !page || !unit || !ui)
        return;
    // A missing entry, or one that holds something else, converts to a null pointer. The cell then
    // keeps its picture.
    auto* picture = ui->relatedSelector->itemData(iIndex).value<RadiometricCellItem*>();
    if (!picture)
        return;
    // The link and the model's values are both renewed before any text is read from them below.
    unit->setLinkedCell(picture);
    model->setMaterialProperties(picture);
    QList<QModelIndex> path;
    ui->radioPropertywidget->selectedIndexes(path);
    // An empty path means that no picture property is picked yet, so there is no text to renew.
    if (!path.isEmpty()) {
        unit->showPictureProperty();
        // The entry's display text contains the value, so after a change of picture the cascade
        // would go on showing the old picture's value unless it is read again.
        ui->radioPropertywidget->setText(path.last().data(Qt::DisplayRole).toString());
    }
    // The choice also becomes the page's main picture, which syncRelatedPicture takes as the
    // default for cells without a link. The comparison spares the page a change to the picture it
    // already has.
    if (page->mainPictureCell() != picture)
        page->setMainPictureCell(picture);
}

} // namespace Tarvik
