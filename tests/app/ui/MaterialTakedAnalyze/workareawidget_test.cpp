// The work area of the picture page over generated materials: set-up, selection mirroring,
// enhancement, units, batch progress, the file notification, the question dialogs and the
// turning of drawn and pasted rule items into numbered, named rules.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QVBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

// The last pixels are 100 and 50, so positions turn into round thousandths: x 10 of 100 is 100,
// and y 5 of 50 is 100 as well.
constexpr int kAreaW = 101;
constexpr int kAreaH = 51;

// Derives a whole result from the maximum: 60 gives a minimum of 55 and an average of 58, with the
// three states set to 0.
RuleResult measured(float max)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxState = 0;
    r.fMinTemp = max - 5;
    r.iMinState = 0;
    r.fAvgTemp = max - 2;
    r.iAvgState = 0;
    return r;
}

// Wires a work area to a strip scene, a material model and a parameter model owned by the fixture.
// A test then calls bind() to give the models a picture with rules and, where a slot needs a
// current file, makeCurrentStripItem().
class WorkAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The recorded messages and modal calls are kept outside the fixture, so what an earlier
        // test left is dropped before the area is built.
        Testing::clearLogs();
        Testing::clearModalCalls();
        m_paramModel.setMainTakedMaterialModel(&m_materialModel);
        m_area = std::make_unique<WorkAreaWidget>();
        m_area->thumbnailWidget()->setFileListScene(&m_strip);
        m_area->setMaterialModel(&m_materialModel);
        m_area->setParamSettingModel(&m_paramModel);
    }
    void TearDown() override
    {
        // Destroying the area first ends its connections, so nothing that reset() emits from the
        // model can still reach it.
        m_area.reset();
        m_materialModel.reset();
    }
    // A radiometric material with the global rule and the given ordinary rules (id, type,
    // name, number).
    void bind(int kind, const std::vector<std::tuple<int, uint32_t, std::string, int>>& rules = {},
              int width = kAreaW, int height = kAreaH)
    {
        // A further bind() in the same test destroys the material of the one before, so pointers
        // to its rules must not be used afterwards.
        m_material = std::make_unique<IRTakedMaterial>();
        m_material->setFileType(kind);
        m_material->setDisplayImage(RuleMaterialFixture::displayPicture(width, height));
        // A plain picture gets no rule at all, not even the global one. The tests use it as the
        // case in which rule work is refused.
        if (kind != MaterialKind_PlainPicture) {
            // Rule points are in thousandths of the picture, so these two corners span all of it.
            RuleInfo global = RuleMaterialFixture::ruleInfo("Global", {{0, 0}, {1000, 1000}});
            // These three values are distinctive so that OneDrawnRule can recognise them in a new
            // rule that takes them from the global one.
            global.fEmissivity = 0.93f;
            global.fDistance = 4.5f;
            global.fReflectedTemp = 21.0f;
            // The mix of on and off lets OneDrawnRule tell copied options from others: the global
            // rule holds 1, 1, 0, 1, 1, 1 and a drawn rule must end with 1, 1, 0, 0, 1, 0.
            global.byOptions[0] = 1;
            global.byOptions[1] = 1;
            global.byOptions[2] = 0;
            global.byOptions[3] = 1;
            global.byOptions[4] = 1;
            global.byOptions[5] = 1;
            auto* rule = new Rule(0, RuleType_Global, global);
            rule->setRuleResult(measured(60));
            m_material->addRule(rule);
            for (const auto& [id, type, name, number] : rules) {
                // The same four points serve every type, a point rule included. Tests that use
                // these rules look at ids, names and numbers, not at this geometry.
                RuleInfo info = RuleMaterialFixture::ruleInfo(name, {{100, 100}, {300, 300}, {300, 100}, {100, 300}});
                // Narrowed to one byte, so a number in a test row has to stay within 0 to 255.
                info.byNumber = uint8_t(number);
                auto* added = new Rule(id, type, info);
                added->setRuleResult(measured(40));
                m_material->addRule(added);
            }
        }
        // A fatal failure in a helper returns from the helper alone; the test that called bind()
        // carries on after the call.
        ASSERT_TRUE(m_paramModel.setTakedMaterial(m_material.get()));
    }
    // onRulesSelected reports nothing while the strip has no current item, so a test that expects
    // its signals has to call this first.
    void makeCurrentStripItem()
    {
        auto* item = new FileListItem;
        item->setGroupKey(7);
        m_strip.addFileListItem(item);
        // Selecting the item is what makes it the current one, as the check below confirms.
        item->setSelected(true);
        ASSERT_NE(m_strip.currentItem(), nullptr);
    }
    DiagramScene* scene() const { return m_area->workWidget()->infraredDiagram()->scene(); }

    // Declared first and so destroyed last: the temporary settings outlast the models and the area
    // that may use them.
    RuleMaterialFixture::TemporarySettings m_home;
    FileListScene m_strip;
    MainTakedMaterialModel m_materialModel;
    ParamSettingModel m_paramModel;
    std::unique_ptr<IRTakedMaterial> m_material;
    // Members are destroyed from last to first, so the area goes before the strip, the models and
    // the material it was given. Keep it at the end.
    std::unique_ptr<WorkAreaWidget> m_area;
};

// Records the selection signals in the order they come.
struct SelectionLog
{
    explicit SelectionLog(WorkAreaWidget* area)
    {
        // The connection is tied to the log's own context object instead of the area. It ends with
        // the log, while the area lives on; otherwise a later signal would write into a destroyed
        // list.
        QObject::connect(area, &WorkAreaWidget::signalSelectRule, &context,
                         [this](muint32 id) { entries << QStringLiteral("rule %1").arg(id); });
        QObject::connect(area, &WorkAreaWidget::signalSelectAritRule, &context,
                         [this](mint32 id) { entries << QStringLiteral("arit %1").arg(id); });
    }
    // A QObject can't be copied, which also keeps the log from being copied while its lambdas hold
    // a pointer to it.
    QObject context;
    QStringList entries;
};

} // namespace

