// The live analysis status bar: the range box and its line placed in front of the AGC mode
// buttons, the range box's activation, emptying it, and the model setters.
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "app/ui/uvcAnalyze/uvcanalyzestatusbar.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {

using namespace Tarvik;

// Checks the bar by itself, through its child widgets and the signal it sends, with no window
// around it. Each case builds a fresh bar and calls initRangeControls() before it touches the
// range box, which is null until then. Entries added by hand take the place of a camera's ranges:
// activating one has to send its id, and the paths that empty the box are judged by the count that
// remains.
TEST(UvcLiveStatusBar, RangeBoxAndLineStandBeforeTheAgcButtons)
{
    UvcAnalyzeStatusBar bar;
    auto* row = qobject_cast<QHBoxLayout*>(bar.layout());
    ASSERT_NE(row, nullptr);
    // The position is read before the range controls exist, so the checks below prove an insertion
    // at that very place: the AGC button has to move from agcAt to agcAt + 2.
    const int agcAt = row->indexOf(bar.agcModeButton());
    ASSERT_GE(agcAt, 0);
    EXPECT_EQ(bar.rangeBox(), nullptr);
    bar.initRangeControls();
    ASSERT_NE(bar.rangeBox(), nullptr);
    ASSERT_NE(bar.rangeLine(), nullptr);
    EXPECT_EQ(row->itemAt(agcAt)->widget(), bar.rangeBox());
    EXPECT_EQ(row->itemAt(agcAt + 1)->widget(), bar.rangeLine());
    EXPECT_EQ(row->itemAt(agcAt + 2)->widget(), bar.agcModeButton());
    EXPECT_EQ(bar.rangeBox()->objectName(), QStringLiteral("m_pComboBox"));
    EXPECT_EQ(bar.rangeLine()->objectName(), QStringLiteral("pVLine"));
    EXPECT_EQ(bar.rangeLine()->size(), QSize(1, 32));
    EXPECT_EQ(bar.rangeBox()->minimumWidth(), 160);
    EXPECT_TRUE(bar.slider()->isAutoSwitchEnabled());
}

TEST(UvcLiveStatusBar, ActivatedEntrySendsItsRangeId)
{
    UvcAnalyzeStatusBar bar;
    bar.initRangeControls();
    // The ids 2 and 5 differ from the positions 0 and 1, so a bar that sent the position instead
    // of the id would fail.
    bar.rangeBox()->AddItem(QStringLiteral("a"), QString(), 2);
    bar.rangeBox()->AddItem(QStringLiteral("b"), QString(), 5);
    QList<int> sent;
    QObject::connect(&bar, &UvcAnalyzeStatusBar::signalChangeTempRange, [&](mint32 id) { sent << id; });
    emit bar.rangeBox()->activated(1);
    emit bar.rangeBox()->activated(0);
    EXPECT_EQ(sent, (QList<int>{5, 2}));
    // Both labels are shown first, otherwise their hidden state after the reset would prove
    // nothing.
    bar.hintLabel()->show();
    bar.deviceModelLabel()->show();
    bar.resetRangeControls();
    EXPECT_EQ(bar.rangeBox()->count(), 0);
    EXPECT_TRUE(bar.hintLabel()->isHidden());
    EXPECT_TRUE(bar.deviceModelLabel()->isHidden());
}

// The parameter model's "ready" empties the box only when a live model with a camera is set.
TEST(UvcLiveStatusBar, ModelReadyEmptiesTheBoxOnlyWithACamera)
{
    UvcLive::LiveCamera camera;
    ASSERT_TRUE(camera.ok());
    ParamSettingModel params;
    UvcTakedMaterialModel live;
    UvcAnalyzeStatusBar bar;
    bar.initRangeControls();
    bar.setParamSettingModel(&params);
    // The null call must leave the first model connected: the last emit of `params` in this test
    // still empties the box.
    bar.setParamSettingModel(nullptr);
    bar.rangeBox()->AddItem(QStringLiteral("a"), QString(), 2);
    emit params.signalModelInited();
    EXPECT_EQ(bar.rangeBox()->count(), 1) << "no live model";
    bar.setMainTakedMaterialModel(&live);
    bar.setMainTakedMaterialModel(nullptr);
    emit params.signalModelInited();
    EXPECT_EQ(bar.rangeBox()->count(), 1) << "no camera";
    // The live model gets its camera after the bar already holds it, so the bar has to look for
    // the camera at the moment of the signal, not when the model is set.
    live.setDeviceId(1);
    emit params.signalModelInited();
    EXPECT_EQ(bar.rangeBox()->count(), 0);
}

} // namespace
