/*
 * Moves values between a table cell and the rows of its configuration panel, and takes the panel's
 * widgets down again. The fill methods copy the cell's values into the rows; the handlers write
 * the user's choice back through the cell's setters. Alignment, font and picture link go through
 * editedCell(), which is null for a cell of another kind, so they then change nothing.
 * fillRelatedPicture must run before onRelatedPictureSelected, which reads the selector it
 * remembered.
 */
#include "app/ui/ExportReport/reportCell/configui.h"

#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QColor>
#include <QLayout>
#include <QLayoutItem>
#include <QWidget>

namespace Tarvik {

ConfigUI::ConfigUI(ReportCellItem* cell) : QObject(nullptr), cellItem(cell)
{
}

ConfigUI::~ConfigUI()
{
    // The QPointer is null when the container was destroyed first; its child widgets went with it.
    if (QWidget* container = m_shownIn.data()) {
        // The widgets about to go may still signal (a line edit losing its focus): none of
        // that reaches this half-destroyed panel.
        for (QObject* child : container->findChildren<QObject*>())
            child->disconnect(this);
        // Named with its class because an override in a subclass can no longer run at this point
        // of the destruction.
        ConfigUI::clearUi(container);
    }
}

void ConfigUI::emptyLayout(QLayout* layout)
{
    // takeAt() hands over the item but does not delete its widget, so both have to be freed here.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->setParent(nullptr);
            delete widget;
            delete item;
        } else if (QLayout* inner = item->layout()) {
            // The item is the inner layout itself.
            inner->setParent(nullptr);
            // This call ends by deleting the inner layout, which is the item, so deleting the item
            // here as well would free it twice.
            emptyLayout(inner);
        } else {
            delete item;
        }
    }
    delete layout;
}

void ConfigUI::clearUi(QWidget* container)
{
    // Reset before the null check, so the panel counts as hidden even when no container is given.
    shown = false;
    m_shownIn = nullptr;
    if (!container)
        return;
    if (QLayout* layout = container->layout()) {
        emptyLayout(layout);
        return;
    }
    // Deletion waits for the event loop, so a child whose signal led here is not destroyed while
    // it is still running.
    const QObjectList children = container->children();
    for (QObject* child : children)
        child->deleteLater();
}

void ConfigUI::retranslate()
{
}

QWidget* ConfigUI::shownContainer() const
{
    return m_shownIn.data();
}

ConfigUIForTable::ConfigUIForTable(ReportCellItem* cell) : ConfigUI(cell)
{
}

void ConfigUIForTable::onTableCellSelected(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void ConfigUIForTable::refreshUi()
{
}

int ConfigUIForTable::editedCellType() const
{
    // A subclass for another kind of cell overrides this, which redirects the shared handlers
    // without changing them.
    return TableUnitItem::Type;
}

ReportCellItem* ConfigUIForTable::editedCell() const
{
    return cellItem && cellItem->isTypeOf(editedCellType()) ? cellItem : nullptr;
}

TableUnitItem* ConfigUIForTable::editedTable() const
{
    return dynamic_cast<TableUnitItem*>(editedCell());
}

void ConfigUIForTable::fillAlignment(AlignSettingWidget* row)
{
    TableUnitItem* table = editedTable();
    if (!row || !table)
        return;
    row->setAlignment(table->hAlignment());
    row->show();
}

void ConfigUIForTable::onAlignmentChanged(int flags)
{
    if (TableUnitItem* table = editedTable())
        table->setHAlignment(flags);
}

void ConfigUIForTable::fillFont(FontStyleWidget* row)
{
    TableUnitItem* table = editedTable();
    if (!row || !table)
        return;
    row->setFontSize(table->tableTextSize());
    row->setFontColor(table->tableTextColor());
    row->setFontBold(table->tableTextBold());
    row->show();
}

void ConfigUIForTable::onFontChanged(FontChangeType type, const QVariant& value)
{
    TableUnitItem* table = editedTable();
    if (!table)
        return;
    // The change type decides how the variant is read: a bool for bold, an int for the size, a
    // QColor for the colour.
    switch (type) {
    case FontChangeType::BoldChanged: table->setTableTextBold(value.toBool()); break;
    case FontChangeType::SizeChanged: table->setTableTextSize(value.toInt()); break;
    case FontChangeType::ColorChanged: table->setTableTextColor(value.value<QColor>()); break;
    }
}

void ConfigUIForTable::fillSize(WidthAndHeightSettingWidget* row)
{
    if (!row)
        return;
    // Works for cells that are no tables too, so the kind test of the other rows is left out.
    row->setReportCell(cellItem);
    row->show();
}

void ConfigUIForTable::fillRelatedPicture(RelatedPicSelectWidget* selector)
{
    // Stored before the checks, so a null selector also clears the one remembered earlier.
    m_relatedSelector = selector;
    if (!selector || !page)
        return;
    QList<QGraphicsItem*> cells;
    for (RadiometricCellItem* cell : page->radiometricCells())
        cells.append(cell);
    selector->setPictureCells(cells);
    if (auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(editedCell()))
        selector->setCurrentIndex(selector->findData(QVariant::fromValue(linked->linkedCell())));
}

void ConfigUIForTable::onRelatedPictureSelected(int index)
{
    if (!page || !m_relatedSelector)
        return;
    // Gives null when the entry holds no such pointer. Until the page's list is found to contain
    // it, the pointer is only compared and not dereferenced, since its cell may be gone.
    auto* picture = m_relatedSelector->itemData(index).value<RadiometricCellItem*>();
    // The entry may name a picture cell deleted since the list was filled.
    if (!picture || !page->radiometricCells().contains(picture))
        return;
    // Tested before anything is set, so a cell that cannot be linked leaves the page's main
    // picture as it is.
    auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(editedCell());
    if (!linked)
        return;
    linked->setLinkedCell(picture);
    if (page->mainPictureCell() != picture)
        page->setMainPictureCell(picture);
}

} // namespace Tarvik
