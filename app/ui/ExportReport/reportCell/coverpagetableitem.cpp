/*
 * Keeps the cover page's table in the user's data record: the constructor fills the grid from it
 * and the destructor writes the grid back. Cells bound to a document property take their text from
 * the property model. m_loaded joins the two ends: it is set only after a full load, so a table
 * built without a model does not overwrite the stored cells.
 */
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "core/settings/userrecord.h"

namespace Tarvik {

CoverPageTableItem::CoverPageTableItem() : CustomTableItem(kRows, kColumns, kLineUnits, 0)
{
    loadCells();
    setConfigUI(new CoverPageTableConfigUI(this));
}

CoverPageTableItem::~CoverPageTableItem()
{
    if (m_loaded)
        saveCells();
}

int CoverPageTableItem::type() const
{
    return Type;
}

bool CoverPageTableItem::isTypeOf(int type) const
{
    return type == CoverPageTableTypeId || CustomTableItem::isTypeOf(type);
}

QDataStream& CoverPageTableItem::serialize(QDataStream& stream)
{
    // Adds no bytes to the stream, so deserialize() must not read any either, or the data after it
    // would shift.
    return stream;
}

QDataStream& CoverPageTableItem::deserialize(QDataStream& stream)
{
    return stream;
}

void CoverPageTableItem::loadCells()
{
    setTitleVisible(false);
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!model)
        return;
    UserDataRecord record;
    // A setting that is missing leaves the value of the cell before.
    QString text;
    bool bound = true;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Unlike text and bound, which carry over from the cell before, the key starts anew
            // for each cell with the model's own.
            QVariant key = model->getPropertyData(r, c);
            record.coverPageTableCell(text, bound, key, r, c);
            if (bound) {
                setCellData(r, c, CustomCellItem::DocumentProperty, CustomCellGrid::RelevancyTypeRole);
                setCellData(r, c, key.toString(), CustomCellGrid::DocumentKeyRole);
                // Replaces the stored text, so a property changed since the last save shows its
                // present value.
                text = model->getDocumentPropertyText(key.toString());
            }
            setCellData(r, c, text, CustomCellGrid::TextRole);
            // Alignment is not saved, so each load sets it again: 2 in the first column, 1 in the
            // others.
            setCellData(r, c, c == 0 ? 2 : 1, CustomCellGrid::AlignmentRole);
        }
    }
    m_loaded = true;
}

void CoverPageTableItem::saveCells()
{
    UserDataRecord record;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            record.setCoverPageTableCell(cellData(r, c, CustomCellGrid::TextRole).toString(),
                                         cellData(r, c, CustomCellGrid::RelevancyTypeRole).toInt()
                                             == CustomCellItem::DocumentProperty,
                                         cellData(r, c, CustomCellGrid::DocumentKeyRole), r, c);
        }
    }
}

} // namespace Tarvik
