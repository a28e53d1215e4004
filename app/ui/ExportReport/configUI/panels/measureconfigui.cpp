#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"

#include "app/ui/ExportReport/configUI/panels/tablepanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fieldchecklists.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"

namespace Tarvik {

FieldTableConfigUI::FieldTableConfigUI(ReportCellItem* cell, const Kind& kind) : ConfigUIForTable(cell), m_kind(kind)
{
}

int FieldTableConfigUI::editedCellType() const
{
    return m_kind.cellType;
}

InfoTableItem* FieldTableConfigUI::fieldTable() const
{
    return dynamic_cast<InfoTableItem*>(editedCell());
}

void FieldTableConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    m_ui = Ui_FieldTableConfigUI();
    m_ui.verticalLayout = TablePanelForm::start(container, m_kind.className, m_kind.designSize, windowTitleText());
    QVBoxLayout* layout = m_ui.verticalLayout;
    m_ui.pTitleLabel = TablePanelForm::addTitle(container, layout, titleText(), m_kind.titleBottomMargin);
    m_ui.widget = m_ui.pTitleLabel->parentWidget();
    m_ui.widthAndHeightWgt = TablePanelForm::addRow<WidthAndHeightSettingWidget>(container, layout, "widthAndHeightWgt");
    m_ui.pFontStyleWidget = TablePanelForm::addRow<FontStyleWidget>(container, layout, "pFontStyleWidget");
    m_ui.pFontStyleWidget->setMinimumSize(0, 0);
    m_ui.pFontStyleWidget->setMaximumSize(16777215, 16777215);
    m_ui.alignSettingWgt = TablePanelForm::addRow<AlignSettingWidget>(container, layout, "alignSettingWgt");
    m_ui.line = TablePanelForm::addLine(container, layout);
    m_ui.relatedSelector = TablePanelForm::addRow<RelatedPicSelectWidget>(container, layout, "relatedSelector");
    m_ui.checklist = makeChecklist(container);
    m_ui.checklist->setObjectName(QString::fromLatin1(m_kind.checklistName));
    layout->addWidget(m_ui.checklist);
    TablePanelForm::addBottomSpacer(layout);
    TablePanelForm::finish(container);
    initFromCell();
    initConnections();
}

void FieldTableConfigUI::clearUi(QWidget* container)
{
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_FieldTableConfigUI();
}

void FieldTableConfigUI::onTableCellSelected(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void FieldTableConfigUI::refreshUi()
{
}

void FieldTableConfigUI::initFromCell()
{
    InfoTableItem* table = fieldTable();
    if (!table)
        return;
    fillAlignment(m_ui.alignSettingWgt);
    fillFont(m_ui.pFontStyleWidget);
    fillSize(m_ui.widthAndHeightWgt);
    // The connections come later: loading never writes back into the cell.
    m_ui.checklist->setItemStates(table->visibleFields());
    m_ui.checklist->show();
    // A page without picture cells leaves the selector as it is.
    if (page && !page->radiometricCells().isEmpty())
        fillRelatedPicture(m_ui.relatedSelector);
}

void FieldTableConfigUI::initConnections()
{
    connect(m_ui.checklist, &FieldChecklist::signalItemStateChanged, this, &FieldTableConfigUI::onItemStateChanged);
    connect(m_ui.alignSettingWgt, &AlignSettingWidget::signalAlignmentChanged, this,
            &FieldTableConfigUI::onAlignmentChanged);
    connect(m_ui.relatedSelector, &RelatedPicSelectWidget::signalPicSelected, this,
            &FieldTableConfigUI::onRelatedPicChanged);
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &FieldTableConfigUI::onFontChanged);
}

void FieldTableConfigUI::onItemStateChanged(int id, bool bState)
{
    if (InfoTableItem* table = fieldTable())
        table->setFieldVisible(id, bState);
}

void FieldTableConfigUI::onAlignmentChanged(int iAlignment)
{
    ConfigUIForTable::onAlignmentChanged(iAlignment);
}

void FieldTableConfigUI::onRelatedPicChanged(int iIndex)
{
    onRelatedPictureSelected(iIndex);
}

void FieldTableConfigUI::onFontChanged(FontChangeType enumFontChangedType, const QVariant& var)
{
    ConfigUIForTable::onFontChanged(enumFontChangedType, var);
}

ExpertMeasureConfigUI::ExpertMeasureConfigUI(ExpertMeasureItem* cell)
    : FieldTableConfigUI(cell, {ExpertMeasureItemTypeId, "ExpertMeasureConfigUI", "expertMeasureWgt", QSize(400, 591), 9})
{
}

QString ExpertMeasureConfigUI::windowTitleText() const
{
    return QCoreApplication::translate("ExpertMeasureConfigUI", "ExpertMeasureConfigUI");
}

QString ExpertMeasureConfigUI::titleText() const
{
    return QCoreApplication::translate("ExpertMeasureConfigUI", "ExpertTemperatureMeaTTyPeECT");
}

FieldChecklist* ExpertMeasureConfigUI::makeChecklist(QWidget* parent) const
{
    return new ExpertMeasureWgt(parent);
}

GlobalMeasureConfigUI::GlobalMeasureConfigUI(GlobalMeasureItem* cell)
    : FieldTableConfigUI(cell, {GlobalMeasureItemTypeId, "GlobalMeasureConfigUI", "globalMeasureWgt", QSize(400, 695), 8})
{
}

QString GlobalMeasureConfigUI::windowTitleText() const
{
    return QCoreApplication::translate("GlobalMeasureConfigUI", "GlobalMeasureConfigUI");
}

QString GlobalMeasureConfigUI::titleText() const
{
    return QCoreApplication::translate("GlobalMeasureConfigUI", "GlobalTemperatureMeaDGMddxSv");
}

FieldChecklist* GlobalMeasureConfigUI::makeChecklist(QWidget* parent) const
{
    return new GlobalMeasureWgt(parent);
}

InstrumentInfoConfigUI::InstrumentInfoConfigUI(InstrumentInfoItem* cell)
    : FieldTableConfigUI(cell,
                         {InstrumentInfoItemTypeId, "InstrumentInfoConfigUI", "instrumentInfoWgt", QSize(400, 643), 8})
{
}

QString InstrumentInfoConfigUI::windowTitleText() const
{
    return QCoreApplication::translate("InstrumentInfoConfigUI", "InstrumentInfoConfigUI");
}

QString InstrumentInfoConfigUI::titleText() const
{
    return QCoreApplication::translate("InstrumentInfoConfigUI", "InstrumentInformatiodnrtMdQH");
}

FieldChecklist* InstrumentInfoConfigUI::makeChecklist(QWidget* parent) const
{
    return new InstrumentInfoWgt(parent);
}

PictureInfoConfigUI::PictureInfoConfigUI(PictureInfoItem* cell)
    : FieldTableConfigUI(cell, {PictureInfoItemTypeId, "PictureInfoConfigUI", "pictureInfoWgt", QSize(398, 642), 8})
{
}

QString PictureInfoConfigUI::windowTitleText() const
{
    return QCoreApplication::translate("PictureInfoConfigUI", "PictureInfoConfigUI");
}

QString PictureInfoConfigUI::titleText() const
{
    return QCoreApplication::translate("PictureInfoConfigUI", "PictureInformationUnMKhfwVLI");
}

FieldChecklist* PictureInfoConfigUI::makeChecklist(QWidget* parent) const
{
    return new PictureInfoWgt(parent);
}

} // namespace Tarvik
