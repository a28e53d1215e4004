// The compare dialog over groups of generated offline pictures in the registry: phase counts
// and the initial choice of pictures, the phase tables, the drawing of a phase's rules, the
// result table, the thermal/visible switch, and the work widget opening it.
#include "app/ui/MaterialTakedAnalyze/dialogs/qcomparedialog.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/groupmodels.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/MaterialTakedAnalyze/dialogs/picture_dialog_materials.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <set>
#include <vector>

using namespace Tarvik;
using PictureDialogFixture::OfflineMaterial;
using PictureDialogFixture::addPhaseRect;
using PictureDialogFixture::addPhaseRule;
using PictureDialogFixture::offlinePicture;

namespace {

// A 4 : 3 display. offlinePicture makes the raw frame a quarter of each side, here 40 x 30, so
// code that replaces the raw frame has to render it at kW / 4 x kH / 4.
constexpr int kW = 160, kH = 120;

// The registry's materials of one test and the group over them.
class CompareDialogTest : public ::testing::Test
{
protected:
    // The units are set through a local InternationalSetting, and the dialogs see them without
    // being handed that object: the setting lies outside the instance. Starting from Celsius and
    // metres keeps the expected texts independent of which test ran before.
    void SetUp() override
    {
        m_registry = ::findTakedManager();
        ASSERT_NE(m_registry, nullptr);
        InternationalSetting units;
        units.setTempUnit(InternationalSetting::Celsius);
        units.setLengthUnit(InternationalSetting::Metre);
    }
    // Undoes what a test leaves in shared state: its pictures in the registry and the units that
    // the Fahrenheit and feet cases change. Googletest runs this after a failed ASSERT in the test
    // body too, so later tests start from the same state.
    void TearDown() override
    {
        m_registry->removeAllTakedMaterials();
        InternationalSetting units;
        units.setTempUnit(InternationalSetting::Celsius);
        units.setLengthUnit(InternationalSetting::Metre);
    }

    // A picture with a rectangle of every phase given.
    static std::unique_ptr<OfflineMaterial> picture(const std::set<int>& phases, const std::string& name)
    {
        auto material = offlinePicture(kW, kH);
        material->setFileName(name);
        // Ids start at 1 because rule 0 is the picture's global rule. They follow the set's
        // ascending order, so {1, 3} gives rule 1 phase 1 and rule 2 phase 3. A phase of 0 adds a
        // rectangle without a tag, and an empty set adds no rule.
        int id = 1;
        for (int phase : phases)
            addPhaseRect(*material, id++, phase);
        return material;
    }

    // Registers the pictures (a null entry stands for an id the registry does not know) and
    // makes them the current group.
    void useGroup(std::vector<std::unique_ptr<OfflineMaterial>> materials)
    {
        std::vector<unsigned> ids;
        std::vector<std::string> paths;
        for (auto& material : materials) {
            takeid id = 0;
            if (material) {
                // The id is filled in by the registry and collected for the group below. The
                // pointer is released only after the insertion succeeded; if the ASSERT returns
                // early, the unique_ptr still owns the picture.
                ASSERT_TRUE(m_registry->insertTakedMaterial(id, material.get()));
                material.release();
            } else {
                // The unknown id still takes a place in the group, so the pictures after it keep
                // their positions.
                id = 99999;
            }
            ids.push_back(id);
            // The path is made from the position (p1.jpg, p2.jpg) and differs on purpose from the
            // name given to setFileName, so a test can tell which of the two the dialog shows.
            paths.push_back("p" + std::to_string(ids.size()) + ".jpg");
        }
        m_group = MaterialGroup(ids, paths, 1, QStringLiteral("Transformer 7"));
        // The model gets the address of a fixture member, not of a local, so the group outlives
        // this call and the dialogs created in the test bodies.
        m_groups.setCurrentGroup(&m_group);
    }

