// The picture page's restores from the analysis panel, the quarter turn and the zoom slots:
// what is stored in the shown picture, which change kind is handed over, and the zoom
// slider's positions without an echo back to the view.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"

#include "app/ui/MaterialTakedAnalyze/dialogs/pipdialog.h"
#include "app/ui/MaterialTakedAnalyze/fusion/dialog/adjustfusiondialog.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/scalelabel.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"

#include <QPointer>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace viewcommandstest {

using namespace pagecommandstest;

} // namespace viewcommandstest

using namespace viewcommandstest;

// Each row sends one of the dock's restore signals to a picture added just for that row, so a
// value stored by an earlier row cannot make a later one pass. The row then states the change kind
// expected at the hand-over and, where the picture itself can be asked, the values it must hold.
TEST_F(PageCommandsTest, RestoresStoreThePanelsValuesAndHandOver)
{
    struct Row
    {
        const char* name;
        // Picks the fixture: a plain picture when true, otherwise an offline one.
        bool plain;
        std::function<void(AnalysisResultDock&)> send;
        uint32_t kind; // 0: nothing happens
        // Null where there is nothing to read from the picture: the row that expects no change,
        // and the rule row, whose values are read from the parameter model after the loop.
        std::function<bool(IRTakedMaterial&)> check;
    };
    const Row rows[] = {
        {"area", false, [](AnalysisResultDock& dock) { emit dock.signalRestoreArea(3u * 8192u + 10u, 300u, 2u * 8192u); }, 5,
         [](IRTakedMaterial& m) {
             // The signal's first argument is the distance, the second the pixel size, the third
             // the focal length. 300 modulo 256 leaves 44; 16384 / 8192 is 2, times 64 gives 128;
             // 24586 / 8192 * 512 is 1536.6 and is cut to 1536, so the extra 10 tests the rounding
             // down.
             ObjectAreaParam area;
             m.getObjectAreaParam(area);
             // Pixel size modulo 256; lengths from 1/8192 into 1/64 and 1/512.
             return area.pixelPitch == 44u && area.focalLength == 128u && area.objectDistance == 1536u;
         }},
        {"base", false, [](AnalysisResultDock& dock) { emit dock.signalRestoreBase(31.5f, 55.0f); }, 4,
         [](IRTakedMaterial& m) {
             GlobalTempParam g;
             m.getGlobalTempParam(g);
             return g.ambientTemp == 31.5f && g.humidity == 55.0f;
         }},
        {"optical window", false, [](AnalysisResultDock& dock) { emit dock.signalRestoreIR(7000u, -1234); }, 4,
         [](IRTakedMaterial& m) {
             // Both numbers arrive unscaled and the second keeps its sign. They sit in the same
             // parameter block as the base values, which is why both rows expect kind 4.
             GlobalTempParam g;
             m.getGlobalTempParam(g);
             return g.deviceValue1 == 7000 && g.deviceValue2 == -1234;
         }},
        {"optical window on a plain picture", true,
         [](AnalysisResultDock& dock) { emit dock.signalRestoreIR(7000u, -1234); }, 0, nullptr},
        {"rule", false, [](AnalysisResultDock& dock) { emit dock.signalRestoreRule(0.5f, 3.0f, 21.0f, 1, 60.0f); }, 5,
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const uint32_t id = row.plain ? add(controltest::plainFixture()) : addOffline();
        makeCurrent(id);
        HandOverWatch watch(*m_page, *m_registry, id);
        row.send(*m_page->analysisResultDock());
        if (row.kind == 0) {
            EXPECT_TRUE(watch.untouched());
            // Kind and check mean nothing for a row that must change nothing, and its check is
            // null.
            continue;
        }
        ASSERT_TRUE(watch.handedOver());
        EXPECT_EQ(watch.kind(), row.kind);
        if (row.check) {
            EXPECT_TRUE(row.check(*registeredIr(id)));
        }
    }
    {
        SCOPED_TRACE("rule values");
        RuleInfo rule;
        // This relies on the rule row being the last in the table: its picture is still the
        // current one, so the model's rule 0 holds what that row sent. A row added after it would
        // make another picture current.
        ASSERT_TRUE(m_page->paramSettingModel()->getRuleParam(rule, 0));
        EXPECT_EQ(rule.fEmissivity, 0.5f);
        EXPECT_EQ(rule.fDistance, 3.0f);
        EXPECT_EQ(rule.fReflectedTemp, 21.0f);
        EXPECT_EQ(rule.iAlarmType, 1);
        EXPECT_EQ(rule.fAlarmThreshold, 60.0f);
    }
}

TEST_F(PageCommandsTest, RestoresWithoutAnAnalysisControlDoNothing)
{
    // The picture is added but not made current, and the assertion below confirms that the page
    // then has no analysis control before the signals are sent.
    const uint32_t id = addOffline();
    HandOverWatch watch(*m_page, *m_registry, id);
    ASSERT_EQ(m_page->analyzControl(), nullptr);
    emit m_page->analysisResultDock()->signalRestoreArea(8192u, 12u, 8192u);
    emit m_page->analysisResultDock()->signalRestoreIR(7000u, 5);
    EXPECT_TRUE(watch.untouched());
}

TEST_F(PageCommandsTest, QuarterTurnsComeBackToTheStart)
{
    const uint32_t id = addOffline();
    makeCurrent(id);
    const float start = m_page->paramSettingModel()->getRotation();
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(turn);
        // A new spy for each turn, so that a signal from an earlier turn cannot satisfy the count.
        QSignalSpy changed(m_page->materialModel(), SIGNAL(signalModelDataChanged(const QObject*)));
        emit m_page->toolBar()->signalRotate();
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(m_page->materialModel()->getChangeType(), 6u);
        // The angle wraps at 360: from a start of 0 the turns give 90, 180, 270 and 0. The
        // expected value passes through int, so it is a whole number of degrees.
        EXPECT_EQ(m_page->paramSettingModel()->getRotation(), float(int(start + 90.0f * turn) % 360));
        // Only the global rule is left.
        EXPECT_LE(m_page->paramSettingModel()->getRuleMap().size(), 1u);
    }
}

