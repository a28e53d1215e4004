// Minimal stand-in until the full implementation lands
#include "app/ui/MaterialTakedAnalyze/qcomparedialog.h"

#include "app/model/groupmodels.h"
#include "app/model/materialgroup.h"

#include <QCoreApplication>

namespace Tarvik {

// Collects the ids of the group's other materials; a null groupModel or one of another class is
// treated like a missing group and leaves the list empty.
QCompareDialog::QCompareDialog(int currentIndex, QObject* groupModel, QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent)
{
    setObjectName(QStringLiteral("QCompareDialog"));
    SetTitle(QCoreApplication::translate("Tarvik::QCompareDialog", "PhaseContrastButton"));
    const auto* pictures = qobject_cast<PictureGroupModel*>(groupModel);
    const MaterialGroup* group = pictures ? pictures->currentGroup() : nullptr;
    if (!group || group->takedIdCount() < 2)
        return;
    const std::vector<unsigned> ids = group->getTakedIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Positions count from 1: ids 7, 8, 9 with currentIndex 2 leave 7 and 9.
        if (int(i) + 1 != currentIndex)
            m_entries.append(ids[i]);
    }
}

} // namespace Tarvik