    // The 1-based picture each panel shows (0 for a hidden panel).
    static std::vector<int> shownPictures(const QCompareDialog& dialog)
    {
        std::vector<int> shown;
        for (const char* name : {"comboBox_A", "comboBox_B", "comboBox_C"}) {
            auto* combo = dialog.findChild<QComboBox*>(QLatin1String(name));
            // isHidden() reports a panel that was hidden explicitly, so it works on a dialog that
            // was not shown. isVisible() would be false for all panels there.
            if (!combo || combo->parentWidget()->isHidden() || combo->currentIndex() < 0) {
                shown.push_back(0);
                continue;
            }
            // PhaseInfo::index is the picture's 0-based position in the group, not the entry's
            // position in the combo box. The two differ as soon as an earlier picture lacks the
            // phase.
            shown.push_back(combo->currentData(Qt::UserRole).value<PhaseInfo>().index + 1);
        }
        return shown;
    }

    // Reads the cells from the model, so the texts can be compared without showing or laying out
    // the table.
    static QStringList tableRow(const QTableView* table, int row)
    {
        QStringList cells;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            cells << table->model()->index(row, column).data().toString();
        return cells;
    }

    MaterialTakedManager* m_registry = nullptr;
    MaterialGroup m_group;
    // Declared after m_group and so destroyed before it: the model goes first, then the group it
    // was pointed at.
    PictureGroupModel m_groups;
};

} // namespace

// Checks how many phases the dialog finds and which picture each panel starts with. The dialog
// spreads the panels over different pictures where the phases allow it, and the phase with the
// fewest pictures limits the choice.
TEST_F(CompareDialogTest, PhaseCountAndInitialChoice)
{
    struct Case
    {
        const char* what;
        std::vector<std::set<int>> phasesOfPictures;
        int phaseCount;
        std::vector<int> shown; // pictures in panels A, B, C
    };
    // In "C only on picture 1", phase C can show only picture 1, so A and B, which have three
    // pictures each, start on 2 and 3. In "same single picture" both phases exist on picture 1
    // alone, so both panels show it and the third is hidden, giving 0.
    const Case cases[] = {
        {"untagged pictures", {{0}, {0}, {0}}, 0, {0, 0, 0}},
        {"all phases everywhere", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 3, {1, 2, 3}},
        {"C only on picture 1", {{1, 2, 3}, {1, 2}, {1, 2}}, 3, {2, 3, 1}},
        // Counts 3, 1, 2: the third list is served first, then B (entry 0 again), then A.
        {"A 123, B 1, C 12", {{1, 2, 3}, {1, 3}, {1}}, 3, {2, 1, 1}},
        {"same single picture", {{1, 2}, {0}}, 2, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<OfflineMaterial>> materials;
        int n = 0;
        for (const std::set<int>& phases : c.phasesOfPictures)
            materials.push_back(picture(phases, "pic" + std::to_string(++n) + ".jpg"));
        useGroup(std::move(materials));
        QCompareDialog dialog(1, &m_groups);
        EXPECT_EQ(dialog.phaseCount(), c.phaseCount) << c.what;
        // Without phases only the count is compared; the panels are not looked at.
        if (c.phaseCount != 0)
            EXPECT_EQ(shownPictures(dialog), c.shown) << c.what;
        // Empties the registry for the next case. The dialog is still alive here, so its
        // destructor runs with the pictures already out of the registry.
        m_registry->removeAllTakedMaterials();
    }
    // No group model, or no current group: nothing to compare.
    QCompareDialog withoutModel(1, nullptr);
    EXPECT_EQ(withoutModel.phaseCount(), 0);
    PictureGroupModel empty;
    QCompareDialog withoutGroup(1, &empty);
    EXPECT_EQ(withoutGroup.phaseCount(), 0);
    // QMetaType::type returns 0 for a name that is not registered. It is asked after dialogs have
    // been built.
    EXPECT_NE(QMetaType::type("PhaseInfo"), 0);
}

TEST_F(CompareDialogTest, CombosListThePhasePicturesWithTheirNames)
{
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    materials.push_back(picture({1, 2}, "north.jpg"));
    materials.push_back(picture({1}, "south.jpg"));
    useGroup(std::move(materials));
    QCompareDialog dialog(2, &m_groups);
    auto* comboA = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_A"));
    auto* comboB = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_B"));
    ASSERT_EQ(comboA->count(), 2);
    // The entry is made of the phase letter and the picture's file name, not the group's path,
    // which would be p1.jpg.
    EXPECT_EQ(comboA->itemText(0), QStringLiteral("Phase A-north.jpg"));
    EXPECT_EQ(comboA->itemText(1), QStringLiteral("Phase A-south.jpg"));
    ASSERT_EQ(comboB->count(), 1);
    EXPECT_EQ(comboB->itemText(0), QStringLiteral("Phase B-north.jpg"));
    EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("widgetC"))->isHidden());
    // The second entry of phase A is south.jpg: phase 1, position 1 in the group.
    const PhaseInfo info = comboA->itemData(1, Qt::UserRole).value<PhaseInfo>();
    EXPECT_EQ(info.phase, 1);
    EXPECT_EQ(info.index, 1);
    // Filling the height would take 200 * 160 / 120 = 266 pixels of width, more than 265, so the
    // width decides: 265 * 120 / 160 = 198.75, cut to 198.
    EXPECT_EQ(info.thermalPixmap.size(), QSize(265, 198)); // 4 : 3 kept in 265 x 200
    EXPECT_EQ(info.visiblePixmap.size(), info.thermalPixmap.size());
    EXPECT_EQ(dialog.size(), QSize(870, 640));
    EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(dialog.GetCancelBtn()->isHidden());
}

