// The size row over the report line: a wider cell carries the cells that no longer fit into
// the following lines.
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using namespace Tarvik;
using ReportCellTest::TestCell;

void typeWidth(WidthAndHeightSettingWidget& row, const QString& text)
{
    row.widthEdit()->setText(text);
    emit row.widthEdit()->editingFinished();
}

} // namespace

namespace {

TEST(WidthAndHeightSettingWidget, AWiderCellCarriesTheCellsThatNoLongerFitIntoTheNextLine)
{
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    PanelTest::PanelHarness harness(0);
    auto* widened = new TestCell(70, 20, 10, "widened");
    auto* beside = new TestCell(71, 30, 10, "beside");
    auto* last = new TestCell(72, 10, 10, "last");
    harness.place(widened, 1);
    harness.place(beside, 1);
    harness.place(last, 1);
    ASSERT_EQ(harness.page()->lineAt(1)->indexOfCell(last), 2);
    WidthAndHeightSettingWidget row;
    row.setReportCell(widened);

    // 40 + 30 units pass the 64 of a line: the cells after the widened one move on.
    typeWidth(row, QStringLiteral("10.40"));
    EXPECT_EQ(widened->rectInParent().width(), 1040);
    EXPECT_EQ(harness.page()->lineAt(1)->indexOfCell(widened), 0);
    EXPECT_EQ(widened->lineItem(), harness.page()->lineAt(1));
    EXPECT_EQ(beside->lineItem(), harness.page()->lineAt(2));
    EXPECT_EQ(last->lineItem(), harness.page()->lineAt(2));
    EXPECT_EQ(harness.page()->lineAt(2)->indexOfCell(beside), 0);
    QLocale::setDefault(previous);
}

} // namespace