TEST_F(WorkAreaTest, FormAndReset)
{
    const Ui_WorkAreaWidgetClass& ui = m_area->ui();
    EXPECT_EQ(m_area->objectName(), QStringLiteral("WorkAreaWidgetClass"));
    EXPECT_EQ(m_area->size(), QSize(998, 730));
    EXPECT_EQ(ui.pThumbnail->maximumWidth(), 177);
    EXPECT_EQ(ui.publicChartWidget->minimumHeight(), 255);
    // The upper part gets two shares of the spare height and the lower part one.
    EXPECT_EQ(ui.verticalLayout->stretch(0), 2);
    EXPECT_EQ(ui.verticalLayout->stretch(1), 1);
    EXPECT_EQ(ui.m_pWorkWidget->objectName(), QStringLiteral("m_pWorkWidget"));
    QSignalSpy reset(m_area.get(), &WorkAreaWidget::signalReset);
    // A reset without a sender must raise the signal exactly once and leave the chart hidden.
    m_area->resetWorkArea(nullptr);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_TRUE(ui.publicChartWidget->isHidden());

    // A second material model leaves the first one disconnected.
    MainTakedMaterialModel second;
    m_area->setMaterialModel(&second);
    // Drops whatever was counted so far, including any reset caused by setting the second model,
    // so the next two checks count just the emits below.
    reset.clear();
    // The signal is overloaded, and the typed null selects the form that takes a sender object.
    emit m_materialModel.signalModelDataChanged(static_cast<const QObject*>(nullptr));
    EXPECT_EQ(reset.count(), 0);
    emit second.signalModelDataChanged(static_cast<const QObject*>(nullptr));
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(WorkAreaTest, SelectionFromThePicture)
{
    m_area->resetWorkArea(nullptr);
    bind(MaterialKind_StandardPicture, {{5, RuleType_Point, "P1", 1}});
    // The items cover the cases apart: an ordinary rule with id 5, a line marked as a difference
    // with id 2, and a point whose id of 100 lies outside the ids given to rules.
    auto* rule = new PointMeasureItem(5);
    auto* line = new LineMeasureItem(2);
    line->setArit(true);
    auto* high = new PointMeasureItem(100);
    // No current strip item: nothing.
    {
        SelectionLog log(m_area.get());
        // The slot is called by name, so the compiler doesn't notice a renamed slot or a changed
        // argument type: invokeMethod() then returns false and nothing runs. The argument type has
        // to be spelled with its namespace, as here.
        QMetaObject::invokeMethod(m_area.get(), "onRulesSelected", Q_ARG(QList<Tarvik::MeasureItem*>, {rule}));
        EXPECT_TRUE(log.entries.isEmpty());
    }
    makeCurrentStripItem();
    struct Row
    {
        QList<MeasureItem*> items;
        QStringList expected;
    };
    // Rule 0 and difference -1 stand for no selection, and the side being cleared is reported
    // first. Difference 2 gives "rule 0" and then "arit 2", while rule 5 gives "arit -1" and then
    // "rule 5". Id 100 clears the difference but isn't reported as a rule, and a null item reports
    // nothing.
    const std::vector<Row> rows = {
        {{}, {"rule 0", "arit -1"}},
        {{line}, {"rule 0", "arit 2"}},
        {{rule}, {"arit -1", "rule 5"}},
        {{high}, {"arit -1"}},
        {{nullptr}, {}},
    };
    for (const Row& row : rows) {
        // A new log for each row, so the entries of one row don't run into the next.
        SelectionLog log(m_area.get());
        QMetaObject::invokeMethod(m_area.get(), "onRulesSelected", Q_ARG(QList<Tarvik::MeasureItem*>, row.items));
        EXPECT_EQ(log.entries, row.expected);
    }
    // The three items were not put into a scene, so the test has to delete them itself.
    delete rule;
    delete line;
    delete high;
}

TEST_F(WorkAreaTest, SelectionFromTheDocks)
{
    m_area->resetWorkArea(nullptr);
    bind(MaterialKind_StandardPicture, {{3, RuleType_Point, "P1", 1}, {4, RuleType_Rectangle, "R1", 11}});
    // Announces the bound material by hand. After this the scene holds items for the rules, which
    // the selection calls below need.
    emit m_paramModel.signalModelInited();
    // Counts selections reported by the picture. It must stay at 0 for those that come from
    // outside, or picture and docks would keep answering each other.
    QSignalSpy selected(m_area->workWidget(), &WorkWidget::signalRulesSelected);
    m_area->onRuleSelected(m_area.get(), 3); // from the work area itself: ignored
    EXPECT_TRUE(scene()->selectedMeasureItems().isEmpty());
    m_area->onRuleSelected(nullptr, 3);
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(scene()->selectedMeasureItems().size(), 1);
    EXPECT_EQ(scene()->selectedMeasureItems().first()->ruleId(), 3);
    EXPECT_EQ(selected.count(), 0);
    m_area->onRuleSelected(nullptr, 77); // unknown: cleared
    EXPECT_TRUE(scene()->selectedMeasureItems().isEmpty());
    m_area->onRuleSelected(nullptr, 4);
    m_area->onAritRuleSelected(nullptr, 9); // unknown difference: unchanged
    ASSERT_EQ(scene()->selectedMeasureItems().size(), 1);
    EXPECT_EQ(scene()->selectedMeasureItems().first()->ruleId(), 4);
    // The -1 clears the selection, unlike the unknown difference 9 above, which leaves rule 4
    // selected.
    m_area->onAritRuleSelected(nullptr, -1);
    EXPECT_TRUE(scene()->selectedMeasureItems().isEmpty());
    EXPECT_EQ(selected.count(), 0);
    // With nothing selected the answer is 0, which is also the id of the global rule.
    EXPECT_EQ(m_area->selectedRuleId(), 0u);
}

TEST_F(WorkAreaTest, EnhancementIsOneRegionAtATime)
{
    m_area->resetWorkArea(nullptr);
    bind(MaterialKind_StandardPicture, {{1, RuleType_Rectangle, "R1", 11}, {2, RuleType_Rectangle, "R2", 12},
                                        {3, RuleType_Point, "P1", 1}});
    emit m_paramModel.signalModelInited();
    // Every item starts out checked, so afterwards it shows which ones the slot switched off and
    // which it left alone.
    for (MeasureItem* item : scene()->measureItems())
        item->applyAdornment(MeasureItem::EnhancementActionChecked, true, QString());
    QSignalSpy roi(m_area.get(), qOverload<muint32>(&WorkAreaWidget::signalRoiDeal));
    scene()->clearSelection();
    // The slot isn't told which region is meant; it goes by the selected item, so the selection
    // has to be in place before the call.
    scene()->measureItemById(1)->setSelected(true);
    QMetaObject::invokeMethod(m_area.get(), "onROIDeal", Q_ARG(bool, true));
    EXPECT_TRUE(scene()->measureItemById(1)->adornmentValue(MeasureItem::EnhancementActionChecked).toBool());
    EXPECT_FALSE(scene()->measureItemById(2)->adornmentValue(MeasureItem::EnhancementActionChecked).toBool());
    // The point does not offer the action: left alone.
    EXPECT_TRUE(scene()->measureItemById(3)->adornmentValue(MeasureItem::EnhancementActionChecked).toBool());
    // One signal, for the region switched on. Switching off region 2 isn't reported separately.
    ASSERT_EQ(roi.count(), 1);
    EXPECT_EQ(roi.at(0).at(0).toUInt(), 1u);
}

TEST_F(WorkAreaTest, UnitsAndDataChanges)
{
    m_area->resetWorkArea(nullptr);
    bind(MaterialKind_StandardPicture);
    // The signal has several forms, and qOverload picks the one that carries the sender.
    QSignalSpy changes(&m_materialModel, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged));
    m_area->onLengthUnitChanged(InternationalSetting::Metre, InternationalSetting::Foot);
    EXPECT_EQ(m_materialModel.getChangeType(), 3u);
    ASSERT_EQ(changes.count(), 1);
    // The sender is null, so no view can take the change for its own and ignore it.
    EXPECT_EQ(changes.at(0).at(0).value<const QObject*>(), nullptr);

    // From here on the model is empty. A unit change then has to show as a reset of the area with
    // the chart hidden. The spy is made after this line so that it doesn't count what reset()
    // itself sets off.
    m_materialModel.reset();
    QSignalSpy reset(m_area.get(), &WorkAreaWidget::signalReset);
    m_area->onAreaUnitChanged(InternationalSetting::SquareMetre, InternationalSetting::SquareFoot);
    // At least one reset is required; how many the area makes is left open.
    EXPECT_GE(reset.count(), 1);
    EXPECT_TRUE(m_area->publicChartWidget()->isHidden());
}