TEST_F(CompareDialogTest, PanelsAndTableRowsLieWholeInTheDialog)
{
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    // Each picture carries all three phases, so the three panels are shown and each phase table
    // has a rule to list.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        materials.push_back(picture({1, 2, 3}, name));
    useGroup(std::move(materials));
    QCompareDialog dialog(1, &m_groups);
    dialog.show();
    // Layout, viewport sizes and scroll bar visibility are settled only once the window is shown.
    // On a hidden dialog isVisible() is false for each scroll bar, and the checks at the end would
    // pass without proving anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* scroll = dialog.findChild<QAbstractScrollArea*>(QStringLiteral("scrollArea"));
    ASSERT_NE(scroll, nullptr);
    const QRect visible = scroll->viewport()->rect();
    for (const char* name : {"widgetA", "widgetB", "widgetC", "tableView"}) {
        auto* widget = dialog.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(widget, nullptr) << name;
        // The widget's rectangle is moved into the viewport's coordinates, because the panels are
        // nested inside the scrolled contents and their own geometry is relative to their parents.
        const QRect area(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(visible.contains(area)) << name;
    }
    // Every row and column of the tables shows whole: no scroll bar takes room from them.
    for (const char* name : {"tableView", "tableView_A", "tableView_B", "tableView_C"}) {
        auto* table = dialog.findChild<QTableView*>(QLatin1String(name));
        const QRect inside = table->viewport()->rect();
        const QAbstractItemModel* model = table->model();
        // An empty table would skip the loops below and pass unchecked.
        ASSERT_GT(model->rowCount(), 0) << name;
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                // visualRect is in the coordinates of the table's viewport, so it can be compared
                // with the viewport's rectangle directly.
                const QRect cell = table->visualRect(model->index(row, column));
                EXPECT_LE(cell.bottom(), inside.bottom()) << name << " row " << row;
                EXPECT_LE(cell.left(), inside.right()) << name << " column " << column;
            }
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << name;
        EXPECT_FALSE(table->verticalScrollBar()->isVisible()) << name;
    }
}

