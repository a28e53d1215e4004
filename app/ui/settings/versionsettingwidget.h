// The "About" page: the program's name and version, the library versions, the rights notice
// and the button that opens the open-source licences shipped beside the program.
#pragma once

#include "app/ui/settings/isettingwidget.h"

#include <QPointer>

namespace BrixControl {
class CLabel;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class VersionSettingItem;

class VersionSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit VersionSettingWidget(VersionSettingItem* item);

    // The values are set once, by init.
    bool loadValues() override;
    // Fills the value labels and hides the Save bar; false without an item.
    bool init();

    // The folder of licences beside the program.
    static QString licensesFolder();

private slots:
    void onShowOpenSourceSoftwareLicenses();

private:
    QPointer<VersionSettingItem> m_versionItem;
    BrixControl::CLabel* m_softwareName = nullptr;
    BrixControl::CLabel* m_version = nullptr;
    BrixControl::CLabel* m_picParse = nullptr;
    BrixControl::CLabel* m_tempMeasure = nullptr;
    BrixControl::CLabel* m_isp = nullptr;
    BrixControl::CLabel* m_isr = nullptr;
};

} // namespace Tarvik
