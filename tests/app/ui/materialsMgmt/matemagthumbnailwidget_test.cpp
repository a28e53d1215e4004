// The library window's working-set strip: buttons and title by the scene's count and the
// working set's group kinds, folding, the clear confirmation, the way into the analysis and
// report modules, and replacing the scene.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// StripCountTitle::translate() compares against this context and stripKey() looks texts up in it,
// so the title with its count and the expected button texts come from one place.
const char* const kStripContext = "Tarvik::MateMagThumbnailWidget";

// While no installed translator answers for a key, QCoreApplication::translate() gives the key
// itself back, so stripKey("Clear") is "Clear". The checks therefore compare which key the strip
// uses, not the wording shown to users.
QString stripKey(const char* key)
{
    return QCoreApplication::translate(kStripContext, key);
}

// The title's text with its count placeholder (the tests run without the program's texts).
class StripCountTitle : public QTranslator
{
public:
    // A null string tells Qt that this translator has no answer, and the lookup goes on and ends
    // at the key. An empty but non-null string would count as a translation and blank the other
    // texts.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QByteArray(context) == kStripContext && QByteArray(source) == "PatientsName"
            ? QStringLiteral("Materials (%1)")
            : QString();
    }
    // A QTranslator that has loaded no file calls itself empty, and installTranslator() then
    // returns false and sends no language change event. This one answers from code, so it has to
    // say that it holds texts.
    bool isEmpty() const override { return false; }
};

// A module tab whose consent to being left is set by the test. AnalyseAndReportModules sets allow
// before the click and reads asked after it, which tells a refusal apart from a question that was
// not put.
struct LeaveAnswerTab : TabWindow
{
    bool canLeave() override
    {
        ++asked;
        return allow;
    }
    bool allow = true;
    int asked = 0;
};

// The key serves as group key and as part of the name: key 1 gives "IR_1.jpg".
FileListItem* stripItem(int key)
{
    auto* entry = new FileListItem;
    entry->setGroupKey(key);
    entry->setName(QStringLiteral("IR_%1.jpg").arg(key));
    return entry;
}

class MateMagThumbnailWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the strip is built, so that a title set during construction already has
        // its count placeholder.
        QCoreApplication::installTranslator(&m_texts);
        m_manager = new CollectionManager();
        m_manager->setObjectName(QStringLiteral("CollectionManager"));
        ASSERT_TRUE(m_manager->initTakedCollections());
        // Checks that the program's own lookup yields this manager before the strip is built.
        // Otherwise setGroups() could fill a working set other than the one the lookup leads to.
        ASSERT_EQ(findCollectionManager(), m_manager);
        m_strip = std::make_unique<MateMagThumbnailWidget>();
    }
    void TearDown() override
    {
        // The strip and the frame go while the manager still exists, and the translator is removed
        // last, after the widgets that may ask for texts.
        m_strip.reset();
        m_frame.reset();
        delete m_manager;
        QCoreApplication::removeTranslator(&m_texts);
    }
    // Replaces the working set by one new group for each kind: { 2, 2, 1 } makes three groups, and
    // {} leaves the set empty.
    void setGroups(std::initializer_list<int> kinds)
    {
        TakedCollection* work = m_manager->getWorkCollection();
        work->clearMaterialGroups();
        std::vector<MaterialGroup*> groups;
        for (int kind : kinds)
            groups.push_back(new MaterialGroup({}, {}, kind));
        work->setMaterialGroups(groups);
    }
    // The main frame with the analysis tab (when asked), the report tab with its editor (or a
    // report tab without one) and a library tab that is current.
    void makeFrame(bool analysis, bool editor)
    {
        // Assigning the new frame destroys an earlier one. m_analysis and m_editor are set only in
        // their own branches below, so a caller that builds several frames has to null both first,
        // or they keep pointing into the old frame.
        m_frame = std::make_unique<EditorMainFrame>();
        auto* library = new TabWindow;
        m_frame->addModuleTab(library, QStringLiteral("MATERIAL_MGMT"), QIcon());
        if (analysis) {
            m_analysis = new LeaveAnswerTab;
            m_frame->addModuleTab(m_analysis, QStringLiteral("FILE_ANALYSIS"), QIcon());
        }
        if (editor) {
            auto* report = new ExportReportTabWindow;
            report->initModule();
            m_frame->addModuleTab(report, QStringLiteral("EXPORT_REPORT"), QIcon());
            m_editor = m_frame->findExportReportWidget();
            // A failed ASSERT in a helper leaves the helper, not the test: the test body would go
            // on with a null m_editor and without the switch to the library tab.
            ASSERT_NE(m_editor, nullptr);
        } else {
            m_frame->addModuleTab(new TabWindow, QStringLiteral("EXPORT_REPORT"), QIcon());
        }
        // Switched last, so that the current tab is known whatever the adding of tabs did, and a
        // later change of tab comes from the button.
        m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    }
    // A missing child is recorded as a failure, but the null pointer is still returned. Tests that
    // use several children assert on the pointers before they dereference them.
    template <typename W> W* child(const char* name) const
    {
        auto* widget = m_strip->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    StripCountTitle m_texts;
    CollectionManager* m_manager = nullptr;
    std::unique_ptr<MateMagThumbnailWidget> m_strip;
    std::unique_ptr<EditorMainFrame> m_frame;
    // Both point into the tabs of the current m_frame and dangle once it is reset.
    LeaveAnswerTab* m_analysis = nullptr;
    ExportReportWidget* m_editor = nullptr;
};