TEST_F(CompareDialogTest, PhaseTablesListRulesAndSizeTheScrollContents)
{
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    auto first = picture({}, "a.jpg");
    // The names run against the ids: rule 1 is "Bushing 4", rule 4 is "Bushing 1", and rule 5
    // below is "Bushing 0". The rows come out as 0 to 4 only if the dialog sorts by name instead
    // of keeping the order of insertion.
    for (int id = 1; id <= 4; ++id)
        addPhaseRect(*first, id, 1, "Bushing " + std::to_string(5 - id));
    // A type-9 rule of the phase is listed, not drawn.
    addPhaseRule(*first, 5, 9, 1, {{100, 100}, {900, 900}}, "Bushing 0");
    addPhaseRect(*first, 6, 2, "Clamp");
    // A picture whose phase-3 rule cannot be drawn gives no phase-3 entry.
    auto second = picture({}, "b.jpg");
    // This is the only phase-3 rule in the group, so the phase count stays at 2 and panel C stays
    // hidden.
    addPhaseRule(*second, 1, 9, 3, {{100, 100}, {900, 900}});
    materials.push_back(std::move(first));
    materials.push_back(std::move(second));
    useGroup(std::move(materials));

    QCompareDialog dialog(1, &m_groups);
    EXPECT_EQ(dialog.phaseCount(), 2);
    EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("widgetC"))->isHidden());
    auto* tableA = dialog.findChild<QTableView*>(QStringLiteral("tableView_A"));
    auto* tableB = dialog.findChild<QTableView*>(QStringLiteral("tableView_B"));
    // Four rectangles and the type-9 rule.
    ASSERT_EQ(tableA->model()->rowCount(), 5);
    // Sorted by name, each with its maximum in the display unit.
    for (int row = 0; row < 5; ++row) {
        const QStringList cells = tableRow(tableA, row);
        EXPECT_EQ(cells[0], QStringLiteral("Bushing %1").arg(row));
        EXPECT_TRUE(cells[1].endsWith(temperatureUnitSymbol(0))) << cells[1].toStdString();
    }
    // The table is as high as its rows: 5 * 32 = 160 here, and 1 * 32 for phase B below.
    EXPECT_EQ(tableA->height(), 160);
    EXPECT_EQ(tableB->model()->rowCount(), 1);
    EXPECT_EQ(tableB->height(), 32);
    auto* contents = dialog.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));
    // The contents grow with the longest phase table beyond two rows: 500 + (5 - 2) * 32 = 596.
    // Minimum and maximum are equal, so the height is fixed.
    EXPECT_EQ(contents->minimumHeight(), 596);
    EXPECT_EQ(contents->maximumHeight(), 596);
    EXPECT_EQ(dialog.phaseInfos(1).first().rules.size(), 5u);

    // One or two rows keep 500.
    m_registry->removeAllTakedMaterials();
    // The first dialog lives on while the registry and the group are replaced, but it is not read
    // again.
    std::vector<std::unique_ptr<OfflineMaterial>> small;
    small.push_back(picture({1, 2}, "c.jpg"));
    useGroup(std::move(small));
    QCompareDialog two(1, &m_groups);
    EXPECT_EQ(two.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))->maximumHeight(), 500);
}

TEST_F(CompareDialogTest, MaximaUnderFahrenheit)
{
    auto material = offlinePicture(kW, kH);
    OndraScene::Scene body;
    // A scene with nothing but a background of 36.6 degrees Celsius, so the rectangle's maximum
    // does not depend on where it lies. In Fahrenheit that is 36.6 * 1.8 + 32 = 97.88, shown as
    // 97.9.
    body.background = 36.6;
    const OndraScene::CalibrationConstants constants;
    // The new raw frame has the size that offlinePicture gave the material, 40 x 30.
    material->setRaw(OndraScene::renderRaw(body, 0, constants, analysistest::sceneModel(), analysistest::sceneExpert(),
                                           kW / 4, kH / 4));
    addPhaseRect(*material, 1, 1, "Body");
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    materials.push_back(std::move(material));
    useGroup(std::move(materials));
    // Set before the dialog is built, since the table is read straight after construction.
    // TearDown puts Celsius back.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    QCompareDialog dialog(1, &m_groups);
    auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView_A"));
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(tableRow(table, 0), (QStringList{QStringLiteral("Body"), QStringLiteral("97.9") + temperatureUnitSymbol(2)}));
}

