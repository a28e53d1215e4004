// The panels of the measurement and information tables over the four kinds and two versioned
// cells: loading the field map without writing back, the checklist's switches reaching the
// cell, the related picture selector, and alignment and font written into the table.
#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fieldchecklists.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

#include <functional>

namespace {

using namespace Tarvik;
using TablePanelTest::CallLog;
using TablePanelTest::Logged;

// One object seen from two sides: the table the panel works on, and the log of the calls made into
// it. Both pointers end with the same object, so the log must not be read once the cell is
// deleted.
struct Made
{
    InfoTableItem* cell;
    CallLog* log;
};

// One table kind with what its panel is expected to show. Both tests below run once for each of
// these.
struct KindCase
{
    const char* name;
    // A function instead of a finished cell, because the cases outlive a single test and each test
    // needs a fresh cell to place in its own harness.
    std::function<Made()> make;
    // Field ids run from 0 to fields - 1, so this is also the number of calls the "all" box has to
    // cause.
    int fields;
    bool allBox;
    const char* checklistName;
};

// Logged<Item> derives from the table kind and from CallLog, so the one pointer converts to both
// members of Made. The two results may hold different addresses.
template <class Item>
Made makeLogged()
{
    auto* cell = new Logged<Item>(32);
    return {cell, cell};
}

// Needs no state of its own; it carries the parameter. Two tests over six cases give twelve runs.
class FieldTablePanel : public ::testing::TestWithParam<KindCase>
{
};

// Filling the boxes from the cell must not be taken for clicks, since each box would then write
// its state back into the cell. After that, each real click has to arrive as setFieldVisible with
// the right id and state.
TEST_P(FieldTablePanel, LoadsTheFieldMapWithoutWritingBackAndForwardsEverySwitch)
{
    PanelTest::PanelHarness harness(1);
    const KindCase& kind = GetParam();
    Made made = kind.make();
    harness.place(made.cell, 1);
    made.cell->setFieldVisible(1, false);
    // Hiding field 1 went through the logging override and left {1, false} in the log. Without
    // clearing it, the check for an untouched cell would fail.
    made.log->fieldCalls.clear();

    auto* panel = TablePanelTest::showPanelOf<FieldTableConfigUI>(harness, made.cell);
    ASSERT_NE(panel, nullptr);
    FieldChecklist* list = panel->form().checklist;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), QString::fromLatin1(kind.checklistName));
    EXPECT_FALSE(list->fieldBox(1)->isChecked());
    EXPECT_TRUE(list->fieldBox(0)->isChecked());
    EXPECT_TRUE(made.log->fieldCalls.isEmpty());
    if (kind.allBox) {
        ASSERT_NE(list->showAllCheckBox(), nullptr);
        // Field 1 is off and the others are on, which gives the middle state.
        EXPECT_EQ(list->showAllCheckBox()->checkState(), Qt::PartiallyChecked);
        // "All" from partly checked: every field on; then off: every field off.
        list->showAllCheckBox()->click();
        // The box calls for fields that are already on as well: with three fields, 0 and 2 were
        // shown before, yet three calls are expected. The size is asserted first, so that at()
        // below stays in range.
        ASSERT_EQ(made.log->fieldCalls.size(), kind.fields);
        made.log->fieldCalls.clear();
        list->showAllCheckBox()->click();
        ASSERT_EQ(made.log->fieldCalls.size(), kind.fields);
        for (int id = 0; id < kind.fields; ++id)
            EXPECT_EQ(made.log->fieldCalls.at(id), qMakePair(id, false));
        for (int id = 0; id < kind.fields; ++id)
            EXPECT_FALSE(made.cell->visibleFields().at(id)) << id;
    } else {
        list->fieldBox(1)->click();
        // Field 1 started hidden, so a single click on its box shows it and causes exactly one
        // call.
        EXPECT_EQ(made.log->fieldCalls, (QList<QPair<int, bool>>{{1, true}}));
        EXPECT_TRUE(made.cell->visibleFields().at(1));
    }

    // The table's alignment and text size follow the rows.
    panel->form().alignSettingWgt->buttonGroup()->button(2)->click();
    // Button id 2 of the alignment group stands for right alignment.
    EXPECT_EQ(made.cell->hAlignment(), int(Qt::AlignRight));
    emit panel->form().pFontStyleWidget->signalFontChanged(FontChangeType::SizeChanged, 42);
    EXPECT_EQ(made.cell->tableTextSize(), 42);
    // Selecting the same cell again changes nothing.
    made.log->fieldCalls.clear();
    harness.area()->setConfigUI(made.cell->configUI());
    EXPECT_TRUE(made.log->fieldCalls.isEmpty());
    // The same checklist widget is still in place, so selecting the cell again did not build a
    // second one.
    EXPECT_EQ(panel->form().checklist, list);
}

// Choosing the picture that is already linked still counts as a choice: it rebuilds the rows and
// makes the picture the page's current one.
TEST_P(FieldTablePanel, ThePictureChosenAgainRebuildsTheRowsAndBecomesThePagesCurrentPicture)
{
    PanelTest::PanelHarness harness(2);
    QList<RadiometricCellItem*> pictures = harness.pictures();
    Made made = GetParam().make();
    harness.place(made.cell, 1);
    made.cell->setLinkedCell(pictures.at(1));
    // The page's picture differs from the linked one on purpose. Index 1 in the selector then
    // proves that it follows the table's link and not the page.
    harness.page()->setMainPictureCell(pictures.at(0));

    auto* panel = TablePanelTest::showPanelOf<FieldTableConfigUI>(harness, made.cell);
    ASSERT_NE(panel, nullptr);
    RelatedPicSelectWidget* selector = panel->form().relatedSelector;
    ASSERT_EQ(selector->comboBox()->count(), 2);
    EXPECT_EQ(selector->comboBox()->currentIndex(), 1);
    made.log->rebuilds = 0;
    emit selector->signalPicSelected(1);
    // Exactly one rebuild: 0 would mean that an unchanged choice is skipped, 2 that the rows are
    // built twice.
    EXPECT_EQ(made.log->rebuilds, 1);
    EXPECT_EQ(made.cell->linkedCell(), pictures.at(1));
    EXPECT_EQ(harness.page()->mainPictureCell(), pictures.at(1));
    emit selector->signalPicSelected(0);
    EXPECT_EQ(made.cell->linkedCell(), pictures.at(0));
}

// The versioned cells expect the same checklist as the kind they belong to. The names end up in
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldTablePanel,
    ::testing::Values(KindCase{"Expert", makeLogged<ExpertMeasureItem>, 3, true, "expertMeasureWgt"},
                      KindCase{"Global", makeLogged<GlobalMeasureItem>, 5, true, "globalMeasureWgt"},
                      KindCase{"GlobalV2", makeLogged<GlobalMeasureItemV2>, 5, true, "globalMeasureWgt"},
                      KindCase{"Instrument", makeLogged<InstrumentInfoItem>, 3, false, "instrumentInfoWgt"},
                      KindCase{"InstrumentV3", makeLogged<InstrumentInfoItemV3>, 3, false, "instrumentInfoWgt"},
                      KindCase{"Picture", makeLogged<PictureInfoItem>, 4, false, "pictureInfoWgt"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

} // namespace
