/*
 * Builds the temperature-result panel from the shared TablePanelForm parts, loads it from the
 * edited table and connects the rows' signals. Rows are added from top to bottom, and filling
 * comes before connecting, so setting the first values does not run the handlers. The handlers are
 * lambdas that pass alignment and most font changes to the base class, and treat text colour and
 * the picture choice themselves. Choosing a picture changes the table, the result tree and the
 * page's main picture together.
 */
#include "app/ui/ExportReport/configUI/panels/tempresconfigui.h"

#include "app/ui/ExportReport/configUI/panels/tablepanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/tempresultwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"

#include <QColor>

namespace Tarvik {

TempResConfigUI::TempResConfigUI(TempResTableItem* cell) : ConfigUIForTable(cell)
{
}

int TempResConfigUI::editedCellType() const
{
    return TempResTableItemTypeId;
}

// The cell is looked up on each use and may be null or of another type; both give null here, and
// callers then leave the table alone.
TempResTableItem* TempResConfigUI::resultTable() const
{
    return dynamic_cast<TempResTableItem*>(editedCell());
}

void TempResConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    m_ui = Ui_TempResConfigUI();
    QVBoxLayout* layout = TablePanelForm::start(container, "TempResConfigUI", QSize(437, 420),
        QCoreApplication::translate("TempResConfigUI", "TempResConfigUI"));
    m_ui.verticalLayout = layout;
    m_ui.pTitleLabel = TablePanelForm::addTitle(
        container, layout, QCoreApplication::translate("TempResConfigUI", "TemperatureMeasuremeqMLYZJvh"), 8);
    // addTitle returns just the label, so its row is reached as the label's parent.
    m_ui.widget = m_ui.pTitleLabel->parentWidget();
    m_ui.pWidthHeightSettingWidget =
        TablePanelForm::addRow<WidthAndHeightSettingWidget>(container, layout, "pWidthHeightSettingWidget");
    m_ui.pWidthHeightSettingWidget->setMinimumSize(0, 0);
    m_ui.pWidthHeightSettingWidget->setMaximumHeight(60);
    m_ui.pFontStyleWidget = TablePanelForm::addRow<FontStyleWidget>(container, layout, "pFontStyleWidget");
    m_ui.pFontStyleWidget->setMinimumSize(0, 0);
    m_ui.pFontStyleWidget->setMaximumSize(16777215, 16777215);
    m_ui.pAlignSettingWidget = TablePanelForm::addRow<AlignSettingWidget>(container, layout, "pAlignSettingWidget");
    m_ui.pAlignSettingWidget->setMinimumSize(0, 0);
    m_ui.pAlignSettingWidget->setMaximumHeight(60);
    m_ui.line = TablePanelForm::addLine(container, layout);
    m_ui.pRelatedPicSelectWidget =
        TablePanelForm::addRow<RelatedPicSelectWidget>(container, layout, "pRelatedPicSelectWidget");
    m_ui.pRelatedPicSelectWidget->setMinimumSize(0, 0);
    m_ui.pRelatedPicSelectWidget->setMaximumHeight(60);
    // No spacer below: the tree takes the remaining height.
    m_ui.pTempResultWidget = TablePanelForm::addRow<TempResultWidget>(container, layout, "pTempResultWidget");
    // The rows for size, alignment and picture are capped at a height of 60, while this one may
    // expand, so a taller panel gives its extra height to the tree.
    m_ui.pTempResultWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_ui.pTempResultWidget->setMinimumSize(0, 0);
    m_ui.pTempResultWidget->setMaximumSize(16777215, 16777215);
    TablePanelForm::finish(container);
    initFromCell();
    initConnections();
}

void TempResConfigUI::clearUi(QWidget* container)
{
    // The pointers are reset after the base class has cleared the container, so none of them
    // refers to a removed widget.
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_TempResConfigUI();
}

void TempResConfigUI::initFromCell()
{
    TempResTableItem* table = resultTable();
    if (!table)
        return;
    fillSize(m_ui.pWidthHeightSettingWidget);
    m_ui.pRelatedPicSelectWidget->show();
    // Without a page there are no pictures to offer: the row stays visible, with an empty list and
    // index -1 for no choice.
    if (page) {
        fillRelatedPicture(m_ui.pRelatedPicSelectWidget);
    } else {
        m_ui.pRelatedPicSelectWidget->setPictureCells({});
        m_ui.pRelatedPicSelectWidget->setCurrentIndex(-1);
    }
    fillAlignment(m_ui.pAlignSettingWidget);
    fillFont(m_ui.pFontStyleWidget);
    // The tree is given the table itself, not single values as the other rows are, so it has to be
    // handed over again whenever the entries are refilled.
    m_ui.pTempResultWidget->setTempResItem(table);
}

void TempResConfigUI::initConnections()
{
    connect(m_ui.pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            [this](int alignment) { ConfigUIForTable::onAlignmentChanged(alignment); });
    // The panel is the context object of these connections, so they end with it and the captured
    // this stays valid.
    connect(m_ui.pRelatedPicSelectWidget, &RelatedPicSelectWidget::signalPicSelected, this, [this](int index) {
        TempResTableItem* table = resultTable();
        if (!table || !page || !m_ui.pRelatedPicSelectWidget)
            return;
        auto* picture = m_ui.pRelatedPicSelectWidget->itemData(index).value<RadiometricCellItem*>();
        // The list entry may name a cell that is not among the page's pictures. Comparing the
        // pointer with the page's current cells drops such a choice before the table is linked to
        // it.
        if (!picture || !page->radiometricCells().contains(picture))
            return;
        // The table refills its entries from the picture also when it was linked already,
        // so the choices made in the tree return to their defaults.
        table->setLinkedCell(picture);
        // Must follow setLinkedCell, because the tree would otherwise go on showing the entries
        // from before the refill.
        m_ui.pTempResultWidget->setTempResItem(table);
        if (page->mainPictureCell() != picture)
            page->setMainPictureCell(picture);
    });
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this,
            [this](FontChangeType type, const QVariant& value) {
                TempResTableItem* table = resultTable();
                if (!table)
                    return;
                // Colour is finished here and returns early, so the base class does not handle it
                // a second time. Every other kind of change is passed on unchanged.
                if (type == FontChangeType::ColorChanged) {
                    // The result rows carry the colour: they are written again.
                    table->setTextColor(value.value<QColor>());
                    return;
                }
                ConfigUIForTable::onFontChanged(type, value);
            });
}

} // namespace Tarvik