TEST_F(CompareDialogTest, ResultTableFromTheFirstPicture)
{
    struct Case
    {
        const char* what;
        int deviceFlag;
        int lengthUnit;
        QString diagnosis;
        QString distance;
    };
    // The picture holds two different diagnosis levels, 4 and 1, and the device flag decides which
    // is shown, so the text tells which one was read. The distance is stored in metres and
    // converted for display only: 3.0 / 0.3048 = 9.84, shown as 9.8 feet.
    const Case cases[] = {
        {"camera level, metres", 1, InternationalSetting::Metre, QStringLiteral("General defect"),
         QStringLiteral("3.0") + lengthUnitSymbol(0)},
        {"program level, feet", 0, InternationalSetting::Foot, QStringLiteral("Normal"),
         QStringLiteral("9.8") + lengthUnitSymbol(1)},
    };
    for (const Case& c : cases) {
        auto first = picture({1}, "first.jpg");
        // Ambient temperature and humidity are the camera's conditions; distance and
        // emissivity belong to the picture's global rule.
        GlobalTempParam param;
        // Read, changed and written back, so the parameters not named here keep their values.
        first->getGlobalTempParam(param);
        param.ambientTemp = 21.5f;
        param.humidity = 64.0f;
        first->setGlobalTempParam(param);
        Rule* global = first->getRule(0);
        ASSERT_NE(global, nullptr);
        RuleInfo globalInfo = global->getRuleInfo();
        globalInfo.fDistance = 3.0f;
        globalInfo.fEmissivity = 0.95f;
        global->setRuleInfo(globalInfo);
        // Starts from the picture's own data because the phase tags lie in the same structure.
        // Writing back a fresh one would drop the tag of phase 1 and with it the picture's place
        // in the dialog.
        OfflineExtraData data = first->getOfflineData();
        data.word0 = c.deviceFlag;
        data.storedDiagnosisLevel = 4;
        data.diagnosisLevel = 1;
        first->setOfflineData(data);
        std::vector<std::unique_ptr<OfflineMaterial>> materials;
        materials.push_back(std::move(first));
        // Keeps its default values, so the texts expected below can come only from the first
        // picture.
        materials.push_back(picture({2}, "second.jpg"));
        useGroup(std::move(materials));
        InternationalSetting().setLengthUnit(InternationalSetting::MetricSystemEnum(c.lengthUnit));

        QCompareDialog dialog(2, &m_groups);
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        EXPECT_EQ(tableRow(table, 0), (QStringList{QStringLiteral("Measuring point"), QStringLiteral("Transformer 7"),
                                                   QStringLiteral("Diagnosis"), c.diagnosis}))
            << c.what;
        EXPECT_EQ(tableRow(table, 1),
                  (QStringList{QStringLiteral("Ambient temperature"), QStringLiteral("21.5") + temperatureUnitSymbol(0),
                               QStringLiteral("Distance"), c.distance}))
            << c.what;
        // The humidity is shown without decimals and the emissivity with two, while temperature
        // and distance have one.
        EXPECT_EQ(tableRow(table, 2), (QStringList{QStringLiteral("Relative humidity"), QStringLiteral("64%"),
                                                   QStringLiteral("Emissivity"), QStringLiteral("0.95")}))
            << c.what;
        m_registry->removeAllTakedMaterials();
    }

    // A first material the registry does not know leaves the labels only.
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    // The table is tied to the group's first position: it does not fall back on the second
    // picture, though that one still supplies phase A.
    materials.push_back(nullptr);
    materials.push_back(picture({1}, "second.jpg"));
    useGroup(std::move(materials));
    QCompareDialog dialog(2, &m_groups);
    EXPECT_EQ(dialog.phaseCount(), 1);
    auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
    // Columns 0 and 2 hold the labels, columns 1 and 3 the values.
    for (int row = 0; row < 3; ++row) {
        const QStringList cells = tableRow(table, row);
        EXPECT_FALSE(cells[0].isEmpty());
        EXPECT_TRUE(cells[1].isEmpty()) << row;
        EXPECT_FALSE(cells[2].isEmpty());
        EXPECT_TRUE(cells[3].isEmpty()) << row;
    }
}

TEST_F(CompareDialogTest, VisibleSwitchAndLaterChoicesFollowIt)
{
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    materials.push_back(picture({1, 2}, "one.jpg"));
    materials.push_back(picture({1, 2}, "two.jpg"));
    useGroup(std::move(materials));
    QCompareDialog dialog(1, &m_groups);
    // Copies of a QPixmap share their data and keep the same cache key. Equal keys therefore show
    // that the label holds the very pixmap stored in the combo box entry, not just a similar one.
    // A label without a pixmap gives 0.
    const auto shownKey = [&](const char* label) {
        const QPixmap* pixmap = dialog.findChild<QLabel*>(QLatin1String(label))->pixmap();
        return pixmap ? pixmap->cacheKey() : 0;
    };
    auto* comboA = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_A"));
    auto* comboB = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_B"));
    const auto infoOf = [](QComboBox* combo, int i) { return combo->itemData(i, Qt::UserRole).value<PhaseInfo>(); };
    EXPECT_EQ(shownKey("label_APix"), infoOf(comboA, 0).thermalPixmap.cacheKey());
    // Entry 1, not 0: both pictures have both phases, so panel A starts on the first picture and
    // panel B on the second.
    EXPECT_EQ(shownKey("label_BPix"), infoOf(comboB, 1).thermalPixmap.cacheKey());

    auto* visible = dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_vis"));
    visible->click();
    EXPECT_EQ(shownKey("label_APix"), infoOf(comboA, 0).visiblePixmap.cacheKey());
    EXPECT_EQ(shownKey("label_BPix"), infoOf(comboB, 1).visiblePixmap.cacheKey());
    // Without this the checks above would prove nothing if both pixmaps were the same, or both
    // null with a key of 0.
    EXPECT_NE(infoOf(comboA, 0).visiblePixmap.cacheKey(), infoOf(comboA, 0).thermalPixmap.cacheKey());

    // Picked later from the combo box: the visible picture still.
    comboA->setCurrentIndex(1);
    EXPECT_EQ(shownKey("label_APix"), infoOf(comboA, 1).visiblePixmap.cacheKey());
    // Switching back keeps the entry picked meanwhile; only the kind of picture changes.
    dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_thermal"))->click();
    EXPECT_EQ(shownKey("label_APix"), infoOf(comboA, 1).thermalPixmap.cacheKey());
}

