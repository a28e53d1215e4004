// Id 6: how files are taken into the material library (1 copy, 2 move, 3 index where they
// lie; 0 not chosen yet), one mode for pictures and one for videos (group "locations").
#pragma once

#include "app/ui/settings/isettingitem.h"

#include <QPointer>

namespace Tarvik {

class ImportSettingWidget;
class SettingManager;

class ImportSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit ImportSettingItem(SettingManager* manager = nullptr);
    ~ImportSettingItem() override;

    QString title() override;
    QWidget* widget() override;
    // Writes the picture mode, then the video mode (emits nothing).
    bool save() override;
    bool abandon() override;
    bool isModified() override;
    int id() override { return 6; }

    int pictureLeadMode() const { return m_pictureLeadMode; }
    void setPictureLeadMode(int mode) { setPending(m_pictureLeadMode, mode); }
    int videoLeadMode() const { return m_videoLeadMode; }
    void setVideoLeadMode(int mode) { setPending(m_videoLeadMode, mode); }
    int storedPictureLeadMode() const;
    int storedVideoLeadMode() const;

private:
    int m_pictureLeadMode = 0;
    int m_videoLeadMode = 0;
    QPointer<ImportSettingWidget> m_page;
};

} // namespace Tarvik
