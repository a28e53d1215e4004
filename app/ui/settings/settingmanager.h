// Holds one setting item per settings page, by id, for the whole run. Found by other windows
// as the application object's child named "SettingManager".
#pragma once

#include "app/ui/settings/isettingitem.h"

#include <QMap>
#include <QObject>

namespace Tarvik {

class SettingManager : public QObject
{
    Q_OBJECT
public:
    // A child of the application object, named "SettingManager"; no items yet.
    explicit SettingManager(QObject* app);
    // Deletes the items (each deletes its page when nothing else owns it).
    ~SettingManager() override;

    // Creates the items in their fixed order and registers each under its id; answers true.
    bool init();
    // The item under the id, or null.
    ISettingItem* settingItem(int id) const;
    // A copy of the map: iteration runs in ascending id order.
    QMap<int, ISettingItem*> settingItems() const;
    // abandon on every item in id order; answers true.
    bool abandonAll();

    // Takes the item and registers it under its id; an item already there is replaced and
    // deleted.
    void insertSettingItem(ISettingItem* item);
    // Deletes the item under the id (nothing when there is none).
    void removeSettingItem(int id);

signals:
    // Announces a changed setting by its id (declared for listeners; not emitted).
    void signalSettingChanged(int iSettingType);

private:
    QMap<int, ISettingItem*> m_items;
};

} // namespace Tarvik
