// The summary table with the application object: its fills handed to the idle-time queue run
// after the call, from copies of their entries, and not at all once the table is gone; its
// rows made from radiometric picture cells take the file name and shoot time of each cell's
// material on its content page.
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "tests/app/ui/ExportReport/summary_fixtures.h"
#include "tests/fixtures/time_zone_scope.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using namespace Tarvik;

using SummaryFixtures::Entries;
using SummaryFixtures::text;

TEST(SummaryCell, QueuedFillsRunInIdleTimeAndOutliveTheirEntriesButNotTheCell)
{
    TimeZoneScope berlin("Europe/Berlin");
    auto summary = std::make_unique<SummaryItem>();
    {
        Entries entries({{QStringLiteral("a.jpg"), 1609459200}, {QStringLiteral("b.jpg"), 0}});
        summary->fitRowCount(entries.pointers);
        summary->setSummaryRows(entries.pointers, true);
        // Until the idle-time queue runs, the rows keep their texts; the remarks are selectable at once.
        EXPECT_TRUE(text(*summary, 1, 0).isEmpty());
        EXPECT_TRUE(summary->grid()->cellAt(2, 3)->isSelectable());
    }   // the entries are gone before the fills run
    ASSERT_TRUE(PostedWaits::waitFor([&] { return text(*summary, 2, 0) == QStringLiteral("b.jpg"); }));
    EXPECT_EQ(text(*summary, 1, 0), QStringLiteral("a.jpg"));
    EXPECT_EQ(text(*summary, 1, 2), QStringLiteral("01:00:00"));
    EXPECT_EQ(text(*summary, 2, 1), QObject::tr("Unknown"));

    // A cell deleted before its fills run is not touched (the address sanitizer watches).
    Entries more({{QStringLiteral("c.jpg"), 1609459200}});
    summary->setSummaryRows(more.pointers, true);
    summary.reset();
    EXPECT_TRUE(PostedWaits::drainPosts());
}

TEST(SummaryCell, RowsFromPictureCellsTakeTheirMaterialsNameAndShootTime)
{
    TimeZoneScope berlin("Europe/Berlin");
    PictureCellTest::PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/IR_0007.jpg", false);
    DeviceParams params = material->getDeviceParams();
    params.llShootTime = 1625097599;
    material->setDeviceParams(params);
    fixture.cell->setTakedMaterial(material);
    // A second cell of the page without material, and one on no page at all.
    auto* empty = new RadiometricCellItem(20, 20);
    fixture.page->lineAt(1)->insertCell(empty);
    RadiometricCellItem loose(20, 20);

    SummaryPageItemObj page;
    page.setRowsFromPictureCells({fixture.cell, empty, &loose});
    SummaryItem* summary = page.summaryItem;
    ASSERT_EQ(summary->rowCount(), 4);
    EXPECT_EQ(text(*summary, 1, 0), QStringLiteral("IR_0007.jpg"));
    EXPECT_EQ(text(*summary, 1, 1), QStringLiteral("2021-07-01"));
    EXPECT_EQ(text(*summary, 1, 2), QStringLiteral("01:59:59"));
    for (int row = 2; row <= 3; ++row) {
        EXPECT_EQ(text(*summary, row, 0), empty->materialFileName()) << row;
        EXPECT_EQ(text(*summary, row, 1), QObject::tr("Unknown")) << row;
        EXPECT_EQ(text(*summary, row, 2), QObject::tr("Unknown")) << row;
    }
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(summary->grid()->cellAt(row, 3)->isSelectable()) << row;
    // Fewer cells drop rows.
    page.setRowsFromPictureCells({fixture.cell});
    EXPECT_EQ(summary->rowCount(), 2);
}
