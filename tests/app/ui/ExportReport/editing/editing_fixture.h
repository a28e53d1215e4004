// What the page editing tests share: a line's layout written as texts, so that a test reads
// where the prompt and the line-break marker stand among the cells.
#pragma once

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "tests/fixtures/core_qt_print.h"

#include <QStringList>

namespace EditingTest {

// The line as "text" for text cells, "|" for the prompt, "/" for the line-break marker and
// "#kind" for other cells.
inline QStringList layoutOf(const Tarvik::ReportLineItemObj* line)
{
    using namespace Tarvik;
    QStringList items;
    for (int i = 0; i < line->itemCount(); ++i) {
        ReportCellItem* item = line->cellAt(i);
        if (!item)
            items << QStringLiteral("?");
        else if (item->type() == PromptItemTypeId)
            items << QStringLiteral("|");
        else if (item->type() == LineBreakItemTypeId)
            items << QStringLiteral("/");
        else if (auto* text = graphicsItemCast<TextUnitItem>(item))
            items << text->text();
        else
            items << QStringLiteral("#%1").arg(item->cellKind());
    }
    return items;
}

} // namespace EditingTest
