// The template box of the report editor over a loaded template manager: the preselected row
// of the popover (the page's template, else the default one), the popover before the templates
// have loaded, the chosen row announced with its kind, the choose dialog of tool mode, the
// shown template name and the page's miniature.
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/ExportReport/templateMgr/templatemgr_fixtures.h"
#include "tests/fixtures/message_log.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGraphicsView>
#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QHelpEvent>
#include <QToolTip>

namespace {

using namespace Tarvik;
using namespace TemplateMgrTest;
using BrixControl::Testing::ModalCall;

// What the popover showed while it was open.
struct PopoverSeen
{
    // Stays 0 when a click on the change button runs no modal dialog, which is how the tests tell
    // that nothing was shown.
    int opened = 0;
    QString className;
    QStringList selectedNames;
    // Remains an invalid QSize when the modal call carries no dialog.
    QSize size;
    // The tip over the first row and whether the list took the tool-tip event.
    QString firstRowTip;
    bool tipConsumed = false;
};

// Opens the popover through the change button; the answerer notes what it shows, clicks the
// row of the name when given one, and closes it.
PopoverSeen runPopover(ReportTemplateSettingWidget& box, const QString& click = QString())
{
    // The answerer writes into this object by reference while the button's click is still on the
    // stack, so the result is complete as soon as the click returns.
    PopoverSeen seen;
    BrixControl::Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const ModalCall& call) {
        ++seen.opened;
        seen.className = call.className;
        seen.size = dialog ? dialog->size() : QSize();
        // The list has to be fetched in here: it exists only while the popover is open, and
        // popoverList() gives null again afterwards.
        BrixControl::CListView* list = box.popoverList();
        if (list && list->selectionModel()) {
            // Read before any click is sent, so these are the preselected rows. Comparing with a
            // one-name list therefore also checks that exactly one row is selected.
            for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
                seen.selectedNames.append(index.data(TemplateNameRole).toString());
            // visualRect() answers in viewport coordinates, so the help event below goes to the
            // viewport and not to the list itself.
            const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
            QHelpEvent tip(QEvent::ToolTip, row, list->viewport()->mapToGlobal(row));
            seen.tipConsumed = QCoreApplication::sendEvent(list->viewport(), &tip);
            seen.firstRowTip = QToolTip::text();
            // The tip belongs to the application and not to the list, so it is taken down here
            // instead of being left over for the next popover.
            QToolTip::hideText();
            // The click is only the list's signal, sent by hand for the row whose TemplateNameRole
            // matches. A name that no row has sends nothing.
            if (!click.isEmpty()) {
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    const QModelIndex index = list->model()->index(row, 0);
                    if (index.data(TemplateNameRole).toString() == click)
                        emit list->clicked(index);
                }
            }
        }
        // Rejected is returned after a click too, so a row announced by the box cannot come from
        // an accepted dialog.
        return int(QDialog::Rejected);
    });
    box.changeButton()->click();
    return seen;
}

// Sets up a template folder on disk and a scene with one current content page. Each test builds
// its own manager afterwards, so the manager finds the files already written.
class TemplateBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok());
        ASSERT_TRUE(home.writeDefaults(QStringLiteral("Standard")));
        ASSERT_TRUE(QDir().mkpath(kindFolder(1)));
        // This is the template the box falls back to when the page names none it knows, while "X"
        // below plays the user's own template.
        ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("DoubleRadioAndCommon.art"), 5, true));
        ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("X.art"), 6));
        scene.setCurrentPage(&page);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the page before the scene, so the page is
        // detached first and the scene is not left with a destroyed current page.
        scene.setCurrentPage(nullptr);
        // The mode lives in the application-wide context and would carry over into later tests.
        // TearDown also runs after a failed assertion, so the reset belongs here and not at the
        // end of the tool mode test.
        if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance()))
            server->context()->mode = 0;
    }

    TemplateHome home;
    ReportScene scene;
    ContentPageItemObj page;
};