TEST_F(CompareDialogTest, PhaseRulesAreDrawnOnPicturesOfAtMost2048)
{
    // The material is 160 x 120 while the images below are far larger. The rules' points are per
    // mille, so they fit an image of a different size.
    auto material = offlinePicture(kW, kH);
    addPhaseRect(*material, 1, 2);
    addPhaseRule(*material, 2, 9, 2, {{100, 100}, {900, 900}});
    addPhaseRect(*material, 3, 1);
    struct Case
    {
        QSize picture;
        int phase;
        QSize rendered; // empty: nothing drawn
        size_t listed;
    };
    // The larger side is limited to 2048: 4000 x 3000 becomes 2048 x 1536 (2048 * 3000 / 4000),
    // while 1000 x 800 keeps its size. Phase 2 lists two rules, the rectangle and the type-9 rule
    // that is not drawn; no rule has phase 3.
    const Case cases[] = {
        {{4000, 3000}, 2, {2048, 1536}, 2},
        {{1000, 800}, 2, {1000, 800}, 2},
        {{1000, 800}, 1, {1000, 800}, 1},
        {{1000, 800}, 3, {}, 0},
    };
    for (const Case& c : cases) {
        // A new image for each case, because renderPhaseRules changes the one it is given: it may
        // shrink it or leave it null.
        QImage picture(c.picture, QImage::Format_RGB888);
        picture.fill(Qt::darkGray);
        PhaseInfo info;
        const bool drawn = QCompareDialog::renderPhaseRules(picture, c.phase, material.get(), material->getRules(), info);
        EXPECT_EQ(drawn, !c.rendered.isEmpty()) << c.picture.width();
        // Nothing drawn leaves a null picture (its size is 0 x 0).
        EXPECT_EQ(picture.isNull(), c.rendered.isEmpty()) << c.picture.width();
        if (!c.rendered.isEmpty())
            EXPECT_EQ(picture.size(), c.rendered) << c.picture.width();
        EXPECT_EQ(info.rules.size(), c.listed) << c.picture.width();
    }
}

TEST_F(CompareDialogTest, WorkWidgetRunsTheDialogOnlyWithPhases)
{
    WorkWidget widget;
    widget.initContextMenu(); // as the work area sets it up: menus and the button connections
    widget.resize(813, 445);
    std::vector<std::unique_ptr<OfflineMaterial>> materials;
    materials.push_back(picture({1}, "a.jpg"));
    materials.push_back(picture({2}, "b.jpg"));
    useGroup(std::move(materials));
    widget.setGroupModel(&m_groups);
    widget.onUpdateSwitchBtns({1, 1}, {1, 2});
    // Has to exist before the click: it answers the modal dialog at once, where exec() would
    // otherwise wait for a user.
    BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    // Drops calls recorded earlier, so the count of 1 below comes from this click alone.
    BrixControl::Testing::clearModalCalls();
    // Emits the signal directly, so the result does not depend on the button being visible or
    // enabled.
    emit widget.ui().pushButton_com->clicked();
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].className, QStringLiteral("Tarvik::QCompareDialog"));
    EXPECT_EQ(widget.compareMessage(), nullptr);
}