// The cases run on one scene and build on each other, so their order matters: the third adds a
// single item to the two left by the second, and the fourth empties the scene again.
TEST_F(MateMagThumbnailWidgetTest, ButtonsAndTitleFollowTheCount)
{
    auto* analyze = child<QPushButton>("analyzeButton");
    auto* report = child<QPushButton>("reportButton");
    auto* clear = child<QPushButton>("clearButton");
    auto* title = child<QLabel>("labelTitle");
    auto* folded = child<VLabel>("labelNum");
    ASSERT_TRUE(analyze && report && clear && title && folded);
    EXPECT_EQ(analyze->text(), stripKey("AnalysisOfTheyOFPbTHG"));
    EXPECT_EQ(report->text(), stripKey("ReportButton"));
    EXPECT_EQ(clear->toolTip(), stripKey("Clear"));
    EXPECT_TRUE(child<QPushButton>("pickupButton")->isEnabled());

    // The scene is a local of the test and ends before TearDown() destroys the strip, so the strip
    // outlives the scene it was given.
    FileListScene scene;
    m_strip->setFileListScene(&scene);
    EXPECT_EQ(child<QGraphicsView>("m_pThumbnailView")->scene(), &scene);
    struct Case
    {
        const char* what;
        std::initializer_list<int> kinds; // the working set's groups
        int items; // the scene's items after the step
        bool analyzeOn;
        bool reportOn;
        const char* analyzeTip;
        const char* reportTip;
    };
    // Analyse and clear need items in the scene; the report also needs a group that is not of kind
    // 2. With { 2, 2 } and two items the report stays off and its tip gives the reason; adding a
    // group of kind 1 and a third item turns it on.
    const Case cases[] = {
        { "start", {}, 0, false, false, "PleaseaddmoremateMsg", "PleaseaddmoremateMsg" },
        { "videos only", { 2, 2 }, 2, true, false, "AnalysisOfTheyOFPbTHG", "ThehotvideodoeMsg" },
        { "a picture added", { 2, 2, 1 }, 3, true, true, "AnalysisOfTheyOFPbTHG", "ReportButton" },
        { "emptied", {}, 0, false, false, "PleaseaddmoremateMsg", "PleaseaddmoremateMsg" },
    };
    for (const Case& c : cases) {
        // The groups come before the items: the strip reacts to the scene's count, and by then the
        // working set must hold the kinds the report button is judged by.
        setGroups(c.kinds);
        if (c.items == 0)
            scene.clearItems();
        // Adds just the missing items and numbers them on: going from 2 to 3 items adds the one
        // with key 3.
        while (scene.fileListItems().size() < c.items)
            scene.addFileListItem(stripItem(scene.fileListItems().size() + 1));
        EXPECT_EQ(analyze->isEnabled(), c.analyzeOn) << c.what;
        EXPECT_EQ(clear->isEnabled(), c.analyzeOn) << c.what;
        EXPECT_EQ(report->isEnabled(), c.reportOn) << c.what;
        EXPECT_EQ(analyze->toolTip(), stripKey(c.analyzeTip)) << c.what;
        EXPECT_EQ(report->toolTip(), stripKey(c.reportTip)) << c.what;
        const QString expected = QStringLiteral("Materials (%1)").arg(c.items);
        EXPECT_EQ(title->text(), expected) << c.what;
        EXPECT_EQ(folded->labelText(), expected) << c.what;
        EXPECT_EQ(folded->toolTip(), expected) << c.what;
    }
}

TEST_F(MateMagThumbnailWidgetTest, FoldingAndClearing)
{
    auto* main = child<QWidget>("mainWidget");
    auto* buttons = child<QWidget>("pBtnsContainer");
    auto* bar = child<QWidget>("pickupWidget");
    auto* folded = child<VLabel>("labelNum");
    ASSERT_TRUE(main && buttons && bar && folded);
    const auto layout = [&] {
        // isHidden() tells whether the widget itself was hidden. The strip is not shown in this
        // test, so isVisible() would be false for the three widgets in either state.
        return std::vector<bool> { main->isHidden(), buttons->isHidden(), bar->isHidden() };
    };
    const std::vector<bool> unfolded = layout();
    EXPECT_EQ(unfolded, (std::vector<bool> { false, false, true }));
    child<QPushButton>("pickupButton")->click();
    EXPECT_EQ(layout(), (std::vector<bool> { true, true, false }));
    child<QPushButton>("pickupButton")->click();
    EXPECT_EQ(layout(), unfolded);
    // Folded through the slot this time, so that the click on the folded label has something to
    // unfold.
    m_strip->onPickUpBtnClicked();
    QTest::mouseClick(folded, Qt::LeftButton);
    EXPECT_EQ(layout(), unfolded);

    QSignalSpy cleared(m_strip.get(), &MateMagThumbnailWidget::signalClearAll);
    // The refusal comes first because the spy is not cleared between the rounds: it counts 0 after
    // the refusal and 1 after the consent.
    for (const bool confirm : { false, true }) {
        // The log is emptied in each round, or the second one would find two calls where exactly
        // one is expected.
        T::clearModalCalls();
        T::ScopedModalAnswerer answerer(confirm ? T::accept() : T::reject());
        m_strip->onClearBtnClicked();
        const std::vector<T::ModalCall> calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].size, 1);
        EXPECT_EQ(calls[0].model, 3);
        EXPECT_EQ(calls[0].text, stripKey("emptyAllMaterialInTheSheet"));
        EXPECT_TRUE(calls[0].buttons.contains(stripKey("UndoMerge"))
            && calls[0].buttons.contains(stripKey("Clear")));
        EXPECT_EQ(cleared.size(), confirm ? 1 : 0);
    }
}

