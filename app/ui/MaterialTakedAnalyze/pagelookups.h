// The application-wide objects the picture page's commands look up: the registry of opened
// materials and the working set (both null when they are not there).
#pragma once

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"

#include <QCoreApplication>

namespace Tarvik {

inline MaterialTakedManager* pageRegistry()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"),
                                                       Qt::FindDirectChildrenOnly)
               : nullptr;
}

inline TakedCollection* pageWorkingSet()
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* manager = app ? app->findChild<CollectionManager*>(QStringLiteral("CollectionManager"),
                                                             Qt::FindDirectChildrenOnly)
                        : nullptr;
    return manager ? manager->getWorkCollection() : nullptr;
}

} // namespace Tarvik
