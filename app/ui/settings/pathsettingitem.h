// Minimal stand-in until the full implementation lands
// Id 1: the material library folder, as start-up uses it.
#pragma once

#include "app/ui/settings/isettingitem.h"

namespace Tarvik {

class SettingManager;

class PathSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit PathSettingItem(SettingManager* manager = nullptr);
    // The folder shown (and saved by save), read from the settings at construction.
    QString managePath() const { return m_managePath; }
    void setManagePath(const QString& path) { m_managePath = path; }
    int saveCount() const { return m_saveCount; }

    QString title() override { return QString(); }
    QWidget* widget() override { return nullptr; }
    // LocationsSetting::setManagePath of the folder; counted for tests.
    bool save() override;
    int id() override { return 1; }

public slots:
    // Progress of moving the library to another folder; recorded in the stand-in trace.
    void onPathSettingModifyStart();
    void onPathSettingProgress(int value);
    void onPathSettingFinished(bool ok);

private:
    QString m_managePath;
    int m_saveCount = 0;
};

} // namespace Tarvik
