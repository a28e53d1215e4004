#include "app/control/library/collection/takedcollection.h"

TakedCollection::TakedCollection(int id, const std::string& name) : Collection(id, name, 0, 0, 6) {}

TakedCollection::~TakedCollection() = default;

const std::vector<int>& TakedCollection::getMaterialIds() const
{
    static const std::vector<int> none;
    return none;
}

std::pair<int, Tarvik::TakedMaterial*> TakedCollection::getTakedMaterialEntry(int) const
{
    return {1, nullptr};
}

TakedCollectionReport::TakedCollectionReport(const std::string& name) : TakedCollection(-7, name) {}
