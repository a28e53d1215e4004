/*
 * Creates the setting items from a table of factories and owns them in a map keyed by each item's
 * own id. Creation order is the table's, while lookups and walks go by ascending id, so the two
 * orders may differ. The constructor leaves the map empty until init runs.
 */
#include "app/ui/settings/settingmanager.h"

#include "app/ui/settings/importsettingitem.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/picsuperpositionsettingitem.h"
#include "app/ui/settings/versionsettingitem.h"

namespace Tarvik {

namespace {

using ItemFactory = ISettingItem* (*)(SettingManager*);

// The items the manager creates, in creation order.
const ItemFactory kCreationOrder[] = {
    [](SettingManager* m) -> ISettingItem* { return new PathSettingItem(m); },
    [](SettingManager* m) -> ISettingItem* { return new PicSuperpositionSettingItem(m); },
    [](SettingManager* m) -> ISettingItem* { return new LanguageSettingItem(m); },
    [](SettingManager* m) -> ISettingItem* { return new MeasurementUnitSettingItem(m); },
    [](SettingManager* m) -> ISettingItem* { return new ImportSettingItem(m); },
    [](SettingManager* m) -> ISettingItem* { return new VersionSettingItem(m); },
};

} // namespace

SettingManager::SettingManager(QObject* app) : QObject(app)
{
    setObjectName(QStringLiteral("SettingManager"));
}

SettingManager::~SettingManager()
{
    // The member map is emptied before the deletes, so a lookup made while an item is being
    // destroyed finds nothing instead of a dangling pointer.
    const QMap<int, ISettingItem*> items = m_items;
    m_items.clear();
    qDeleteAll(items);
}

bool SettingManager::init()
{
    // A second call would build new items and delete the earlier ones registered under the same
    // ids.
    for (ItemFactory create : kCreationOrder)
        insertSettingItem(create(this));
    return true;
}

ISettingItem* SettingManager::settingItem(int id) const
{
    return m_items.value(id, nullptr);
}

QMap<int, ISettingItem*> SettingManager::settingItems() const
{
    return m_items;
}

bool SettingManager::abandonAll()
{
    for (ISettingItem* item : m_items)
        item->abandon();
    return true;
}

void SettingManager::insertSettingItem(ISettingItem* item)
{
    if (!item)
        return;
    const int id = item->id();
    ISettingItem* previous = m_items.value(id, nullptr);
    m_items.insert(id, item);
    // The new item is in the map before the old one goes, so the id resolves to a live item
    // throughout. The comparison keeps an item that is registered twice from being deleted while
    // still in use.
    if (previous && previous != item)
        delete previous;
}

void SettingManager::removeSettingItem(int id)
{
    // take returns null for an unknown id, and deleting null does nothing.
    delete m_items.take(id);
}

} // namespace Tarvik
