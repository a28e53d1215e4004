// Minimal stand-in until the full implementation lands
#include "app/control/materialtakedmanager.h"

#include "app/control/standintrace.h"

MaterialTakedManager::MaterialTakedManager()
{
    // The name lets the object be found through QObject::findChild.
    setObjectName(QStringLiteral("MaterialTakedManager"));
}

MaterialTakedManager::~MaterialTakedManager()
{
    StandinTrace::record(QStringLiteral("~MaterialTakedManager"));
}

uint32_t MaterialTakedManager::getTakedMaterialId(const Tarvik::TakedMaterial* /*material*/) const
{
    // Returned whatever the argument, which is never read, so null is accepted too.
    return 0;
}
