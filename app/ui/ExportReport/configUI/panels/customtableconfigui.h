// The panels of the custom table and of the cover page's table. In table mode they edit the
// whole table (size, font, alignment; the custom table also its row and column counts and its
// title row); once the table reports a pressed ordinary cell they also bind that cell to
// nothing, to a document property of the report or (custom table only) to a property of a
// related radiometric picture, and a bound cell shows the chosen property's text. Cell writes
// are made only while the remembered cell lies inside the table. GUI thread only.
#pragma once

#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"

#include <QModelIndex>

class QFrame;
class QIntValidator;
class QVBoxLayout;

namespace BrixControl {
class CCheckBox;
class CFixedContentLineEdit;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class CascadeComboBox;
class CoverPageTableItem;
class CustomTableItem;
class RelevancyPropertyTypeSelector;

// What the custom and cover table panels share: the cell last pressed in the table, the
// writes into it made only while it lies inside the table, and alignment, font and a chosen
// property applied to the table.
class CustomTablePanelBase : public ConfigUIForTable
{
    Q_OBJECT
public:
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }

protected:
    using ConfigUIForTable::ConfigUIForTable;
    // The edited table when it is of the panel's kind, else null.
    CustomTableItem* editedCustomTable() const;
    // Remembers an ordinary cell; false for the title cell (-1, -1), which is not remembered.
    bool rememberPressedCell(int row, int column);
    bool selectionInside() const;
    // One role of the remembered cell, written only while it lies inside the table.
    void writeSelectedCell(const QVariant& value, int role);
    // The whole table's alignment, also while one cell is selected.
    void applyTableAlignment(int alignment);
    // Bold, size or colour for the table's selected cell, or for every cell.
    void applyTableFont(FontChangeType type, const QVariant& value);
    // The property chosen in a cascade: its identifier under the role and its text.
    void writeChosenProperty(const QModelIndex& index, const QVariant& id, int idRole);

    int m_selectedRow = -1;
    int m_selectedColumn = -1;
};

struct Ui_CustomTableConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* alignSettingWgt = nullptr;
    QFrame* line = nullptr;
    QWidget* widget = nullptr;
    BrixControl::CFixedContentLineEdit* lineEdit_row = nullptr;
    BrixControl::CFixedContentLineEdit* lineEdit_col = nullptr;
    RelevancyPropertyTypeSelector* relevancyPropertyWidget = nullptr;
    RelatedPicSelectWidget* relatedSelector = nullptr;
    QWidget* propertyWidget = nullptr;
    CascadeComboBox* docPropertywidget = nullptr;
    CascadeComboBox* radioPropertywidget = nullptr;
    QWidget* widget_2 = nullptr;
    BrixControl::CCheckBox* checkBox_title = nullptr;
};

class CustomTableConfigUI : public CustomTablePanelBase
{
    Q_OBJECT
public:
    // The counts a table can be given through the panel.
    static constexpr int kMaxRows = 20;
    static constexpr int kMaxColumns = 10;

    explicit CustomTableConfigUI(CustomTableItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // (-1, -1) is the title cell: it hides the binding rows. An ordinary cell is remembered and
    // its binding shown.
    void onTableCellSelected(int row, int column) override;
    // Shows the table's current counts again; the mode (table or cell) stays.
    void refreshUi() override;

    // The editor tells the panel the table's new counts after its row and column commands;
    // 0 shows "0" in both fields (an empty table).
    void showRowCount(int count);
    void showColumnCount(int count);

    QIntValidator* rowColumnValidator() const { return m_rowColumnValidator; }
    const Ui_CustomTableConfigUI& form() const { return m_ui; }

public slots:
    void onTitleVisStateChanged(int nState);
    // One of the count fields was finished (the sender decides which).
    void onRowColChanged();
    void onAlignmentChanged(int iAlignment);
    void onRelevancyPropertySelected(int index);
    void onRelatedPicChanged(int iIndex);
    void onPropertySelectFinshed(const QModelIndex& index, const QString& qstrText);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, const QVariant& var);

protected:
    int editedCellType() const override;

private:
    void initFromCell();
    void initConnections();
    void updateFontStyleWidget();
    void showPropertyWidgets(int type);
    void selectDocPropertyOfCell();
    void selectPicPropertyOfCell();
    void syncRelatedPicture();
    void rowColChanged(QObject* from);

    Ui_CustomTableConfigUI m_ui;
    QIntValidator* m_rowColumnValidator = nullptr;
};

struct Ui_CoverPageTableConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* pAlignSettingWidget = nullptr;
    QFrame* line = nullptr;
    RelevancyPropertyTypeSelector* relevancyPropertyWidget = nullptr;
    QWidget* propertyWidget = nullptr;
    CascadeComboBox* docPropertywidget = nullptr;
};

class CoverPageTableConfigUI : public CustomTablePanelBase
{
    Q_OBJECT
public:
    explicit CoverPageTableConfigUI(CoverPageTableItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    void onTableCellSelected(int row, int column) override;
    // Reads the table again: back to table mode; the remembered cell stays.
    void refreshUi() override;

    const Ui_CoverPageTableConfigUI& form() const { return m_ui; }

public slots:
    void onAlignmentChanged(int iAlignment);
    void onRelevancyPropertySelected(int index);
    void onPropertySelectFinshed(const QModelIndex& index, const QString& qstrText);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, const QVariant& var);

protected:
    int editedCellType() const override;

private:
    void initFromCell();
    void initConnections();

    Ui_CoverPageTableConfigUI m_ui;
};

} // namespace Tarvik