TEST_F(WorkAreaTest, ChartAndThumbnailPanels)
{
    m_area->resetWorkArea(nullptr);
    m_area->show();
    m_area->onChartBtnClicked(true);
    // isHidden() tells whether the panel itself was switched off, whatever the state of the
    // widgets around it.
    EXPECT_FALSE(m_area->publicChartWidget()->isHidden());
    m_area->onChartBtnClicked(false);
    EXPECT_TRUE(m_area->publicChartWidget()->isHidden());
    // The slot takes no argument and flips the current state, so the second call below must bring
    // the panel back.
    QMetaObject::invokeMethod(m_area.get(), "onShowHideThumbnail");
    EXPECT_TRUE(m_area->thumbnailWidget()->isHidden());
    QMetaObject::invokeMethod(m_area.get(), "onShowHideThumbnail");
    EXPECT_FALSE(m_area->thumbnailWidget()->isHidden());
}

TEST_F(WorkAreaTest, BatchProgress)
{
    m_area->resetWorkArea(nullptr);
    m_area->show();
    // One material: no overlay, no message.
    m_area->materialBatchParseBegin(1);
    EXPECT_EQ(m_area->progress(), nullptr);
    m_area->materialsBatchParseEnd(1);
    EXPECT_TRUE(Testing::messageCalls().empty());
    struct Row
    {
        muint32 succeeded;
        QString text;
        int state;
    };
    // For a batch of 5, the number that succeeded picks the text. All 5 give the plain note, 3
    // give the note with 5 - 3 = 2 failures, and 0 gives the failure text with state 2 instead of
    // 0.
    const std::vector<Row> rows = {
        {5, QStringLiteral("Apply image settings to all finished"), 0},
        {3, QStringLiteral("Apply image settings to all finished,failures:2"), 0},
        {0, QStringLiteral("Applying the image settings failed"), 2},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so the count of one message further down belongs to this batch.
        Testing::clearLogs();
        m_area->materialBatchParseBegin(5);
        ASSERT_NE(m_area->progress(), nullptr);
        EXPECT_EQ(m_area->progress()->total(), 5);
        // Three starts leave the batch at 3 of 5. The end is accepted when the total equals the
        // started count plus one, and 5 is not 3 + 1, so the first end below must change nothing.
        for (muint32 k = 1; k <= 3; ++k)
            m_area->materialParseStart(k);
        m_area->materialsBatchParseEnd(row.succeeded); // total != done + 1: the overlay stays
        EXPECT_NE(m_area->progress(), nullptr);
        // With the fourth start 5 equals 4 + 1, so the same end call now removes the overlay.
        m_area->materialParseStart(4);
        m_area->materialsBatchParseEnd(row.succeeded);
        EXPECT_EQ(m_area->progress(), nullptr);
        // Exactly one message also proves that the early end above showed none.
        ASSERT_EQ(Testing::messageCalls().size(), 1u);
        EXPECT_EQ(Testing::messageCalls()[0].text, row.text);
        EXPECT_EQ(Testing::messageCalls()[0].state, row.state);
        // Checked fatally because the next line calls into the message.
        ASSERT_NE(m_area->message(), nullptr);
        m_area->message()->hide(); // the next batch shows it again
    }
}

