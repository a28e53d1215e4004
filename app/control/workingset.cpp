#include "app/control/workingset.h"

#include "app/control/collectionmanager.h"
#include "core/app/tserver.h"

std::pair<int, TakedMaterial*> workingSetEntry(int id)
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    CollectionManager* manager = app ? app->findChild<CollectionManager*>() : nullptr;
    TakedCollection* collection = manager ? manager->getWorkCollection() : nullptr;
    return collection ? collection->getTakedMaterialEntry(id) : std::pair<int, TakedMaterial*>{0, nullptr};
}
