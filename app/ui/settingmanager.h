// Minimal stand-in until the full implementation lands
// The settings manager and its setting items.
#pragma once

#include <QObject>

class ISettingItem;

class SettingManager : public QObject
{
    Q_OBJECT
public:
    // A child of parent named "SettingManager".
    explicit SettingManager(QObject* parent);
    ~SettingManager() override;
    bool init();
    // The item registered under the id; none yet.
    ISettingItem* settingItem(int id) const;
};
