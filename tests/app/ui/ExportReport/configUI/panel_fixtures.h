// Test panels of the panel area: a table panel over a table cell that builds the shared rows
// (with a nested layout and a spacer, as generated forms have) and counts its calls, and a
// plain panel over a test cell kind.
#pragma once

#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/app/ui/ExportReport/tablecells_fixture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace PanelTest {

// The panel outlives its forms: setupUi() builds a new set of rows each time the panel is shown
// afresh, while refreshUi() only refills the existing ones. The two counters let a test tell these
// cases apart.
class TestTablePanel : public Tarvik::ConfigUIForTable
{
public:
    explicit TestTablePanel(Tarvik::ReportCellItem* cell) : Tarvik::ConfigUIForTable(cell) {}

    void setupUi(QWidget* container) override
    {
        ++setups;
        // Constructing the layout with the container installs it there. Qt refuses a second layout
        // on a widget, so the previous form's layout must be gone before this runs again.
        auto* layout = new QVBoxLayout(container);
        alignRow = new Tarvik::AlignSettingWidget(container);
        alignRow->setObjectName(QStringLiteral("pAlignSettingWidget"));
        fontRow = new Tarvik::FontStyleWidget(container);
        fontRow->setObjectName(QStringLiteral("pFontStyleWidget"));
        sizeRow = new Tarvik::WidthAndHeightSettingWidget(container);
        sizeRow->setObjectName(QStringLiteral("pWidthAndHeightSettingWidget"));
        titleRow = new Tarvik::TitleEditWidget(container);
        titleRow->setObjectName(QStringLiteral("pTitleEditWidget"));
        relatedRow = new Tarvik::RelatedPicSelectWidget(container);
        relatedRow->setObjectName(QStringLiteral("pRelatedPicSelectWidget"));
        layout->addWidget(alignRow);
        layout->addWidget(fontRow);
        // The inner layout has no parent until addLayout() takes it over. The title row remains a
        // child of the container, so a teardown has to reach both the nested layout and the
        // widget.
        auto* inner = new QHBoxLayout;
        inner->addWidget(titleRow);
        inner->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding));
        layout->addLayout(inner);
        layout->addWidget(sizeRow);
        layout->addWidget(relatedRow);
        layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        // The rows are filled before the signals are connected, so that loading the cell's values
        // is not taken for an edit and written back.
        initFromCell();
        // These connections end with the rows that send the signals. Building the form again
        // therefore does not leave an edit connected twice.
        connect(alignRow, &Tarvik::AlignSettingWidget::signalAlignmentChanged, this,
                &TestTablePanel::onAlignmentChanged);
        connect(fontRow, &Tarvik::FontStyleWidget::signalFontChanged, this, &TestTablePanel::onFontChanged);
        connect(relatedRow, &Tarvik::RelatedPicSelectWidget::signalPicSelected, this,
                &TestTablePanel::onRelatedPictureSelected);
        connect(titleRow, &Tarvik::TitleEditWidget::signalEditingFinished, this, [this](const QString& text) {
            if (Tarvik::TableUnitItem* table = editedTable())
                table->setTitleText(text);
        });
    }

    void refreshUi() override
    {
        ++refreshes;
        initFromCell();
    }

    void onTableCellSelected(int row, int column) override
    {
        // The column is stored as x and the row as y: a press on row 0, column 1 is recorded as
        // QPoint(1, 0).
        pressed.append(QPoint(column, row));
    }

    void initFromCell()
    {
        // Reads everything from the cell, so an edit made in an earlier form shows up in the next
        // one. The rows must exist by now, as titleRow is used without a check.
        fillAlignment(alignRow);
        fillFont(fontRow);
        fillSize(sizeRow);
        fillRelatedPicture(relatedRow);
        if (Tarvik::TableUnitItem* table = editedTable())
            titleRow->setText(table->titleText());
    }

    int setups = 0;
    int refreshes = 0;
    QList<QPoint> pressed;
    // QPointers turn null when the form's widgets are deleted, which is how the tests see that a
    // form is gone.
    QPointer<Tarvik::AlignSettingWidget> alignRow;
    QPointer<Tarvik::FontStyleWidget> fontRow;
    QPointer<Tarvik::WidthAndHeightSettingWidget> sizeRow;
    QPointer<Tarvik::TitleEditWidget> titleRow;
    QPointer<Tarvik::RelatedPicSelectWidget> relatedRow;

    using Tarvik::ConfigUIForTable::onRelatedPictureSelected;
};

// A table of 30 units, 2 rows and 2 columns with the test table panel.
inline Tarvik::TableUnitItem* newTestTable()
{
    auto* table = new TableCellsTest::TestTable(30, 2, 2, 1);
    table->setTitleText(QStringLiteral("Readings"));
    // The panel goes with its cell: deleting the table also ends the panel, so tests delete only
    // the table.
    table->setConfigUI(new TestTablePanel(table));
    return table;
}

inline TestTablePanel* tablePanelOf(Tarvik::ReportCellItem* cell)
{
    // Gives null when the cell has no panel or one of another type. The cell itself must not be
    // null.
    return dynamic_cast<TestTablePanel*>(cell->configUI());
}

// Has no refreshUi() of its own, so setups alone shows whether showing it again rebuilt the form.
class TestPlainPanel : public Tarvik::ConfigUI
{
public:
    explicit TestPlainPanel(Tarvik::ReportCellItem* cell) : Tarvik::ConfigUI(cell) {}

    void setupUi(QWidget* container) override
    {
        ++setups;
        auto* layout = new QVBoxLayout(container);
        layout->addWidget(new QLabel(QStringLiteral("plain"), container));
    }

    int setups = 0;
};

inline ReportCellTest::TestCell* newPlainCell()
{
    auto* cell = new ReportCellTest::TestCell(70, 12, 6, "plainCell");
    cell->setConfigUI(new TestPlainPanel(cell));
    return cell;
}

} // namespace PanelTest
