// The field checklists (their texts are the program's English ones): the "All" box of the measurement checklists in its three states and
// its switch over every field, the reports of each toggle, and the loading of a field map.
#include "app/ui/ExportReport/configUI/rows/fieldchecklists.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QList>
#include <QPair>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

using namespace Tarvik;
using Emission = QPair<int, bool>;

QList<Emission> emissionsOf(const QSignalSpy& spy)
{
    QList<Emission> emissions;
    for (const QList<QVariant>& arguments : spy)
        emissions.append({arguments.at(0).toInt(), arguments.at(1).toBool()});
    return emissions;
}

struct AllBoxCase
{
    const char* name;
    std::function<FieldChecklist*()> make;
    int fields;
};

class ChecklistWithAllBox : public ::testing::TestWithParam<AllBoxCase>
{
};

TEST_P(ChecklistWithAllBox, FollowsItsFieldsAndSwitchesThemAll)
{
    std::unique_ptr<FieldChecklist> list(GetParam().make());
    const int fields = GetParam().fields;
    QCheckBox* all = list->showAllCheckBox();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->objectName(), QStringLiteral("m_pShowAllChk"));
    ASSERT_EQ(list->buttonGroup()->buttons().size(), fields);
    EXPECT_FALSE(list->buttonGroup()->exclusive());
    EXPECT_EQ(all->checkState(), Qt::Checked);
    QSignalSpy spy(list.get(), &FieldChecklist::signalItemStateChanged);

    // One field off: the box turns partly checked and the field is reported once.
    list->fieldBox(1)->click();
    EXPECT_EQ(all->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(emissionsOf(spy), QList<Emission>({{1, false}}));

    // A click on the partly checked box checks every field, each reported in ascending id,
    // those already checked too.
    spy.clear();
    all->click();
    QList<Emission> allOn;
    for (int id = 0; id < fields; ++id)
        allOn.append({id, true});
    EXPECT_EQ(emissionsOf(spy), allOn);
    EXPECT_EQ(all->checkState(), Qt::Checked);
    for (int id = 0; id < fields; ++id)
        EXPECT_TRUE(list->fieldBox(id)->isChecked()) << id;

    // A click on the checked box unchecks every field.
    spy.clear();
    all->click();
    QList<Emission> allOff;
    for (int id = 0; id < fields; ++id)
        allOff.append({id, false});
    EXPECT_EQ(emissionsOf(spy), allOff);
    EXPECT_EQ(all->checkState(), Qt::Unchecked);

    // A click on the unchecked (now three-state) box means all again.
    spy.clear();
    all->click();
    EXPECT_EQ(emissionsOf(spy), allOn);
    EXPECT_EQ(all->checkState(), Qt::Checked);

    // Fields off one by one: the last one leaves the box unchecked.
    for (int id = 0; id < fields; ++id) {
        list->fieldBox(id)->click();
        EXPECT_EQ(all->checkState(), id + 1 == fields ? Qt::Unchecked : Qt::PartiallyChecked) << id;
    }
    // Checking them again ends checked.
    for (int id = 0; id < fields; ++id)
        list->fieldBox(id)->click();
    EXPECT_EQ(all->checkState(), Qt::Checked);
}

TEST_P(ChecklistWithAllBox, LoadsAMapReportingOnlyTheBoxesThatChange)
{
    std::unique_ptr<FieldChecklist> list(GetParam().make());
    const int fields = GetParam().fields;
    QSignalSpy spy(list.get(), &FieldChecklist::signalItemStateChanged);
    std::map<int, bool> same;
    for (int id = 0; id < fields; ++id)
        same[id] = true;
    same[fields + 3] = false; // no box: skipped
    list->setItemStates(same);
    EXPECT_EQ(spy.count(), 0);

    std::map<int, bool> none;
    for (int id = 0; id < fields; ++id)
        none[id] = false;
    list->setItemStates(none);
    EXPECT_EQ(spy.count(), fields);
    EXPECT_EQ(list->showAllCheckBox()->checkState(), Qt::Unchecked);
}

INSTANTIATE_TEST_SUITE_P(MeasureChecklists, ChecklistWithAllBox,
                         ::testing::Values(AllBoxCase{"Expert", [] { return new ExpertMeasureWgt; }, 3},
                                           AllBoxCase{"Global", [] { return new GlobalMeasureWgt; }, 5}),
                         [](const ::testing::TestParamInfo<AllBoxCase>& info) { return std::string(info.param.name); });

struct PlainCase
{
    const char* name;
    std::function<FieldChecklist*()> make;
    QStringList texts;
};

class ChecklistWithoutAllBox : public ::testing::TestWithParam<PlainCase>
{
};

TEST_P(ChecklistWithoutAllBox, ReportsEachToggleOnceUnderItsFieldId)
{
    std::unique_ptr<FieldChecklist> list(GetParam().make());
    const QStringList& texts = GetParam().texts;
    EXPECT_EQ(list->showAllCheckBox(), nullptr);
    ASSERT_EQ(list->buttonGroup()->buttons().size(), texts.size());
    for (int id = 0; id < texts.size(); ++id) {
        ASSERT_NE(list->fieldBox(id), nullptr);
        EXPECT_TRUE(list->fieldBox(id)->isChecked());
        EXPECT_EQ(list->fieldBox(id)->text(), texts.at(id)) << id;
    }
    QSignalSpy spy(list.get(), &FieldChecklist::signalItemStateChanged);
    const int last = texts.size() - 1;
    list->fieldBox(last)->click();
    list->fieldBox(0)->click();
    list->fieldBox(last)->click();
    EXPECT_EQ(emissionsOf(spy), QList<Emission>({{last, false}, {0, false}, {last, true}}));
    spy.clear();
    list->setItemStates({{0, false}, {1, false}});
    EXPECT_EQ(emissionsOf(spy), QList<Emission>({{1, false}}));
}

INSTANTIATE_TEST_SUITE_P(
    InformationChecklists, ChecklistWithoutAllBox,
    ::testing::Values(PlainCase{"Instrument",
                                [] { return new InstrumentInfoWgt; },
                                {"Instrument model", "Serial number", "Shooting time"}},
                      PlainCase{"Picture",
                                [] { return new PictureInfoWgt; },
                                {"Picture name", "Resolution", "File size", "Shooting time"}},
                      PlainCase{"Device",
                                [] { return new DeviceInfoWgt; },
                                {"Location", "Time", "Device name", "Picture number", "Rated current",
                                 "Load current", "Instrument serial number", "Test equipment",
                                 "Emissivity", "Test distance", "Humidity",
                                 "Ambient temperature", "Weather", "Wind speed"}}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

} // namespace
