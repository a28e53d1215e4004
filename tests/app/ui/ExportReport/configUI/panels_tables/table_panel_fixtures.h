// Table cells that log the calls their panels make into them, and the panel of a cell shown
// in the harness's panel area.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "tests/support/report/panelharness.h"

#include <QList>
#include <QPair>

namespace TablePanelTest {

struct CallLog
{
    QList<QPair<int, bool>> fieldCalls;
    int rebuilds = 0;
};

// A table kind whose field switch and row rebuild are logged before they run.
template <class Base>
class Logged : public Base, public CallLog
{
public:
    using Base::Base;
    void setFieldVisible(int key, bool shown) override
    {
        fieldCalls.append({key, shown});
        Base::setFieldVisible(key, shown);
    }
    void rebuildRows() override
    {
        ++rebuilds;
        Base::rebuildRows();
    }
};

// Shows the cell's panel in the harness's area and gives it as its kind.
template <class Panel>
Panel* showPanelOf(PanelTest::PanelHarness& harness, Tarvik::ReportCellItem* cell)
{
    harness.area()->setConfigUI(cell->configUI());
    return dynamic_cast<Panel*>(cell->configUI());
}

} // namespace TablePanelTest
