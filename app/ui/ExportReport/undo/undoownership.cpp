/*
 * Decides whether an undo command still owns an entry and, if so, deletes it.
 */
#include "app/ui/ExportReport/undo/undoownership.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/entrycontainer.h"

#include <QGraphicsItem>

namespace Tarvik {

namespace UndoOwnership {

bool isOutOfDocument(const QGraphicsItem* item)
{
    // A parent or a scene owns its items, so either one rules out deletion; null answers false.
    return item && !item->parentItem() && !item->scene();
}

void deleteEntryIfOut(EntryItem* entry)
{
    if (!isOutOfDocument(entry))
        return;
    // The report scene must let go of this page before the entry is deleted.
    if (QGraphicsItem* content = entry->contentItem()) {
        auto* reportScene = qobject_cast<ReportScene*>(content->scene());
        if (reportScene && static_cast<QGraphicsItem*>(reportScene->currentPage()) == content)
            reportScene->setCurrentPage(nullptr);
    }
    delete entry;
}

} // namespace UndoOwnership

} // namespace Tarvik
