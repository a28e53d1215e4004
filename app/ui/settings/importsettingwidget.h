// The import page: the picture import mode (the video row stays hidden).
#pragma once

#include "app/ui/settings/isettingwidget.h"

#include <QPointer>

class QButtonGroup;

namespace Tarvik {

class ImportSettingItem;

class ImportSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit ImportSettingWidget(ImportSettingItem* item);

    bool loadValues() override;
    // Buttons of the picture modes under the ids 1 copy, 2 cut, 3 index.
    QButtonGroup* pictureButtons() const { return m_picGroup; }

public slots:
    // Id 2 gives mode 2, id 3 mode 3, any other id mode 1.
    void onPicImportMethodChanged(int iId);
    void onVidImportMethodChanged(int iId);

private:
    QPointer<ImportSettingItem> m_importItem;
    QButtonGroup* m_picGroup = nullptr;
};

} // namespace Tarvik
