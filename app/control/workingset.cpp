/*
 * Looks the entry up afresh on each call and keeps nothing; a missing manager and a missing
 * collection give the same empty pair.
 */
#include "app/control/workingset.h"

#include "app/control/library/collection/collectionmanager.h"

std::pair<int, Tarvik::TakedMaterial*> workingSetEntry(int id)
{
    CollectionManager* manager = findCollectionManager();
    TakedCollection* collection = manager ? manager->getWorkCollection() : nullptr;
    return collection ? collection->getTakedMaterialEntry(id) : std::pair<int, Tarvik::TakedMaterial*>{0, nullptr};
}
