// The panels of the device information, biology information and summary tables. The device
// panel chooses the shown fields, edits the value of a pressed value cell, links the table to
// a picture of the page and sets size, font and alignment; the biology panel sets size, linked
// picture and alignment and edits the text of a reported cell; the summary panel sets font and
// alignment and edits the text of a pressed cell below the header. GUI thread only.
#pragma once

#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"

class QFrame;
class QGridLayout;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class BiologyInfoItem;
class DeviceInfoItem;
class DeviceInfoWgt;
class SummaryItem;
class TextEditWidget;
class UnitCellWidget;

struct Ui_DeviceInfoConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* alignSettingWgt = nullptr;
    QFrame* line = nullptr;
    RelatedPicSelectWidget* relatedSelector = nullptr;
    DeviceInfoWgt* deviceWgt = nullptr;
    UnitCellWidget* unitCellWgt = nullptr;
};

class DeviceInfoConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit DeviceInfoConfigUI(DeviceInfoItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // A pressed value cell (column 1 or 3): the value editor shows its field's name and value
    // instead of the checklist and the picture selector. Name columns are ignored.
    void onTableCellSelected(int row, int column) override;
    // Leaves the panel as it is.
    void refreshUi() override;

    const Ui_DeviceInfoConfigUI& form() const { return m_ui; }

public slots:
    void onButtonGrpToggled(int id, bool check);
    // The value goes into the remembered grid cell; for a value column it is also stored for
    // its field so that it survives the next rebuild of the table.
    void onUnitCellEditFinished(const QString& qstr);
    void onAlignmentChanged(int iAlignment);
    void onRelatedPicChanged(int iIndex);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, const QVariant& var);

protected:
    int editedCellType() const override;

private:
    DeviceInfoItem* deviceTable() const;
    void initFromCell();
    void initConnections();

    Ui_DeviceInfoConfigUI m_ui;
};

struct Ui_BiologyInfoConfigUI
{
    QGridLayout* gridLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    RelatedPicSelectWidget* pRelatedPicSelectWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    TextEditWidget* pTextEditWidget = nullptr;
};

class BiologyInfoConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit BiologyInfoConfigUI(BiologyInfoItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // Only the text editor is shown, with the cell's text.
    void onTableCellSelected(int row, int column) override;
    // Back to the table's rows (size, picture, alignment).
    void refreshUi() override;

    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    const Ui_BiologyInfoConfigUI& form() const { return m_ui; }

public slots:
    void onAlignmentChanged(int iAlignment);
    void onCellContentEditFinished(const QString& strText);
    void onRelatePicSelected(int index);

protected:
    int editedCellType() const override;

private:
    void initFromCell();
    void initConnections();

    Ui_BiologyInfoConfigUI m_ui;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
};

struct Ui_SummaryItemConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* alignSettingWgt = nullptr;
    UnitCellWidget* unitCellWgt = nullptr;
};

class SummaryItemConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit SummaryItemConfigUI(SummaryItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // The header hides the value editor; another cell shows its column's header and its text.
    void onTableCellSelected(int row, int column) override;
    void refreshUi() override;

    const Ui_SummaryItemConfigUI& form() const { return m_ui; }

public slots:
    // Emits the page's signalUpdateSummaryItem when the page is a summary page.
    void onRefresh();
    void onUnitCellEditFinished(const QString& t_str);
    void onAlignmentChanged(int t_align);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, const QVariant& var);

protected:
    int editedCellType() const override;

private:
    SummaryItem* summaryTable() const;
    void initFromCell();
    void initConnections();

    Ui_SummaryItemConfigUI m_ui;
};

} // namespace Tarvik
