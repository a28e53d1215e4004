// Minimal stand-in until the full implementation lands
// The settings manager and its setting items.
#pragma once

#include <QObject>

#include "app/ui/settingitems.h"

#include <QList>

class SettingManager : public QObject
{
    Q_OBJECT
public:
    // A child of parent named "SettingManager".
    explicit SettingManager(QObject* parent);
    ~SettingManager() override;
    bool init();
    // The item registered under the id (1 library folder, 3 language); null for others.
    ISettingItem* settingItem(int id) const;
    // Removes the item (tests of a missing item).
    void removeSettingItem(int id);

private:
    QList<ISettingItem*> m_items;
};
