// The panel of the temperature result table: title, size, font, alignment and related picture
// rows above the tree through which the user chooses the rules and results the table prints.
// A colour change refreshes the table's result rows (they carry the colour); choosing a
// related picture refills the table's entries from it and builds the tree again. GUI thread
// only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class TempResTableItem;
class TempResultWidget;

struct Ui_TempResConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    QFrame* line = nullptr;
    RelatedPicSelectWidget* pRelatedPicSelectWidget = nullptr;
    TempResultWidget* pTempResultWidget = nullptr;
};

class TempResConfigUI : public ConfigUIForTable
{
public:
    explicit TempResConfigUI(TempResTableItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

    const Ui_TempResConfigUI& form() const { return m_ui; }

protected:
    int editedCellType() const override;

private:
    TempResTableItem* resultTable() const;
    void initFromCell();
    void initConnections();

    Ui_TempResConfigUI m_ui;
};

} // namespace Tarvik
