// The temperature range that automatic gain control spreads over the palette (0 camera
// range, 1 the target's high and low temperature), stored as international/tempRangeRelev.
// It answers id 6, like the import item, and the manager does not create it.
#pragma once

#include "app/ui/settings/isettingitem.h"

#include <QPointer>

namespace Tarvik {

class AGCTempRangeSettingWidget;
class SettingManager;

class AGCTempRangeSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit AGCTempRangeSettingItem(SettingManager* manager = nullptr);
    ~AGCTempRangeSettingItem() override;

    QString title() override;
    // Creates the page and loads it on the first call; null when loading fails.
    QWidget* widget() override;
    // Writes the pending choice (emits nothing).
    bool save() override;
    bool abandon() override;
    bool isModified() override;
    int id() override { return 6; }

    int tempRangeRelev() const { return m_tempRangeRelev; }
    void setTempRangeRelev(int relevance) { setPending(m_tempRangeRelev, relevance); }
    // Default 1.
    int storedTempRangeRelev() const;

private:
    int m_tempRangeRelev = 1;
    QPointer<AGCTempRangeSettingWidget> m_page;
};

} // namespace Tarvik
