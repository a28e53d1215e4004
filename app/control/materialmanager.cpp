// Minimal stand-in until the full implementation lands
#include "app/control/materialmanager.h"

#include "app/control/standintrace.h"
#include "core/app/tserver.h"

MaterialManager::MaterialManager()
{
    setObjectName(QStringLiteral("MaterialManager"));
}

MaterialManager::~MaterialManager()
{
    StandinTrace::record(QStringLiteral("~MaterialManager"));
}

bool MaterialManager::loadMaterialsFromDatabase()
{
    return true;
}

MaterialManager* findMaterialManager()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