// One box is reused for four openings, so each expectation also shows that the preselection is
// worked out anew from the page's present title.
TEST_F(TemplateBoxTest, ThePopoverPreselectsThePagesTemplateOrTheDefaultOne)
{
    ReportTemplateMgr manager;
    // The rows arrive some time after the manager is built. Without the wait the popover would not
    // open at all, as the next test shows.
    ASSERT_TRUE(waitForRows(manager.templateModel(1), 4));
    ReportTemplateSettingWidget box;
    box.setTemplateMgr(&manager);
    box.setPreviewScene(&scene);
    // The items are not owned here; they belong to the manager's model, which outlives this list.
    QList<QPair<QStandardItem*, int>> chosen;
    QObject::connect(&box, &ReportTemplateSettingWidget::signalReportTemplateSelected, &box,
                     [&chosen](QStandardItem* item, int kind) { chosen.append({item, kind}); });

    // A page made from the user template "X".
    page.setTitle(QStringLiteral("X"));
    PopoverSeen seen = runPopover(box);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.className, QStringLiteral("BrixControl::CPopoverDialog"));
    EXPECT_EQ(seen.selectedNames, QStringList{QStringLiteral("X")});
    EXPECT_EQ(seen.size, QSize(350, 245));
    EXPECT_TRUE(seen.tipConsumed);
    // The tip is compared with the item's display text, not with the TemplateNameRole used to find
    // rows.
    EXPECT_EQ(seen.firstRowTip, manager.templateModel(1)->item(0)->text());
    // Without this check two empty strings would pass the comparison above.
    EXPECT_FALSE(seen.firstRowTip.isEmpty());
    // Preselecting a row must not count as choosing it.
    EXPECT_EQ(chosen.count(), 0);

    // A name no row has: the default template's row.
    page.setTitle(QStringLiteral("Gone"));
    seen = runPopover(box);
    EXPECT_EQ(seen.selectedNames, QStringList{QStringLiteral("DoubleRadioAndCommon")});

    // No content page current (a cover page or none): the default row too.
    scene.setCurrentPage(nullptr);
    seen = runPopover(box);
    EXPECT_EQ(seen.selectedNames, QStringList{QStringLiteral("DoubleRadioAndCommon")});
    scene.setCurrentPage(&page);

    // A click on a row announces that row with kind 1.
    page.setTitle(QStringLiteral("X"));
    // "X" is preselected while another row is clicked, so announcing the preselected row by
    // mistake would be noticed.
    seen = runPopover(box, QStringLiteral("LargeCommon"));
    ASSERT_EQ(chosen.count(), 1);
    QStandardItem* item = chosen.at(0).first;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->data(TemplateNameRole).toString(), QStringLiteral("LargeCommon"));
    // The announced item is the manager's own, not a copy made for the popover.
    EXPECT_EQ(item->model(), manager.templateModel(1));
    EXPECT_EQ(chosen.at(0).second, 1);
    EXPECT_EQ(box.popoverList(), nullptr);
}

TEST_F(TemplateBoxTest, BeforeTheTemplatesHaveLoadedNothingIsShown)
{
    // Declared outside the inner scope so that the log can still be read once the manager and the
    // box are gone.
    TestLog::MessageLog log({QtCriticalMsg});
    int opened = 0;
    {
        ReportTemplateMgr manager;
        ReportTemplateSettingWidget box;
        box.setTemplateMgr(&manager);
        box.setPreviewScene(&scene);
        ASSERT_NE(manager.templateModel(1), nullptr);
        // The precondition of the test: the model exists from the start but has no rows yet. Had
        // the loading already finished, the popover would open and the test would prove nothing.
        ASSERT_EQ(manager.templateModel(1)->rowCount(), 0);
        opened = runPopover(box).opened;
        // The pending loads are finished while the manager is still alive, before the scope ends
        // and destroys it.
        ASSERT_TRUE(drainLoads());
    }
    EXPECT_EQ(opened, 0);
    EXPECT_GT(log.count(QStringLiteral("template not exist!")), 0) << log.lines().join('|').toStdString();

    // Without a manager, or without the editor's scene, nothing is shown either.
    ReportTemplateSettingWidget bare;
    EXPECT_EQ(runPopover(bare).opened, 0);
}

