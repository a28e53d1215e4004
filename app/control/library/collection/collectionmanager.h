// Creates every collection at start-up and is where the program finds them: the
// all-materials collection, the custom collections by name and the three working sets. It
// also carries out the changes that touch several collections at once. It owns every
// collection it made (removed custom collections too) until it is destroyed. GUI thread only.
#pragma once

#include "app/control/library/collection/allcollection.h"
#include "app/control/library/collection/customcollection.h"
#include "app/control/library/collection/takedcollection.h"

#include <QObject>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CollectionManager : public QObject
{
    Q_OBJECT
public:
    // Named "CollectionManager", a child of the application object when there is one.
    CollectionManager();
    // Deletes every collection it made.
    ~CollectionManager() override;

    // Custom collections from the database, the all-materials collection over
    // MaterialManager's first list and the working sets. False when the database could not
    // be read (the rest is still built) or MaterialManager is missing.
    bool init();
    // Only the three working sets (tool mode).
    bool initTakedCollections();

    // Null for whatever is missing.
    Collection* getAllCollection() const;
    TakedCollection* getWorkCollection() const;
    TakedCollection* getReportCollection() const;
    TakedCollection* getBasicReportCollection() const;
    // Type 6: the system collection of that name; 5: the custom one; otherwise null.
    Collection* getCollection(int type, const std::string& name) const;
    std::vector<std::string> getCustomCollectionNames() const;
    std::vector<Collection*> getSystemCollectionList() const;

    bool createCustomCollection(int& id, const std::string& name);
    bool removeCustomCollection(const std::string& name);
    // Refused when another custom collection has the new name.
    bool renameCustomCollection(const std::string& newName, const std::string& currentName);
    bool addMaterialsToCustomCollection(const std::vector<int>& ids, const std::string& name);
    bool removeMaterialsFromCustomCollections(const std::vector<int>& ids);
    // From every custom collection, the all-materials collection and the library.
    bool deleteMaterials(const std::vector<int>& ids);

private:
    template <class T>
    T* own(std::unique_ptr<T> collection);
    bool removeFromCustomCollections(const std::vector<int>& ids);
    Collection* system(const std::string& name) const;

    std::map<std::string, Collection*> m_systemCollections;
    std::map<std::string, Collection*> m_customCollections;
    std::vector<std::unique_ptr<Collection>> m_owned;
};

// The application object's child "CollectionManager"; null when there is none.
CollectionManager* findCollectionManager();