// A note the page shows (an export finished, a save failed) is drawn whole inside the work
// area and centred over it, whatever sits above the area in the window (the title and tool
// bars of the main window) and whether the text is short or long.
TEST_F(WorkAreaTest, NotesAreDrawnWholeInsideTheArea)
{
    struct Row
    {
        int barAbove; // height of what the window shows above the work area
        QString text;
    };
    // With no bar, area and window share their origin, so a note placed in window coordinates
    // would still look right. The 88 pixel bar shifts the area down and exposes that mistake, and
    // the long text tests a note that needs much more room.
    const std::vector<Row> rows = {
        {0, QStringLiteral("Export finished.")},
        {88, QStringLiteral("Export finished.")},
        {88, QStringLiteral("Save failed: the folder is write-protected and no picture of the batch was written.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.barAbove << " " << row.text.toStdString());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QWidget;
        bar->setFixedHeight(row.barAbove);
        layout->addWidget(bar);
        layout->addWidget(m_area.get(), 1);
        m_area->show();
        window.resize(900, 600);
        window.show();
        // The layout sizes the area when the window appears. Before that the geometry read below
        // would not be the final one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        m_area->onShowMessage(0, row.text, true);
        BrixControl::CNomalMessage* note = m_area->message();
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        // As a child of the area the note has its geometry in the area's coordinates, which is
        // what allows the comparison with rect() below.
        EXPECT_EQ(note->parentWidget(), m_area.get());
        EXPECT_TRUE(m_area->rect().contains(note->geometry()))
            << note->x() << "," << note->y() << " " << note->width() << "x" << note->height() << " in "
            << m_area->width() << "x" << m_area->height();
        // The centre of an integer rectangle is rounded, so an even and an odd width can differ by
        // one pixel.
        EXPECT_NEAR(note->geometry().center().x(), m_area->rect().center().x(), 1);
        // The window keeps the area; the fixture owns it.
        m_area->hide();
        layout->removeWidget(m_area.get());
        // Without this the window's destructor would delete the area as its child, and the
        // fixture's unique_ptr would delete it a second time.
        m_area->setParent(nullptr);
    }
}

TEST_F(WorkAreaTest, FileNotificationLinksTheFolder)
{
    m_area->show();
    QTemporaryDir root;
    // Each name holds a character with a meaning in a URL or in HTML: a space, the fragment sign,
    // the escape sign, a quote that could end the attribute and a bracket that could open a tag.
    for (const QString& folderName : {QStringLiteral("with space"), QStringLiteral("hash#sign"), QStringLiteral("per%cent"),
                                      QStringLiteral("quote\"mark"), QStringLiteral("less<than")}) {
        SCOPED_TRACE(folderName.toStdString());
        const QString folder = root.path() + QStringLiteral("/") + folderName;
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/pic 1.jpg");
        // The file has to be a readable picture, so that the notification can show it; what it
        // depicts doesn't matter.
        QImage(40, 20, QImage::Format_RGB32).save(file, "JPEG");
        m_area->showFileNotification(QStringLiteral("Saved"), true, file);
        ASSERT_NE(m_area->notification(), nullptr);
        // Entries pile up in the one notification, each with its own link label, so the newest
        // link is the last in the list.
        const QList<BrixControl::CLabel*> links =
            m_area->notification()->findChildren<BrixControl::CLabel*>(QStringLiteral("notificationLink"));
        ASSERT_FALSE(links.isEmpty());
        const QString html = links.last()->text();
        // The order matters: first encoding for the URL, then escaping for HTML. The folder
        // "hash#sign" becomes "hash%23sign"; left as it was, everything after the sign would be
        // read as a fragment and the link would open another folder.
        const QString href = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded).toHtmlEscaped();
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(href))) << html.toStdString();
        // Looks for the raw bracket anywhere in the label's text, not just in the link, since it
        // would be taken for the start of a tag.
        EXPECT_FALSE(html.contains(QLatin1Char('<') + QStringLiteral("than")));
        QSignalSpy activated(links.last(), &QLabel::linkActivated);
        // The text the label hands out when clicked is the unescaped href; parsed it gives the folder.
        const QString unescaped = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
        EXPECT_EQ(QUrl(unescaped).toLocalFile(), folder);
        // As long as the pictures can be read, there is one picture label for each link.
        EXPECT_EQ(m_area->notification()->findChildren<BrixControl::CLabel*>(QStringLiteral("notificationPicture")).size(),
                  links.size());
    }
    // An unreadable picture: no picture label, the message and the link still shown.
    const int pictures =
        m_area->notification()->findChildren<BrixControl::CLabel*>(QStringLiteral("notificationPicture")).size();
    m_area->showFileNotification(QStringLiteral("Saved"), true, root.path() + QStringLiteral("/missing.jpg"));
    EXPECT_EQ(m_area->notification()->findChildren<BrixControl::CLabel*>(QStringLiteral("notificationPicture")).size(),
              pictures);
    // Up to the last call links and pictures were equal in number. The missing file adds a link
    // but no picture, hence one more link.
    EXPECT_EQ(m_area->notification()->findChildren<BrixControl::CLabel*>(QStringLiteral("notificationLink")).size(),
              pictures + 1);
}

