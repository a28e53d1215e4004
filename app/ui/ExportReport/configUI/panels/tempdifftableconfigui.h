// The panel of the temperature-difference table: size, font and related picture rows, the
// four level titles beside their colour swatches and the warning gears that separate the
// levels. Gear changes become the table's five warning values (its second row follows and the
// result tables that observe it are told); a chosen picture links the table and loads the
// picture's values into the gears; a unit change only rewrites the unit symbol of the gears'
// heading. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"
#include "core/settings/basesetting.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QRegExpValidator;
class QSpacerItem;
class QVBoxLayout;

namespace BrixControl {
class CFixedContentLineEdit;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class TempDiffTableItem;
class TempDiffWarnSettingWidget;

struct Ui_TempDiffTableConfigUI
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* label_2 = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    QFrame* line = nullptr;
    RelatedPicSelectWidget* pRelatedPicSelectWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    QWidget* widget = nullptr;
    QLabel* label_g = nullptr;
    QLabel* label_b = nullptr;
    QLabel* label_y = nullptr;
    QLabel* label_r = nullptr;
    BrixControl::CFixedContentLineEdit* lineEdit_g = nullptr;
    BrixControl::CFixedContentLineEdit* lineEdit_b = nullptr;
    BrixControl::CFixedContentLineEdit* lineEdit_y = nullptr;
    BrixControl::CFixedContentLineEdit* lineEdit_r = nullptr;
    TempDiffWarnSettingWidget* pTempDiffSettingWidget = nullptr;
    QSpacerItem* verticalSpacer = nullptr;

    // The four title edits in level order (green, blue, yellow, red).
    QList<BrixControl::CFixedContentLineEdit*> titleEdits() const { return {lineEdit_g, lineEdit_b, lineEdit_y, lineEdit_r}; }
};

class TempDiffTableConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit TempDiffTableConfigUI(ReportCellItem* cell);

    void setupUi(QWidget* container) override;
    // The unit signal of the application object is let go, then the widgets.
    void clearUi(QWidget* container) override;

    const Ui_TempDiffTableConfigUI& form() const { return m_ui; }
    QRegExpValidator* titleValidator() const { return m_validator; }

    // The level colours of the swatches, in order.
    static QList<QColor> swatchColors();

public slots:
    void onGearTempChanged();
    void onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onRelatedPicSelected(int index);
    void onEditFinished();
    void onFontChanged(Tarvik::FontChangeType type, const QVariant& value);

protected:
    int editedCellType() const override;

private:
    void buildForm(QWidget* container);
    void initFromCell();
    void initConnections();
    TempDiffTableItem* diffTable() const;
    void showUnit(int unit);

    Ui_TempDiffTableConfigUI m_ui;
    QRegExpValidator* m_validator = nullptr;
};

} // namespace Tarvik
