// Minimal stand-in until the full implementation lands
// The collections of the library and of the opened (taken) materials.
#pragma once

#include <QObject>

#include <memory>
#include <utility>

class TakedMaterial;

class TakedCollection
{
public:
    // {kind, material} of an opened material of the collection; {1, null} when absent.
    std::pair<int, TakedMaterial*> getTakedMaterialEntry(int id) const;
};

class CollectionManager : public QObject
{
    Q_OBJECT
public:
    CollectionManager();
    ~CollectionManager() override;
    bool init();
    bool initTakedCollections();
    // The working set of opened materials.
    TakedCollection* getWorkCollection();

private:
    std::unique_ptr<TakedCollection> m_workCollection;
};

CollectionManager* findCollectionManager();