TEST_F(WorkAreaTest, QuestionDialogs)
{
    // This question has three answers: Yes and Cancel are the standard buttons, and No is the
    // custom button at position 0.
    std::unique_ptr<BrixControl::CModalTipDialog> remove(createRemoveMaterialTipDialog(nullptr));
    EXPECT_TRUE(remove->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(remove->dialogSize(), 1);
    EXPECT_EQ(remove->dialogModel(), 2);
    EXPECT_EQ(remove->GetConfirmBtn()->text(), QStringLiteral("Yes"));
    EXPECT_EQ(remove->GetCancelBtn()->text(), QStringLiteral("Cancel"));
    ASSERT_NE(remove->GetNewCustomBtn(0), nullptr);
    EXPECT_EQ(remove->GetNewCustomBtn(0)->text(), QStringLiteral("No"));
    // The unique_ptr owns the dialog here. Left on, the attribute would also delete it when it
    // closes, and it would be destroyed twice.
    remove->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<BrixControl::CModalTipDialog> size(createTipDialog(nullptr));
    EXPECT_EQ(size->GetConfirmBtn()->text(), QStringLiteral("Yes"));
    // With two answers No takes the cancel button, so this dialog needs no custom one.
    EXPECT_EQ(size->GetCancelBtn()->text(), QStringLiteral("No"));
    EXPECT_EQ(size->dialogModel(), 2);
}

TEST_F(WorkAreaTest, RuleNumbers)
{
    struct Row
    {
        RuleTypeEnum kind;
        std::vector<int> taken;
        int expected;
    };
    // Both ends are included: range(11, 15) gives five numbers.
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    };
    // A rule gets the smallest free number of its kind's range: points 1 to 10, rectangles 11 to
    // 15, polygons 16 to 20, lines from 21. With 1 and 3 taken a point gets 2. With its whole
    // range taken it gets 22 and not 21, which is where lines begin.
    const std::vector<Row> rows = {
        {RuleType_Point, {}, 1},        {RuleType_Point, {1, 3}, 2},          {RuleType_Point, range(1, 10), 22},
        {RuleType_Rectangle, {}, 11},   {RuleType_Rectangle, range(11, 15), 22}, {RuleType_Polygon, {}, 16},
        {RuleType_Polygon, range(16, 20), 22}, {RuleType_Line, {}, 21},    {RuleType_Line, {21, 22}, 23},
        // Ellipses, circles and polylines count from 0, which the global rule holds here.
        {RuleType_Ellipse, {}, 1},      {RuleType_Circle, {1, 2}, 3},
    };
    for (const Row& row : rows) {
        std::vector<std::tuple<int, uint32_t, std::string, int>> rules;
        // Ids run from 1 on their own, so a gap in the taken numbers leaves no gap in the ids.
        int id = 1;
        // The numbers are held by point rules whatever kind the row asks for. A number therefore
        // counts as taken for every kind, no matter which kind holds it.
        for (int number : row.taken)
            rules.emplace_back(id++, RuleType_Point, "X" + std::to_string(number), number);
        bind(MaterialKind_StandardPicture, rules);
        EXPECT_EQ(m_area->nextRuleNumber(row.kind), row.expected) << int(row.kind);
    }
}

TEST_F(WorkAreaTest, RuleNames)
{
    bind(MaterialKind_StandardPicture, {{1, RuleType_Point, "P1", 1}, {2, RuleType_Point, "P2", 2}});
    // The first free place is used: after P1 and P2 comes P3, while with P2 alone, as in the next
    // case, P1 is given.
    EXPECT_EQ(m_area->nextRuleName(RuleType_Point), QStringLiteral("P3"));
    bind(MaterialKind_StandardPicture, {{2, RuleType_Point, "P2", 2}});
    EXPECT_EQ(m_area->nextRuleName(RuleType_Point), QStringLiteral("P1"));
    // A kind with another prefix counts for itself, so the existing point doesn't push the polygon
    // on to 2.
    EXPECT_EQ(m_area->nextRuleName(RuleType_Polygon), QStringLiteral("Po1"));
}

TEST_F(WorkAreaTest, RuleGeometry)
{
    bind(MaterialKind_StandardPicture);
    RuleInfo param;
    PointMeasureItem point(1);
    // The last pixel in both directions. Thousandths run from the first pixel to the last, so 100
    // of 100 and 50 of 50 both give 1000.
    point.setPos(kAreaW - 1, kAreaH - 1);
    ASSERT_TRUE(m_area->fillRuleGeometry(param, &point));
    EXPECT_EQ(param.iPointCount, 1u);
    EXPECT_EQ(param.points[0].x, 1000);
    EXPECT_EQ(param.points[0].y, 1000);
    point.setPos(0, 0);
    m_area->fillRuleGeometry(param, &point);
    EXPECT_EQ(param.points[0].x, 0);
    EXPECT_EQ(param.byOptions[5], 0);

    RectMeasureItem rect(2);
    // A box 41 wide from 10 encloses the pixels 10 to 50, and 21 high from 5 the pixels 5 to 25.
    // The far corner is the last enclosed pixel and not the edge behind it: 50 of 100 and 25 of 50
    // both give 500.
    rect.setRectInParent(QRectF(10, 5, 41, 21), true);
    ASSERT_TRUE(m_area->fillRuleGeometry(param, &rect));
    EXPECT_EQ(param.iPointCount, 4u);
    EXPECT_EQ(param.points[0].x, 100); // 10 of 100
    EXPECT_EQ(param.points[0].y, 100); // 5 of 50
    // Point 2 is the corner opposite point 0.
    EXPECT_EQ(param.points[2].x, 500);
    EXPECT_EQ(param.points[2].y, 500);

    PolygonMeasureItem polygon(3);
    QPolygonF vertices;
    // Two vertices more than a rule keeps: of the 12 the count below must stop at 10.
    for (int i = 0; i < 12; ++i)
        vertices << QPointF(i * 5, (i % 2) * 10);
    polygon.setPoints(vertices);
    ASSERT_TRUE(m_area->fillRuleGeometry(param, &polygon));
    EXPECT_EQ(param.iPointCount, 10u);

    CircleMeasureItem circle(4);
    // A circle is stored through its bounding box, so it has four points and the first is the
    // box's top left: 20 of 100 and 10 of 50, both 200.
    circle.setEllipseRect(QRectF(20, 10, 21, 21));
    ASSERT_TRUE(m_area->fillRuleGeometry(param, &circle));
    EXPECT_EQ(param.iPointCount, 4u);
    EXPECT_EQ(param.points[0].x, 200);
    EXPECT_EQ(param.points[0].y, 200);

    // Without a radiometric picture nothing is written.
    bind(MaterialKind_PlainPicture);
    RuleInfo untouched;
    EXPECT_FALSE(m_area->fillRuleGeometry(untouched, &point));
    // The count is still that of a new RuleInfo, which shows that the refusal left the structure
    // alone.
    EXPECT_EQ(untouched.iPointCount, 0u);
}