TEST_F(PageCommandsTest, ViewScalesMoveTheZoomSliderWithoutAnEcho)
{
    ZoomControlSlider* zoom = m_page->toolBar()->zoomSlider();
    ASSERT_NE(zoom, nullptr);
    QSignalSpy echo(zoom, &ZoomControlSlider::signalValueChanged);
    struct Row
    {
        double scale;
        int position;
    };
    // The three points do not lie on one straight line: the 2500 steps below the middle cover a
    // scale change of 0.25, the 2500 above it cover 0.5.
    for (const Row& row : {Row{0.75, 2500}, Row{1.0, 5000}, Row{1.5, 7500}}) {
        SCOPED_TRACE(row.scale);
        // The slot is found by its name at run time, so a renamed slot or a changed parameter type
        // shows up here as a failed assertion and not as a build error.
        ASSERT_TRUE(QMetaObject::invokeMethod(m_page, "onWorkWidgetZoomChanged", Q_ARG(double, row.scale)));
        EXPECT_EQ(zoom->slider()->value(), row.position);
    }
    EXPECT_EQ(echo.count(), 0) << "the view is not zoomed again";
    // Moves the slider off the middle so that the return to 5000 can be seen. This move may itself
    // signal, hence the spy is cleared before the click.
    zoom->slider()->setValue(1234);
    echo.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(m_page, "onZoomControlSliderClicked"));
    EXPECT_EQ(zoom->slider()->value(), 5000);
    EXPECT_EQ(echo.count(), 0);
}

TEST_F(PageCommandsTest, FusionAlignmentIsHandedOverForOfflinePicturesOnly)
{
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline picture" : "hot picture");
        const uint32_t id = offline ? addOffline() : addHot();
        makeCurrent(id);
        // A QPointer becomes null when its object is destroyed, which is how the test later tells
        // that the old control was deleted.
        const QPointer<TakedMaterialAnalyzControl> control = m_page->analyzControl();
        ASSERT_FALSE(control.isNull());
        HandOverWatch watch(*m_page, *m_registry, id);
        ImageMatchParam chosen;
        bool asked = false;
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall&) {
                auto* fusion = qobject_cast<AdjustFusionDialog*>(dialog);
                if (fusion) {
                    asked = true;
                    // Read while the dialog is open, before it is accepted; these are the values
                    // the stored ones are compared with.
                    chosen = fusion->getImageMatchParam();
                }
                dialog->accept();
                return int(QDialog::Accepted);
            });
            emit m_page->toolBar()->signalFuseAlignOpend();
        }
        ASSERT_TRUE(asked);
        // The old control is gone (an address alone may be handed out again).
        EXPECT_TRUE(control.isNull()) << "the analysis control is renewed";
        EXPECT_NE(m_page->analyzControl(), nullptr);
        if (m_page->analyzControl())
            m_page->analyzControl()->stopAisrTimer();
        // For the hot picture the dialog still opens and the control is still renewed, but nothing
        // is handed over.
        if (!offline) {
            EXPECT_TRUE(watch.untouched());
            continue;
        }
        ASSERT_TRUE(watch.handedOver());
        EXPECT_EQ(watch.kind(), 7u);
        ImageMatchParam stored;
        registered(id)->getImageMatchParam(stored);
        EXPECT_EQ(stored.scale_hor, chosen.scale_hor);
        EXPECT_EQ(stored.scale_ver, chosen.scale_ver);
        EXPECT_EQ(stored.offset_hor, chosen.offset_hor);
        EXPECT_EQ(stored.offset_ver, chosen.offset_ver);
    }
}

TEST_F(PageCommandsTest, PictureInPictureStoresTheWindowTimesTheScales)
{
    const uint32_t id = addOffline();
    makeCurrent(id);
    HandOverWatch watch(*m_page, *m_registry, id);
    bool window = false;
    double sx = 0.0, sy = 0.0;
    {
        Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall&) {
            if (auto* pip = qobject_cast<PIPDialog*>(dialog)) {
                // The dialog may come up without a window. The test then takes its early exit
                // below and only checks that the picture was left alone.
                window = pip->hasWindow();
                if (window) {
                    // Inclusive corners (10, 20) to (109, 99).
                    pip->window()->setGeometry(QRect(QPoint(10, 20), QPoint(109, 99)));
                    sx = pip->scaleX();
                    sy = pip->scaleY();
                }
            }
            dialog->accept();
            return int(QDialog::Accepted);
        });
        emit m_page->toolBar()->signalPipDlgShow();
    }
    if (!window) {
        EXPECT_TRUE(watch.untouched()) << "nothing is stored without a window";
        return;
    }
    ASSERT_TRUE(watch.handedOver());
    EXPECT_EQ(watch.kind(), 7u);
    // The order is width, height, left, top. The inclusive corners make the window 109 - 10 + 1 =
    // 100 wide and 99 - 20 + 1 = 80 high. Each product is cut to a whole number: a horizontal
    // scale of 1.25 would give 125 for the width and 12 for the left edge.
    const std::array<int32_t, 4> expected{int32_t(100 * sx), int32_t(80 * sy), int32_t(10 * sx), int32_t(20 * sy)};
    EXPECT_EQ(registeredIr(id)->getFusionRect(), expected);
    EXPECT_TRUE(registered(id)->isModified());
}
