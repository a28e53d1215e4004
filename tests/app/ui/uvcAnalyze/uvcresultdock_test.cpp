// The live window's result dock when the live tab is the first window of a fresh program: the
// rule table and the parameter panel follow the first frames of a simulated camera whose
// picture has a warm block on its ambient background.
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"

#include <QStandardItemModel>
#include <QStringList>

#include <cmath>
#include <map>

namespace {

using namespace Tarvik;

constexpr double kAmbient = 23.5;
constexpr double kBlock = 41.3;

class LiveResultDock : public UvcLive::LiveWindow
{
protected:
    void streamTwoRules();
    AnalysisResultDock* dock = nullptr;
};

// The rule table's rows: name -> {maximum, minimum} as the value cells sort them.
std::map<QString, std::pair<double, double>> ruleRows(const AnalysisResultDock* dock)
{
    std::map<QString, std::pair<double, double>> rows;
    const QStandardItemModel* model = dock->ruleModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QStandardItem* name = model->item(r, 0);
        const QStandardItem* high = model->item(r, 1);
        const QStandardItem* low = model->item(r, 2);
        if (name && high && low)
            rows[name->text()] = {high->data(SortValueRole).toDouble(), low->data(SortValueRole).toDouble()};
    }
    return rows;
}

bool near(double value, double expected)
{
    return std::fabs(value - expected) < 0.3;
}

// The live tab streaming the warm-block scene with two point rules, P1 on the block and P2
// on the background, until the rule table shows the scene's temperatures.
void LiveResultDock::streamTwoRules()
{
    plugCamera();
    // The warm block covers pixels 10..90 x 10..60; the rest is at the ambient temperature.
    ASSERT_TRUE(VexSim::update(simNumber, [](VexSim::SimDevice& camera) {
        camera.scene.ambient = kAmbient;
        camera.scene.rects = {OndraScene::RectShape{10, 10, 90, 60, kBlock}};
    }));
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(2));
    DiagramScene* scene = mag->centralWidget()->previewWidget()->infraredDiagram()->scene();
    for (const QPointF& at : {QPointF(50, 30), QPointF(200, 150)}) {
        auto* item = new PointMeasureItem(-1);
        item->setPos(at);
        scene->addMeasureItem(item);
    }
    ParamSettingModel* params = mag->paramModel();
    ASSERT_TRUE(PostedWaits::waitFor([params] { return params->getRuleMap().size() == 3; }));
    ASSERT_TRUE(pushFrames(3));
    dock = mag->resultDock();
    ASSERT_NE(dock, nullptr);
    // The reference is the scene: the whole picture spans ambient..block, P1 sits on the
    // block and P2 on the background.
    const auto filled = [this] {
        const auto rows = ruleRows(dock);
        const auto image = rows.find(QStringLiteral("Image"));
        const auto p1 = rows.find(QStringLiteral("P1"));
        const auto p2 = rows.find(QStringLiteral("P2"));
        return rows.size() == 3 && image != rows.end() && p1 != rows.end() && p2 != rows.end() &&
               near(image->second.first, kBlock) && near(image->second.second, kAmbient) &&
               near(p1->second.first, kBlock) && near(p2->second.first, kAmbient);
    };
    ASSERT_TRUE(PostedWaits::waitFor(filled, 10000)) << ruleRows(dock).size();
}

TEST_F(LiveResultDock, RuleTableAndParametersFollowTheFirstFrames)
{
    // A fresh program: the live tab is the first window built.
    ASSERT_NO_FATAL_FAILURE(streamTwoRules());
    // The parameter panel: the rules' names and the ambient temperature the frames carry.
    const auto& ui = dock->ui();
    EXPECT_TRUE(PostedWaits::waitFor([&ui] { return ui.ruleNameComboBox->count() == 3; }, 10000))
        << ui.ruleNameComboBox->count();
    EXPECT_TRUE(PostedWaits::waitFor([&ui] { return near(ui.EnvTempDoubleSpinBox->value(), kAmbient); }, 10000))
        << ui.EnvTempDoubleSpinBox->value();
}

// The tables are refreshed with every frame: frames of an unchanged scene change no cell (so
// the table is not drawn again for them).
TEST_F(LiveResultDock, FramesOfAnUnchangedSceneChangeNoCell)
{
    ASSERT_NO_FATAL_FAILURE(streamTwoRules());
    int refreshes = 0;
    dock->setRefreshObserver([&refreshes](int number) { refreshes += number == 1805 ? 1 : 0; });
    QStringList changed;
    QObject::connect(dock->ruleModel(), &QStandardItemModel::dataChanged, dock,
                     [&changed](const QModelIndex& from, const QModelIndex&, const QVector<int>& roles) {
                         QStringList names;
                         for (int role : roles)
                             names << QString::number(role);
                         changed << QStringLiteral("%1,%2:%3").arg(from.row()).arg(from.column()).arg(names.join('/'));
                     });
    ASSERT_TRUE(pushFrames(3));
    ASSERT_TRUE(PostedWaits::waitFor([&refreshes] { return refreshes >= 2; }, 10000)) << refreshes;
    EXPECT_TRUE(changed.isEmpty()) << changed.join(' ').toStdString();
    dock->setRefreshObserver(nullptr);
}

} // namespace
