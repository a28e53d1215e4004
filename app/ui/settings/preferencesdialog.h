// Application preferences in one dialog: how new reports get their templates, the display
// units of temperature, distance and area, the material library folder and the capture
// picture folder. Units are stored on confirm (each change announced, also through the
// application object); the library setting moves only to an empty folder while the current
// library folder is empty too; a library that holds materials is refused here (it is moved
// on the paths page of the settings dialog). Folder problems are shown as tool tips at the
// field. GUI thread only.
#pragma once

#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QString>

class QButtonGroup;
class QGridLayout;

namespace BrixControl {
class CBaseComboBox;
class CLabel;
class CPushButton;
class CRadioButton;
} // namespace BrixControl

namespace Tarvik {

class PathSelectLineEdit;

class PreferencesDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);
    ~PreferencesDialog() override;

    // Index of the combo entry of a unit code and back; -1 outside the mapping.
    static int tempIndexOfCode(int code);
    static int tempCodeOfIndex(int index);
    static int listIndexOfCode(int code, int entries);

    // The library folder check, then the capture folder check; false leaves a tool tip at
    // the offending field.
    bool checkManagePath();
    bool checkCapPicPath();

    QString currentManagePath() const { return m_currentManagePath; }
    QString previousManagePath() const { return m_previousManagePath; }
    // The last tool-tip message of a failed check (empty after a pass).
    QString lastCheckMessage() const { return m_lastMessage; }

    BrixControl::CBaseComboBox* tempUnitCombo() const { return m_tempUnitComb; }
    BrixControl::CBaseComboBox* distUnitCombo() const { return m_distUnitComb; }
    BrixControl::CBaseComboBox* areaUnitCombo() const { return m_areaUnitComb; }
    PathSelectLineEdit* managePathEdit() const { return m_pathEdit; }
    PathSelectLineEdit* capPicPathEdit() const { return m_capPicPathEdit; }
    BrixControl::CRadioButton* eachTimeButton() const { return m_eachTimeSelBtn; }
    BrixControl::CRadioButton* useDefaultButton() const { return m_useDefaultBtn; }
    BrixControl::CPushButton* changeDefaultButton() const { return m_changeDefaultBtn; }
    BrixControl::CLabel* defaultSettingsLabel() const { return m_defaultLabel; }

public slots:
    void accept() override;

signals:
    void signalTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void signalDistUnitChanged(InternationalSetting::MetricSystemEnum previous,
                               InternationalSetting::MetricSystemEnum current);
    void signalTempRangeRelevanceChanged(InternationalSetting::TempRangeRelevanceEnum previous,
                                         InternationalSetting::TempRangeRelevanceEnum current);
    void signalManagePathChanged(QString strPath);
    void signalAreaUnitChanged(InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current);
    void signalMagmtPathChaged(QString strPath);

public slots:
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void onTempComboChange(int index);
    void onManagePathChanged(QString newPath);
    void onDistComboChange(int index);
    void onTempRangeRelevComboChange(int index);
    void onAreaUnitComboChange(int index);

private slots:
    void onConfirmPressed();
    void onCancelPressed();
    void onChangeDefaultTemplates();
    void onEachTimeToggled(bool checked);

private:
    struct UnitPair
    {
        int pending = 0;
        int saved = 0;
    };

    void setupUi();
    void fillCombos();
    void selectSavedUnits();
    // Stores the units and the template choice; false when the folder checks failed.
    bool confirm();
    bool fail(PathSelectLineEdit* edit, const QString& message);

    UnitPair m_temp;
    UnitPair m_dist;
    UnitPair m_area;
    UnitPair m_range;
    QString m_previousManagePath;
    QString m_currentManagePath;
    QString m_lastMessage;
    QButtonGroup* m_templateGroup = nullptr;

    QGridLayout* m_grid = nullptr;
    BrixControl::CRadioButton* m_eachTimeSelBtn = nullptr;
    BrixControl::CRadioButton* m_useDefaultBtn = nullptr;
    BrixControl::CLabel* m_defaultLabel = nullptr;
    BrixControl::CPushButton* m_changeDefaultBtn = nullptr;
    BrixControl::CLabel* m_tempUnitLabel = nullptr;
    BrixControl::CBaseComboBox* m_tempUnitComb = nullptr;
    BrixControl::CLabel* m_distUnitLabel = nullptr;
    BrixControl::CBaseComboBox* m_distUnitComb = nullptr;
    BrixControl::CLabel* m_areaUnitLabel = nullptr;
    BrixControl::CBaseComboBox* m_areaUnitComb = nullptr;
    PathSelectLineEdit* m_pathEdit = nullptr;
    PathSelectLineEdit* m_capPicPathEdit = nullptr;
};

} // namespace Tarvik
