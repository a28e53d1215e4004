// The AGC range page: two radio buttons, camera range or target high and low temperature.
#pragma once

#include "app/ui/settings/isettingwidget.h"

#include <QPointer>

class QAbstractButton;
class QButtonGroup;

namespace Tarvik {

class AGCTempRangeSettingItem;

class AGCTempRangeSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit AGCTempRangeSettingWidget(AGCTempRangeSettingItem* item);

    bool loadValues() override;

private slots:
    // "pCameraTempBtn" gives 0, "pTargetTempBtn" 1; the checked flag is not consulted, so
    // the newly checked button, reported last, wins.
    void onTempRangeSwitch(QAbstractButton* button, bool checked);

private:
    QPointer<AGCTempRangeSettingItem> m_rangeItem;
    QButtonGroup* m_group = nullptr;
    QAbstractButton* m_cameraBtn = nullptr;
    QAbstractButton* m_targetBtn = nullptr;
};

} // namespace Tarvik