// A point anywhere inside a pixel is that pixel's rule: its thousandths come back as the same
// pixel where the picture is shown again and where the analysis measures it, for every pixel
// of the sides the cameras have.
TEST_F(WorkAreaTest, EveryPixelComesBackFromTheRulesThousandths)
{
    // Thousandths must tell neighbouring pixels apart. On a side of 640 they lie 1000 / 639 apart,
    // about 1.56, which is enough; a side of more than 1001 pixels could not be told apart this
    // way.
    const int sides[] = {64, 120, 160, 192, 256, 512, 640};
    for (size_t i = 0; i < std::size(sides); ++i) {
        const int w = sides[i];
        // Takes the side three places further on, wrapping round, so 64 is paired with 192 and 256
        // with 64. No pair is square, and a mix-up of width and height would show.
        const int h = sides[(i + 3) % std::size(sides)];
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(w).arg(h).toStdString());
        // The conversion uses the size of the bound picture, so each pair of sides needs a
        // material of its own.
        bind(MaterialKind_StandardPicture, {}, w, h);
        PointMeasureItem point(1);
        int wrong = 0;
        QString first;
        // Walks along the longer side, so every column and every row comes up, though not every
        // pairing of them.
        for (int p = 0; p < std::max(w, h); ++p) {
            // x stays at the last column once the width is used up, and y runs upwards from the
            // bottom and starts again when the height is. In a picture of 64 x 192, step 100 gives
            // the pixel (63, 91).
            const QPoint pixel(std::min(p, w - 1), std::min(h - 1 - p % h, h - 1));
            // A press at 0.999 still belongs to the same pixel; rounding to the nearest whole
            // number would move it to the next one.
            for (double within : {0.0, 0.25, 0.5, 0.75, 0.999}) {
                point.setPos(pixel.x() + within, pixel.y() + within);
                RuleInfo param;
                ASSERT_TRUE(m_area->fillRuleGeometry(param, &point));
                // The way back that is used when the picture is shown again.
                const QPoint kept(permilleToPixel(param.points[0].x, w), permilleToPixel(param.points[0].y, h));
                OndraSDK::MeasureRule record;
                // The way the analysis takes: the rule is converted into a measuring record for
                // the raw size and must name the same pixel.
                Rule(1, RuleType_Point, param).toAnalyzerRule(record, RawSize{uint32_t(w), uint32_t(h)});
                // A record without points counts as a wrong pixel, instead of being indexed while
                // empty.
                const QPoint measured = record.points.empty() ? QPoint(-1, -1)
                                                              : QPoint(record.points[0].x, record.points[0].y);
                PointMeasureItem shown(2);
                placeRuleItem(&shown, RulePointBlock::of(param), w, h);
                // The item is placed on the pixel's centre, whatever part of the pixel was
                // pressed: 10.0 and 10.999 are both shown at 10.5.
                const QPointF centre(pixel.x() + 0.5, pixel.y() + 0.5);
                if (kept != pixel || measured != pixel || shown.pos() != centre) {
                    // A size has up to 640 x 5 = 3200 presses. Just the first mismatch is
                    // described and the rest are counted, so one fault doesn't flood the report.
                    if (wrong++ == 0)
                        first = QStringLiteral("pressed at (%1, %2): kept (%3, %4), measured (%5, %6), shown at (%7, %8)")
                                    .arg(point.pos().x()).arg(point.pos().y()).arg(kept.x()).arg(kept.y())
                                    .arg(measured.x()).arg(measured.y()).arg(shown.pos().x()).arg(shown.pos().y());
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first: " << first.toStdString();
    }
}

// A box keeps the pixels it encloses: drawn over pixels 10..50 and 5..25 it is measured there,
// also after a move by a fraction of a pixel (the nearest pixels, the same size) and a resize.
TEST_F(WorkAreaTest, BoxesKeepThePixelsTheyEnclose)
{
    bind(MaterialKind_StandardPicture, {}, 101, 51);
    struct Row
    {
        QRectF box;
        QRect pixels;
    };
    // Position and size are rounded to the nearest pixel separately. A start of 10.3 gives 10 and
    // 10.6 gives 11, both still 41 wide, so the last column is 50 or 51. A width of 43.6 becomes
    // 44 and ends at 53. A box of 0.2 still keeps one pixel.
    const Row rows[] = {
        {QRectF(10, 5, 41, 21), QRect(QPoint(10, 5), QPoint(50, 25))},
        {QRectF(10.3, 5.2, 41, 21), QRect(QPoint(10, 5), QPoint(50, 25))},
        {QRectF(10.6, 5.7, 41, 21), QRect(QPoint(11, 6), QPoint(51, 26))},
        {QRectF(10, 5, 43.6, 21.2), QRect(QPoint(10, 5), QPoint(53, 25))},
        {QRectF(0, 0, 101, 51), QRect(QPoint(0, 0), QPoint(100, 50))},
        {QRectF(40, 20, 0.2, 0.2), QRect(QPoint(40, 20), QPoint(40, 20))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(row.box.x()).arg(row.box.y()).arg(row.box.width()).arg(row.box.height()).toStdString());
        RectMeasureItem rect(2);
        rect.setRectInParent(row.box, true);
        EggMeasureItem egg(3);
        egg.setEllipseRect(row.box);
        // A rectangle and an ellipse over the same box must give the same four corners.
        for (MeasureItem* item : {static_cast<MeasureItem*>(&rect), static_cast<MeasureItem*>(&egg)}) {
            RuleInfo param;
            ASSERT_TRUE(m_area->fillRuleGeometry(param, item));
            ASSERT_EQ(param.iPointCount, 4u);
            const QPoint topLeft(permilleToPixel(param.points[0].x, 101), permilleToPixel(param.points[0].y, 51));
            const QPoint bottomRight(permilleToPixel(param.points[2].x, 101), permilleToPixel(param.points[2].y, 51));
            // A QRect made from two points includes both of them, so 10 to 50 is 41 wide, the same
            // way the expected rows are written.
            EXPECT_EQ(QRect(topLeft, bottomRight), row.pixels);
            // Shown again: the box along the pixels' outer edges.
            RectMeasureItem shown(4);
            placeRuleItem(&shown, RulePointBlock::of(param), 101, 51);
            // In scene coordinates the box ends behind its last pixel: pixels 10 to 50 are drawn
            // from 10 to 51, which is the width of 41 again.
            EXPECT_EQ(shown.rectInParent(), QRectF(row.pixels.x(), row.pixels.y(), row.pixels.width(), row.pixels.height()));
        }
    }
}

TEST_F(WorkAreaTest, OneDrawnRule)
{
    m_area->resetWorkArea(nullptr);
    makeCurrentStripItem();
    bind(MaterialKind_StandardPicture, {{1, RuleType_Point, "P1", 1}});
    // All three signals write into one list, because separate spies would count them but not show
    // which came first.
    QStringList order;
    QObject::connect(m_area.get(), &WorkAreaWidget::signalResetDrawTool, [&] { order << QStringLiteral("reset"); });
    RuleInfo added;
    // The signal also has a form that carries a list of ids, used for pasted rules; this one
    // reports a single drawn rule.
    QObject::connect(m_area.get(), qOverload<muint32, RuleInfo, RuleTypeEnum>(&WorkAreaWidget::signalAddRule),
            [&](muint32 id, RuleInfo param, RuleTypeEnum kind) {
                order << QStringLiteral("add %1 %2").arg(id).arg(int(kind));
                added = param;
            });
    QObject::connect(m_area.get(), &WorkAreaWidget::signalReSetDiagnos, [&] { order << QStringLiteral("diagnos"); });
    struct Row
    {
        MeasureItem* item;
        int kind;
        bool diagnosed, enhancement, csv;
    };
    // The id -1 marks an item that doesn't have a rule yet; the slot is expected to write the new
    // id into it.
    auto* line = new LineMeasureItem(-1);
    line->setLine(QLineF(0, 0, 50, 25));
    auto* ellipse = new EggMeasureItem(-1);
    ellipse->setEllipseRect(QRectF(10, 10, 20, 10));
    for (const Row& row : {Row{line, RuleType_Line, true, false, true}, Row{ellipse, RuleType_Ellipse, false, true, false}}) {
        order.clear();
        QMetaObject::invokeMethod(m_area.get(), "onRuleInsert", Q_ARG(Tarvik::MeasureItem*, row.item));
        // The drawing tool is reset before the rule is announced, and the diagnosis follows for
        // the line alone. Both rows expect id 2: a drawn rule is announced by the signal and
        // nothing in this test adds it to the material, so 2 is still free for the ellipse.
        QStringList expected{QStringLiteral("reset"), QStringLiteral("add 2 %1").arg(row.kind)};
        if (row.diagnosed)
            expected << QStringLiteral("diagnos");
        EXPECT_EQ(order, expected);
        EXPECT_EQ(row.item->ruleId(), 2);
        // The offered actions depend on the kind: the ellipse encloses a region and offers
        // enhancement, the line offers the CSV export.
        EXPECT_EQ(row.item->adornmentValue(MeasureItem::EnhancementActionVisible).toBool(), row.enhancement);
        EXPECT_EQ(row.item->adornmentValue(MeasureItem::ExportCsvActionVisible).toBool(), row.csv);
        // The measuring conditions come from the global rule set up in bind(), not from defaults.
        EXPECT_FLOAT_EQ(added.fEmissivity, 0.93f);
        EXPECT_FLOAT_EQ(added.fDistance, 4.5f);
        EXPECT_FLOAT_EQ(added.fReflectedTemp, 21.0f);
        // The statistics the global rule shows (maximum, minimum, average, temperature
        // difference) are the new rule's; the centre and the area flag are the kind's own.
        EXPECT_EQ(added.byOptions[0], 1);
        EXPECT_EQ(added.byOptions[1], 1);
        EXPECT_EQ(added.byOptions[2], 0);
        EXPECT_EQ(added.byOptions[3], 0);
        EXPECT_EQ(added.byOptions[4], 1);
        EXPECT_EQ(added.byOptions[5], 0); // the area flag: the picture's area capability
        EXPECT_EQ(added.iAlarmType, 0);
    }
    delete line;
    delete ellipse;

    // Decision: an id of 100 or more is never given; the smallest free one below is.
    bind(MaterialKind_StandardPicture, {{1, RuleType_Point, "P1", 1}, {99, RuleType_Point, "P2", 2}});
    PointMeasureItem point(-1);
    QMetaObject::invokeMethod(m_area.get(), "onRuleInsert", Q_ARG(Tarvik::MeasureItem*, &point));
    EXPECT_EQ(point.ruleId(), 2);

    // The rule limit: the global rule and 31 rules take one more; 32 refuse it.
    for (int count : {31, 32}) {
        std::vector<std::tuple<int, uint32_t, std::string, int>> rules;
        // The global rule isn't in this count, so 31 here makes 32 rules in the material before
        // the new one arrives.
        for (int id = 1; id <= count; ++id)
            rules.emplace_back(id, RuleType_Point, "P" + std::to_string(id), 0);
        bind(MaterialKind_StandardPicture, rules);
        PointMeasureItem next(-1);
        order.clear();
        QMetaObject::invokeMethod(m_area.get(), "onRuleInsert", Q_ARG(Tarvik::MeasureItem*, &next));
        EXPECT_EQ(next.isInsertRefused(), count == 32) << count;
        // The tool is reset even when the rule is refused, so the reset can't depend on the
        // outcome.
        EXPECT_EQ(order.first(), QStringLiteral("reset"));
    }
    // A plain picture takes no rule.
    bind(MaterialKind_PlainPicture);
    PointMeasureItem plain(-1);
    QMetaObject::invokeMethod(m_area.get(), "onRuleInsert", Q_ARG(Tarvik::MeasureItem*, &plain));
    EXPECT_TRUE(plain.isInsertRefused());
}

TEST_F(WorkAreaTest, PastedRules)
{
    m_area->resetWorkArea(nullptr);
    makeCurrentStripItem();
    bind(MaterialKind_StandardPicture, {{1, RuleType_Point, "P1", 1}});
    // The list mixes what a paste may contain: a difference, an item that already has a rule and
    // two new ones. Just the items with -1 may be given an id.
    auto* difference = new LineMeasureItem(5);
    difference->setArit(true);
    auto* existing = new PointMeasureItem(1);
    auto* first = new PointMeasureItem(-1);
    auto* second = new RectMeasureItem(-1);
    second->setRectInParent(QRectF(1, 1, 10, 10), true);
    // A paste is announced by one signal with the list of new ids, not by one signal for each
    // rule.
    QSignalSpy lists(m_area.get(), qOverload<QList<muint32>>(&WorkAreaWidget::signalAddRule));
    QSignalSpy selected(m_area.get(), &WorkAreaWidget::signalSelectRule);
    QSignalSpy diagnos(m_area.get(), &WorkAreaWidget::signalReSetDiagnos);
    QMetaObject::invokeMethod(m_area.get(), "onRuleInsert",
                              Q_ARG(QList<Tarvik::MeasureItem*>, (QList<MeasureItem*>{difference, existing, first, second})));
    EXPECT_EQ(difference->ruleId(), 5);
    EXPECT_FALSE(difference->isInsertRefused());
    EXPECT_EQ(existing->ruleId(), 1);
    ASSERT_EQ(lists.count(), 1);
    const auto ids = lists.at(0).at(0).value<QList<muint32>>();
    // Ids follow the order of the list, so the point gets 2 and the rectangle 3; items that kept
    // their id don't appear.
    EXPECT_EQ(ids, (QList<muint32>{2, 3}));
    // The global rule, rule 1 and the two new ones. Unlike a drawn rule, a pasted one is in the
    // model by the time the slot returns.
    EXPECT_EQ(m_paramModel.getRuleMap().size(), 4u);
    ASSERT_EQ(selected.count(), 1);
    // The last pasted rule ends up selected, and this is reported once.
    EXPECT_EQ(selected.at(0).at(0).toUInt(), 3u);
    // One diagnosis covers the whole paste.
    EXPECT_EQ(diagnos.count(), 1);
    // An empty list still reports.
    QMetaObject::invokeMethod(m_area.get(), "onRuleInsert", Q_ARG(QList<Tarvik::MeasureItem*>, QList<MeasureItem*>{}));
    EXPECT_EQ(lists.count(), 2);
    // The casts give the braced list a single element type; without them it could not be deduced
    // from three different item classes.
    for (MeasureItem* item : {static_cast<MeasureItem*>(difference), static_cast<MeasureItem*>(existing),
                              static_cast<MeasureItem*>(first), static_cast<MeasureItem*>(second)})
        delete item;
}

TEST_F(WorkAreaTest, MovedRule)
{
    m_area->resetWorkArea(nullptr);
    makeCurrentStripItem();
    bind(MaterialKind_StandardPicture, {{1, RuleType_Point, "P1", 1}, {2, RuleType_Ellipse, "Ep1", 0}});
    // A move is reported on one of two ways, and the counts below show which was taken: this
    // signal for an ordinary change, the next one when the region is being enhanced.
    QSignalSpy changed(m_area.get(), &WorkAreaWidget::signalRuleParamChanged);
    QSignalSpy roi(m_area.get(), qOverload<muint32, RuleInfo>(&WorkAreaWidget::signalRoiDeal));
    QSignalSpy diagnos(m_area.get(), &WorkAreaWidget::signalReSetDiagnos);
    // An item outside the scene is enough, as its id of 1 connects it with the rule.
    PointMeasureItem point(1);
    point.setPos(kAreaW - 1, 0);
    // The slot is found by this exact spelling, so the string has to change together with the
    // slot's name.
    QMetaObject::invokeMethod(m_area.get(), "onRulePostionModified", Q_ARG(Tarvik::MeasureItem*, &point));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 1u);
    // The third argument carries the new parameters: x 100 of 100 has become 1000.
    EXPECT_EQ(changed.at(0).at(2).value<RuleInfo>().points[0].x, 1000);
    EXPECT_EQ(diagnos.count(), 1);
    EggMeasureItem ellipse(2);
    // While enhancement is checked, a move goes out as a region to enhance and not as a parameter
    // change, so the count of changes stays at 1.
    ellipse.applyAdornment(MeasureItem::EnhancementActionChecked, true, QString());
    QMetaObject::invokeMethod(m_area.get(), "onRulePostionModified", Q_ARG(Tarvik::MeasureItem*, &ellipse));
    EXPECT_EQ(roi.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // With enhancement off the same item takes the ordinary way again and the count of changes
    // rises to 2.
    ellipse.applyAdornment(MeasureItem::EnhancementActionChecked, false, QString());
    QMetaObject::invokeMethod(m_area.get(), "onRulePostionModified", Q_ARG(Tarvik::MeasureItem*, &ellipse));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(diagnos.count(), 1); // an ellipse is not diagnosed
}