TEST_F(MateMagThumbnailWidgetTest, AnalyseAndReportModules)
{
    // One press of a button in a new frame: which tabs exist, whether the analysis tab lets itself
    // be left, and what must follow.
    struct Case
    {
        const char* what;
        bool analysisTab;
        bool editor;
        bool leave;
        bool report; // the report button, else the analyse button
        QString currentAfter;
        int asked;
        int reloads;
    };
    // A refusal costs one question and keeps the library tab. Without the editor the question is
    // still put once and the tab stays too; without the analysis tab nobody is asked and the
    // report does not open. The analyse button puts no question in either of its cases.
    const Case cases[] = {
        { "analyse", true, true, true, false, "FILE_ANALYSIS", 0, 0 },
        { "analyse without its tab", false, true, true, false, "MATERIAL_MGMT", 0, 0 },
        { "report refused", true, true, false, true, "MATERIAL_MGMT", 1, 0 },
        { "report", true, true, true, true, "EXPORT_REPORT", 1, 1 },
        { "report without editor", true, false, true, true, "MATERIAL_MGMT", 1, 0 },
        { "report without analysis", false, true, true, true, "MATERIAL_MGMT", 0, 0 },
    };
    for (const Case& c : cases) {
        // makeFrame() sets these only for tabs it makes, and the previous round's frame is gone,
        // so stale pointers would be dereferenced below.
        m_analysis = nullptr;
        m_editor = nullptr;
        makeFrame(c.analysisTab, c.editor);
        if (m_analysis)
            m_analysis->allow = c.leave;
        T::clearModalCalls();
        {
            // The editor's reload asks for the templates first: accepted.
            T::ScopedModalAnswerer answerer([](QDialog*, const T::ModalCall& call) {
                // Only the template dialog is accepted. Another dialog is rejected, so it can
                // neither block the test nor let an unexpected step through.
                return call.className.endsWith(QLatin1String("ChooseTemplateDialog")) ? int(QDialog::Accepted)
                                                                                      : int(QDialog::Rejected);
            });
            if (c.report)
                m_strip->onReportBtnClicked();
            else
                m_strip->onAnalyzeBtnClicked();
        }
        EXPECT_EQ(m_frame->currentTabName(), c.currentAfter) << c.what;
        EXPECT_EQ(m_analysis ? m_analysis->asked : 0, c.asked) << c.what;
        if (m_editor) {
            int reloads = 0;
            // The reload is seen by its template dialog in the log of modal calls, which was
            // emptied before the click.
            for (const T::ModalCall& call : T::modalCalls())
                reloads += call.className.endsWith(QLatin1String("ChooseTemplateDialog")) ? 1 : 0;
            EXPECT_EQ(reloads, c.reloads) << c.what;
            // The flag must be true exactly when no reload took place, so the refused report and
            // the analyse cases expect it set.
            EXPECT_EQ(m_editor->pageViewReset(), c.reloads == 0) << c.what;
        }
        m_frame.reset();
    }
}

// Setting a second scene ends the link to the first, and a null scene is ignored instead of
// clearing the view. Two items in the first scene leave the title at "Materials (0)"; one item in
// the second makes it "Materials (1)".
TEST_F(MateMagThumbnailWidgetTest, ASecondSceneReplacesTheFirst)
{
    FileListScene first;
    FileListScene second;
    auto* title = child<QLabel>("labelTitle");
    m_strip->setFileListScene(&first);
    m_strip->setFileListScene(&second);
    m_strip->setFileListScene(nullptr);
    EXPECT_EQ(m_strip->fileListScene(), &second);
    EXPECT_EQ(child<QGraphicsView>("m_pThumbnailView")->scene(), &second);
    first.addFileListItem(stripItem(1));
    first.addFileListItem(stripItem(2));
    EXPECT_EQ(title->text(), QStringLiteral("Materials (0)"));
    second.addFileListItem(stripItem(1));
    EXPECT_EQ(title->text(), QStringLiteral("Materials (1)"));
}

} // namespace
