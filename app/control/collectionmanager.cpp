// Minimal stand-in until the full implementation lands
#include "app/control/collectionmanager.h"

#include "app/control/standintrace.h"
#include "core/app/tserver.h"

// The id is ignored: the answer is {1, nullptr} whatever is asked for, so a caller sees the
// material as absent.
std::pair<int, TakedMaterial*> TakedCollection::getTakedMaterialEntry(int) const
{
    return {1, nullptr};
}

CollectionManager::CollectionManager() : m_workCollection(std::make_unique<TakedCollection>())
{
    // findCollectionManager looks the manager up by this object name, so the two strings must stay
    // equal.
    setObjectName(QStringLiteral("CollectionManager"));
}

CollectionManager::~CollectionManager()
{
    StandinTrace::record(QStringLiteral("~CollectionManager"));
}

bool CollectionManager::init()
{
    return true;
}

bool CollectionManager::initTakedCollections()
{
    return true;
}

TakedCollection* CollectionManager::getWorkCollection()
{
    return m_workCollection.get();
}

CollectionManager* findCollectionManager()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    // Finds the manager only as a direct child of the application object.
    return app ? app->findChild<CollectionManager*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