TEST_F(TemplateBoxTest, ToolModeChoosesInTheDialog)
{
    ReportTemplateMgr manager;
    ASSERT_TRUE(waitForRows(manager.templateModel(1), 4));
    auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
    ASSERT_TRUE(server && server->context());
    // Mode 1 makes the same button open the choose dialog in place of the popover. TearDown sets
    // it back to 0.
    server->context()->mode = 1;
    ReportTemplateSettingWidget box;
    box.setTemplateMgr(&manager);
    box.setQuantityHint(1, 1);
    box.setPreviewScene(&scene);
    QList<QPair<QStandardItem*, int>> chosen;
    QObject::connect(&box, &ReportTemplateSettingWidget::signalReportTemplateSelected, &box,
                     [&chosen](QStandardItem* item, int kind) { chosen.append({item, kind}); });

    QString dialogClass;
    {
        // First run: selecting a row and then cancelling must announce nothing. The class name is
        // noted before the cast, so a wrong dialog is still named in the failure.
        BrixControl::Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const ModalCall& call) {
            dialogClass = call.className;
            // A row chosen, then cancelled.
            if (auto* choose = qobject_cast<SaveAsTemplateDialog*>(dialog)) {
                QAbstractItemModel* model = choose->templateView()->model();
                for (int row = 0; row < model->rowCount(); ++row) {
                    if (model->index(row, 0).data(TemplateNameRole).toString() == QStringLiteral("X"))
                        choose->templateView()->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select);
                }
            }
            dialog->reject();
            return int(QDialog::Rejected);
        });
        box.changeButton()->click();
    }
    EXPECT_EQ(dialogClass, QStringLiteral("Tarvik::SaveAsTemplateDialog"));
    EXPECT_EQ(chosen.count(), 0);

    {
        // The first answerer ended with its scope, so only this one answers the second click.
        BrixControl::Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const ModalCall&) {
            auto* choose = qobject_cast<SaveAsTemplateDialog*>(dialog);
            // A dialog of another type is turned down, and the count check after the click then
            // fails without a null pointer being used here.
            if (!choose)
                return int(QDialog::Rejected);
            EXPECT_EQ(choose->mode(), int(SaveAsTemplateDialog::ChooseMode));
            QAbstractItemModel* model = choose->templateView()->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data(TemplateNameRole).toString() == QStringLiteral("X"))
                    choose->templateView()->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select);
            }
            choose->accept();
            // Hands back the dialog's own result, so the box sees whatever accept() led to and not
            // a fixed answer.
            return choose->result();
        });
        box.changeButton()->click();
    }
    // The list was not cleared between the runs, so one entry in total means that only the
    // accepted run announced a row.
    ASSERT_EQ(chosen.count(), 1);
    QStandardItem* item = chosen.at(0).first;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->data(TemplateNameRole).toString(), QStringLiteral("X"));
    EXPECT_EQ(chosen.at(0).second, 1);
}

TEST_F(TemplateBoxTest, TheFormShowsTheTemplateNameAndThePagesMiniature)
{
    ReportTemplateSettingWidget box;
    EXPECT_EQ(box.objectName(), QStringLiteral("ReportTemplateSettingWidget"));
    EXPECT_EQ(box.pageLabel()->text(), QStringLiteral("No template"));
    box.setTemplateName(QStringLiteral("WithBackground"));
    EXPECT_EQ(box.pageLabel()->text(), ReportTemplateMgr::templateTypeNames(QStringLiteral("WithBackground")));
    // Shows that the built-in name really is replaced; if templateTypeNames() returned its
    // argument, the line above would pass as well.
    EXPECT_NE(box.pageLabel()->text(), QStringLiteral("WithBackground"));
    box.setTemplateName(QStringLiteral("My own"));
    // A name that is not built in is shown as it stands.
    EXPECT_EQ(box.pageLabel()->text(), QStringLiteral("My own"));

    EXPECT_EQ(box.changeButton()->size(), QSize(96, 32));
    box.setChangeButtonEnabled(false);
    EXPECT_FALSE(box.changeButton()->isEnabled());
    box.setChangeButtonEnabled(true);
    EXPECT_TRUE(box.changeButton()->isEnabled());

    // The view fits the scene's current page.
    QGraphicsView* view = box.previewView();
    EXPECT_EQ(view->size(), QSize(56, 70));
    // The two axes are scaled separately, 56 / 2100 = 0.0267 across and 70 / 2970 = 0.0236 down,
    // so the page fills the view instead of keeping its proportions. The scale is already set
    // before a scene is given.
    EXPECT_NEAR(view->transform().m11(), 56.0 / 2100.0, 1e-12);
    EXPECT_NEAR(view->transform().m22(), 70.0 / 2970.0, 1e-12);
    box.show();
    box.setPreviewScene(&scene);
    EXPECT_EQ(view->scene(), &scene);
    const QRectF pageRect = page.mapRectToScene(page.boundingRect());
    const QRect shown = view->mapFromScene(pageRect).boundingRect();
    // mapFromScene() rounds to whole pixels, so the width may exceed the viewport by one and fall
    // short by up to five.
    EXPECT_LE(shown.width(), view->viewport()->width() + 1);
    EXPECT_GE(shown.width(), view->viewport()->width() - 5);
    EXPECT_GE(shown.height(), view->viewport()->height() - 5);
}

} // namespace
