// The report editor's generation over the shipped templates: pages made from material groups
// of generated pictures, the page counts and limits, where pages go, the template choice and
// its warnings, the generator's events, and a cancelled generation. Questions are answered
// through the widget library's test hook.
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/mainexechoosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "tests/app/ui/ExportReport/summary_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporttemplatefixture.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QItemSelectionModel>
#include <QListView>
#include <QStandardItemModel>
#include <QPushButton>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace Tarvik;
using ReportEditorTest::ReportGenerationFixture;
using ReportEditorTest::generatorOf;
using ReportEditorTest::progressOf;
using ReportEditorTest::shippedChoice;
namespace Testing = BrixControl::Testing;

namespace GenerationTest {

class ReportGeneration : public ReportGenerationFixture
{
protected:
    void SetUp() override
    {
        ReportGenerationFixture::SetUp();
        Testing::clearModalCalls();
    }
    void TearDown() override
    {
        setToolMode(false);
        ReportGenerationFixture::TearDown();
    }

    static void setToolMode(bool tool)
    {
        auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
        if (server && server->context())
            server->context()->mode = tool ? 1 : 0;
    }
    EntryContainer* container() const { return editor()->entryContainer(); }
    // The entry types of the page list, in order.
    QList<int> entryTypes() const
    {
        QList<int> types;
        for (int i = 0; i < container()->entryCount(); ++i)
            types.append(container()->layoutEntryAt(i)->type());
        return types;
    }
    // The names of the content entries, in order.
    QStringList contentNames() const
    {
        QStringList names;
        for (int i = 0; i < container()->entryCount(); ++i) {
            EntryItem* entry = container()->layoutEntryAt(i);
            if (entry->type() == ExportReportWidget::ContentEntryType)
                names.append(entry->name());
        }
        return names;
    }
    // What a content page made from the group is named: its first file without the extension.
    static QStringList namesOf(const QVector<QVector<ReportMaterialUrl>>& groups)
    {
        QStringList names;
        for (const auto& group : groups)
            names.append(QFileInfo(group.first().getFilePath()).completeBaseName());
        return names;
    }
    // Picture groups of the references (the caller deletes them).
    static std::vector<MaterialGroup*> pictureGroups(const QVector<QVector<ReportMaterialUrl>>& groups)
    {
        std::vector<MaterialGroup*> made;
        for (const auto& group : groups) {
            auto* picture = new PictureGroup;
            std::vector<std::string> paths;
            for (const ReportMaterialUrl& url : group)
                paths.push_back(url.getFilePath().toStdString());
            picture->setFilePaths(paths);
            made.push_back(picture);
        }
        return made;
    }
    // Removes a template file of the data root, so the manager's template no longer exists.
    static bool deleteTemplateFile(int kind)
    {
        return QFile::remove(LocationsSetting::reportTemplatesDir(kind) + ReportEditorTest::shippedTemplateName(kind) +
                             QStringLiteral(".art"));
    }
    // Clicks the overlay's Cancel once the page list holds that many content pages (while the
    // returned object lives).
    std::unique_ptr<QObject> cancelAtContentPages(int pages, bool* cancelVisible)
    {
        auto context = std::make_unique<QObject>();
        ClientReportGenerator* generator = generatorOf(editor());
        QObject::connect(generator, &ClientReportGenerator::signalGeneratePage, context.get(), [=](EntryItem*) {
            // Counted after the editor placed the page (its own connection came first).
            if (container()->entryItemsOfType(ExportReportWidget::ContentEntryType).size() != pages)
                return;
            ProgressWidget* overlay = progressOf(editor());
            auto* button = overlay ? overlay->findChild<QPushButton*>(QStringLiteral("CancelButton")) : nullptr;
            *cancelVisible = overlay && overlay->isCancelVisible();
            if (button)
                button->click();
        });
        return context;
    }
};

// The stage itself: the shipped templates are loaded, and the written pictures open as a
// radiometric picture (no two alike) and a plain one.
TEST_F(ReportGeneration, TheStageHoldsTheShippedTemplatesAndReadablePictures)
{
    ReportTemplateMgr* manager = editor()->templateMgr();
    for (int kind : {1, 2, 3})
        EXPECT_NE(manager->findTemplate(ReportEditorTest::shippedTemplateName(kind), kind), nullptr) << kind;
    const auto radiometric = makeGroups(2);
    const auto plain = makeGroups(1, 1, false);
    ASSERT_EQ(radiometric.size(), 2);
    MaterialTakedManager* registry = findTakedManager();
    ASSERT_NE(registry, nullptr);
    std::vector<TakedMaterial*> made = registry->createTakedMaterialsParallel(
        {radiometric[0][0].getFilePath().toStdString(), radiometric[1][0].getFilePath().toStdString(),
         plain[0][0].getFilePath().toStdString()});
    ASSERT_EQ(made.size(), 3u);
    std::vector<std::unique_ptr<TakedMaterial>> owned(made.begin(), made.end());
    ASSERT_TRUE(owned[0] && owned[1] && owned[2]);
    EXPECT_EQ(owned[0]->getFileType(), MaterialKind_StandardPicture);
    EXPECT_EQ(owned[1]->getFileType(), MaterialKind_StandardPicture);
    EXPECT_EQ(owned[2]->getFileType(), MaterialKind_PlainPicture);
    QFile first(radiometric[0][0].getFilePath()), second(radiometric[1][0].getFilePath());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_NE(first.readAll(), second.readAll());
}

// A new report from groups: the overlay counts the pages the choice makes, the list holds
// them in the report's order (cover, summary, the groups' pages in group order, appendix), and
// at the end the first entry is current.
TEST_F(ReportGeneration, AReportFromGroupsHoldsThePagesTheChoiceCounts)
{
    constexpr int C = ExportReportWidget::CoverEntryType, S = ExportReportWidget::SummaryEntryType,
                  P = ExportReportWidget::ContentEntryType, A = ExportReportWidget::AppendixEntryType;
    struct Case
    {
        const char* name;
        bool cover, summary, appendix;
        int groups;
        int total;
        QList<int> types;
    };
    const Case cases[] = {
        {"no cover, summary, appendix", false, true, true, 4, 6, {S, P, P, P, P, A}},
        {"cover only", true, false, false, 2, 3, {C, P, P}},
        {"everything", true, true, true, 1, 4, {C, S, P, A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor()->clearReport();
        const ReportTemplateInfo info = shippedChoice(c.cover, c.summary, c.appendix);
        editor()->setCurrentTemplateInfo(info);
        EXPECT_EQ(ExportReportWidget::countGeneratedPages(info, c.groups), c.total);
        const auto groups = makeGroups(c.groups);
        ASSERT_TRUE(editor()->generateFromMaterialGroups(groups, true));
        ProgressWidget* overlay = progressOf(editor());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->total(), c.total);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(editor()->entryView()->viewportUpdateMode(), QGraphicsView::NoViewportUpdate);
        ASSERT_TRUE(waitForGeneration());
        EXPECT_EQ(entryTypes(), c.types);
        EXPECT_EQ(contentNames(), namesOf(groups));
        EXPECT_EQ(editor()->currentEntry(), container()->layoutEntryAt(0));
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_EQ(editor()->entryView()->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    }
    EXPECT_TRUE(Testing::modalCalls().empty());
}

// Appended groups: their pages go in group order before the appendix that ends the list, and
// the first of them is current at the end.
TEST_F(ReportGeneration, AppendedGroupsGoBeforeTheAppendixInTheirOrder)
{
    const auto first = makeGroups(2);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(first, true));
    ASSERT_TRUE(waitForGeneration());
    ASSERT_EQ(container()->entryCount(), 4);
    const auto appended = makeGroups(3);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(appended, false));
    // The pages go after the entry in front of the insertion point, which is current now.
    EXPECT_EQ(editor()->currentEntry(), container()->layoutEntryAt(2));
    ASSERT_TRUE(waitForGeneration());
    const QList<int> expected = {ExportReportWidget::SummaryEntryType, ExportReportWidget::ContentEntryType,
                                 ExportReportWidget::ContentEntryType, ExportReportWidget::ContentEntryType,
                                 ExportReportWidget::ContentEntryType, ExportReportWidget::ContentEntryType,
                                 ExportReportWidget::AppendixEntryType};
    EXPECT_EQ(entryTypes(), expected);
    EXPECT_EQ(contentNames(), namesOf(first) + namesOf(appended));
    EXPECT_EQ(editor()->currentEntry(), container()->layoutEntryAt(3));
    // A second append takes only its own groups.
    const auto more = makeGroups(1);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(more, false));
    ASSERT_TRUE(waitForGeneration());
    EXPECT_EQ(contentNames(), namesOf(first) + namesOf(appended) + namesOf(more));
}

// The content-page limit when appending: the groups that fit are generated after a tip that
// names the limit, the groups taken and those left out; none fit at 350; more than 350
// materials are refused by the collection and nothing is generated.
TEST_F(ReportGeneration, AppendingStopsAtTheContentPageLimit)
{
    Testing::ScopedModalAnswerer answerer(Testing::accept());
    for (int i = 0; i < 349; ++i)
        ASSERT_NE(addContentPage({}, false), nullptr);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(makeGroups(5), false));
    ASSERT_TRUE(waitForGeneration());
    auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, ExportReportWidget::editorText("TheMaximumContentMsg").arg(350).arg(1).arg(4));
    EXPECT_EQ(container()->entryItemsOfType(ExportReportWidget::ContentEntryType).size(), 350);

    Testing::clearModalCalls();
    EXPECT_FALSE(editor()->generateFromMaterialGroups(makeGroups(1), false));
    calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, ExportReportWidget::editorText("TheMaximumContentMsg").arg(350).arg(0).arg(1));
    EXPECT_FALSE(generatorOf(editor())->isGenerating());
    EXPECT_EQ(container()->entryCount(), 350);

    // 351 paths (not even written: they are refused before anything opens them).
    QVector<QVector<ReportMaterialUrl>> tooMany;
    for (int i = 0; i < 351; ++i)
        tooMany.append({ReportMaterialUrl(0, pictureFolder() + QStringLiteral("/none-%1.jpg").arg(i))});
    editor()->clearReport();
    EXPECT_FALSE(editor()->generateFromMaterialGroups(tooMany, true));
    EXPECT_FALSE(generatorOf(editor())->isGenerating());
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(container()->entryCount(), 0);
}

// A choice naming a template that is gone: in tool mode the single kind of the groups decides
// whether it matters; in normal mode only the kind-1 template does. When it matters, a warning
// and the chooser follow; the chooser declined leaves the report without pages.
TEST_F(ReportGeneration, AMissingTemplateBringsTheWarningOnlyWhereItIsUsed)
{
    struct Case
    {
        const char* name;
        bool tool;
        int deletedKind;
        QList<int> groupSizes;
        const char* chooser; // null: no warning, the pages are made
    };
    const Case cases[] = {
        {"tool, single kind 2", true, 2, {2, 2}, "Tarvik::ChooseTemplateDialog"},
        {"tool, single kind 1", true, 2, {1, 1}, nullptr},
        {"tool, mixed sizes", true, 2, {1, 2}, "Tarvik::ChooseTemplateDialog"},
        {"normal, kind 2 gone", false, 2, {2}, nullptr},
        {"normal, kind 1 gone", false, 1, {1}, "Tarvik::MainExeChooseTemplateDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setToolMode(c.tool);
        rebuildEditor();
        ASSERT_TRUE(ReportEditorTest::waitForShippedTemplates(editor()->templateMgr()));
        editor()->setCurrentTemplateInfo(shippedChoice(false, false, false));
        ASSERT_TRUE(deleteTemplateFile(c.deletedKind));
        QVector<QVector<ReportMaterialUrl>> groups;
        for (int size : c.groupSizes)
            groups += makeGroups(1, size);
        std::vector<MaterialGroup*> detected = pictureGroups(groups);
        editor()->detectSingleTemplate(detected);
        for (MaterialGroup* group : detected)
            delete group;
        Testing::clearModalCalls();
        Testing::ScopedModalAnswerer answerer(Testing::reject());
        ASSERT_TRUE(editor()->generateFromMaterialGroups(groups, true));
        ASSERT_TRUE(waitForGeneration());
        const auto calls = Testing::modalCalls();
        if (!c.chooser) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(container()->entryCount(), c.groupSizes.size());
            continue;
        }
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, Testing::ModalKind::Warning);
        EXPECT_EQ(calls[0].text, ExportReportWidget::editorText("TheSelectedReportTemPSuqfIUM"));
        EXPECT_EQ(calls[1].className, QLatin1String(c.chooser));
        EXPECT_EQ(container()->entryCount(), 0);
    }
}

// The groups' file counts give the single-template information (handed to the template
// setting panel): in tool mode one count is the single kind and mixed counts give mode 0 with
// the kind kept; in normal mode it is always kind 1.
TEST_F(ReportGeneration, TheGroupsTellTheSingleTemplateKind)
{
    auto* setting = editor()->findChild<ReportTemplateSettingWidget*>();
    ASSERT_NE(setting, nullptr);
    struct Case
    {
        bool tool;
        QList<int> sizes;
        QPair<int, int> hint;
    };
    const Case cases[] = {
        {true, {3, 3}, {1, 3}}, {true, {1, 2}, {0, 3}}, {true, {2}, {1, 2}}, {false, {1, 3}, {1, 1}},
    };
    for (const Case& c : cases) {
        setToolMode(c.tool);
        QVector<QVector<ReportMaterialUrl>> groups;
        for (int size : c.sizes) {
            QVector<ReportMaterialUrl> group;
            for (int i = 0; i < size; ++i)
                group.append(ReportMaterialUrl(0, QStringLiteral("/none/%1.jpg").arg(i)));
            groups.append(group);
        }
        std::vector<MaterialGroup*> made = pictureGroups(groups);
        editor()->detectSingleTemplate(made);
        for (MaterialGroup* group : made)
            delete group;
        EXPECT_EQ(setting->quantityHint(), c.hint) << c.sizes.size() << " groups, tool " << c.tool;
    }
}

// Starting a new report: a declined chooser keeps the clearing mode and an empty report; an
// accepted one enters the template mode. The blank template adds one blank page in its mode.
TEST_F(ReportGeneration, NewReportCommandsEnterTheirModes)
{
    addContentPage({}, true);
    {
        Testing::ScopedModalAnswerer answerer([](QDialog* dialog, const Testing::ModalCall& call) {
            // The discard question is confirmed, the chooser declined.
            return call.className == QLatin1String("BrixControl::CModalTipDialog") ? Testing::accept()(dialog, call)
                                                                                 : Testing::reject()(dialog, call);
        });
        editor()->onTemplateToGenerateReport();
    }
    EXPECT_EQ(editor()->mode(), ExportReportWidget::ClearingMode);
    EXPECT_EQ(container()->entryCount(), 0);
    {
        Testing::ScopedModalAnswerer answerer(Testing::reject());
        EXPECT_FALSE(editor()->chooseTemplates(false));
    }
    {
        Testing::ScopedModalAnswerer answerer(Testing::accept());
        editor()->onTemplateToGenerateReport();
    }
    EXPECT_EQ(editor()->mode(), ExportReportWidget::TemplateMode);
    EXPECT_EQ(editor()->entryView()->mode(), ExportReportWidget::TemplateMode);
    {
        Testing::ScopedModalAnswerer answerer(Testing::accept());
        editor()->onAddBlankTemplate();
    }
    EXPECT_EQ(editor()->mode(), ExportReportWidget::BlankTemplateMode);
    ASSERT_EQ(container()->entryCount(), 1);
    EXPECT_EQ(container()->layoutEntryAt(0)->name(), ExportReportWidget::editorText("BlankPagesName"));
    EXPECT_TRUE(editor()->currentTemplateInfo().contentTemplates.contains(1));
    EXPECT_TRUE(editor()->currentTemplateInfo().contentTemplates.value(1).isEmpty());
}

// Choosing the template of later pages: declined, nothing is shown; accepted, a notice shows
// centred over the window, 64 pixels below its top.
TEST_F(ReportGeneration, TheTemplateNoticeShowsCentredBelowTheWindowsTop)
{
    {
        Testing::ScopedModalAnswerer answerer(Testing::reject());
        EXPECT_FALSE(editor()->onModifyReportTemplateV4());
    }
    EXPECT_EQ(editor()->findChild<BrixControl::CNomalMessage*>(QStringLiteral("TemplateNotice")), nullptr);
    {
        Testing::ScopedModalAnswerer answerer(Testing::accept());
        EXPECT_TRUE(editor()->onModifyReportTemplateV4());
    }
    auto* notice = editor()->findChild<BrixControl::CNomalMessage*>(QStringLiteral("TemplateNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->msgText().startsWith(ExportReportWidget::editorText("TheTemplateHasBeenchMsg")));
    const QRect top = editor()->window()->geometry();
    const QPoint at = notice->isWindow() ? notice->pos() : notice->parentWidget()->mapToGlobal(notice->pos());
    EXPECT_EQ(at.y(), top.y() + 64);
    EXPECT_EQ(at.x(), top.x() + (top.width() - notice->width()) / 2);
    EXPECT_LT(notice->width(), top.width());
}

// A template whose page cannot be read (its file was damaged after it was listed) is not
// announced as in use: the choice stays as it was, the user is told that it cannot be read,
// and its tile is marked.
TEST_F(ReportGeneration, ATemplateWhosePageCannotBeReadIsNotAnnounced)
{
    ReportTemplateMgr* manager = editor()->templateMgr();
    const QString name = QStringLiteral("LaterDamaged");
    {
        ContentPageItemObj page;
        ASSERT_TRUE(manager->saveAsTemplate(name, &page, 1));
    }
    {
        QFile file(QDir(ReportTemplateMgr::templateFolder(1)).filePath(name + QStringLiteral(".art")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    const ReportTemplateInfo before = editor()->currentTemplateInfo();
    ASSERT_NE(before.contentTemplates.value(1), name);
    QStandardItemModel* model = manager->templateModel(1);
    const auto rowOf = [model, name] {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(TemplateNameRole).toString() == name)
                return model->index(row, 0);
        return QModelIndex();
    };
    bool picked = false;
    Testing::clearLogs();
    {
        // The user picks the damaged template in "Select templates" and confirms.
        Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
            if (auto* chooser = qobject_cast<MainExeChooseTemplateDialog*>(dialog)) {
                QListView* list = chooser->contentList()->listView();
                list->selectionModel()->select(rowOf(), QItemSelectionModel::ClearAndSelect);
                picked = chooser->contentList()->selectedTemplateName() == name;
            }
            return Testing::accept()(dialog, call);
        });
        EXPECT_FALSE(editor()->onModifyReportTemplateV4());
    }
    ASSERT_TRUE(picked);
    auto* notice = editor()->findChild<BrixControl::CNomalMessage*>(QStringLiteral("TemplateNotice"));
    EXPECT_TRUE(notice == nullptr || !notice->isVisible()) << "the template was announced as in use";
    EXPECT_EQ(editor()->currentTemplateInfo(), before);
    const auto messages = Testing::messageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().state, 2);
    EXPECT_EQ(messages.back().text, ExportReportWidget::editorText("TemplateUnreadableMsg"));
    EXPECT_TRUE(rowOf().data(TemplateUnreadableRole).toBool());
}

// Cancel during a generation: the pages placed stay, no further content page and no appendix
// is made, and the overlay (whose Cancel was offered) goes with the page list repainting again.
TEST_F(ReportGeneration, CancelKeepsThePlacedPagesAndLeavesOutTheAppendix)
{
    bool cancelVisible = false;
    const auto canceller = cancelAtContentPages(5, &cancelVisible);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(makeGroups(20), true));
    ASSERT_TRUE(waitForGeneration());
    EXPECT_TRUE(cancelVisible);
    EXPECT_TRUE(generatorOf(editor())->wasCancelled());
    EXPECT_EQ(container()->entryItemsOfType(ExportReportWidget::ContentEntryType).size(), 5);
    EXPECT_EQ(container()->entryItemsOfType(ExportReportWidget::SummaryEntryType).size(), 1);
    EXPECT_TRUE(container()->entryItemsOfType(ExportReportWidget::AppendixEntryType).isEmpty());
    ProgressWidget* overlay = progressOf(editor());
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isCancelVisible());
    EXPECT_EQ(editor()->entryView()->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
}

// Batch processing writes the document when the generation ends, and nothing when it was
// cancelled.
TEST_F(ReportGeneration, BatchModeWritesTheDocumentUnlessCancelled)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    Os::TestControl::setFreeBytes(quint64(1) << 32);
    UserDataRecord().setExportReportPath(out.path());
    UserDataRecord().setReportFormat(ExportDocumentDialog::OdtFormat);
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "not cancelled");
        const QString name = cancel ? QStringLiteral("cancelled") : QStringLiteral("written");
        int ends = 0;
        Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
            if (call.className == QLatin1String("Tarvik::ExportDocumentDialog")) {
                static_cast<ExportDocumentDialog*>(dialog)->docNameLineEdit()->setText(name);
                return Testing::clickConfirm()(dialog, call);
            }
            ++ends;
            return Testing::reject()(dialog, call);
        });
        editor()->setMode(ExportReportWidget::BatchMode);
        // The export in batch mode takes the document's name and regenerates from the basket,
        // which is empty here: the groups are handed over next.
        editor()->onExportDocument();
        EXPECT_EQ(container()->entryCount(), 0);
        bool cancelVisible = false;
        std::unique_ptr<QObject> canceller = cancel ? cancelAtContentPages(1, &cancelVisible) : nullptr;
        ASSERT_TRUE(editor()->generateFromMaterialGroups(makeGroups(3), true));
        ASSERT_TRUE(waitForGeneration());
        const QString file = out.filePath(name + QStringLiteral(".odt"));
        if (cancel) {
            EXPECT_TRUE(cancelVisible);
            EXPECT_EQ(ends, 0);
            EXPECT_FALSE(QFileInfo::exists(file));
            EXPECT_FALSE(progressOf(editor())->isVisible());
        } else {
            ASSERT_TRUE(PostedWaits::waitFor([&] { return ends > 0; }));
            EXPECT_TRUE(QFileInfo(file).isFile());
        }
    }
    UserDataRecord().setExportReportPath(QString());
    UserDataRecord().setReportFormat(0);
    Os::TestControl::clearFreeBytes();
}

// The generator's content pages hand their chief pictures to the summary: its rows list the
// radiometric pictures (a plain picture has no temperature data) in page order.
TEST_F(ReportGeneration, TheSummaryListsTheGeneratedChiefPicturesInPageOrder)
{
    editor()->setCurrentTemplateInfo(shippedChoice(false, true, false));
    const auto first = makeGroups(2);
    const auto plain = makeGroups(1, 1, false);
    const auto last = makeGroups(1);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(first + plain + last, true));
    ASSERT_TRUE(waitForGeneration());
    ASSERT_EQ(container()->entryItemsOfType(ExportReportWidget::ContentEntryType).size(), 4);
    const QList<EntryItem*> summaries = container()->entryItemsOfType(ExportReportWidget::SummaryEntryType);
    ASSERT_EQ(summaries.size(), 1);
    auto* page = dynamic_cast<SummaryPageItemObj*>(summaries.first()->contentItem());
    ASSERT_TRUE(page && page->summaryItem);
    QStringList expected;
    for (const auto& group : first + last)
        expected.append(QFileInfo(group.first().getFilePath()).fileName());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return page->summaryItem->rowCount() == expected.size() + 1; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    QStringList rows;
    for (int row = 1; row < page->summaryItem->rowCount(); ++row)
        rows.append(SummaryFixtures::text(*page->summaryItem, row, 0));
    EXPECT_EQ(rows, expected);
}

// Rebuilding every page with new templates: declined, nothing changes; the chooser and the
// question accepted, the pages go (the panel of one of their cells shown, no current entry
// left behind for the selection handling) and are made again from the report's groups.
TEST_F(ReportGeneration, RebuildingWithNewTemplatesMakesThePagesAgain)
{
    const auto groups = makeGroups(2);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(groups, true));
    ASSERT_TRUE(waitForGeneration());
    EntryItem* content = container()->entryItemsOfType(ExportReportWidget::ContentEntryType).first();
    editor()->setCurrentEntry(content);
    RadiometricCellItem* chief = contentPageOf(content)->chiefCell();
    ASSERT_NE(chief, nullptr);
    editor()->onCellItemSelectedChanged(chief, nullptr);
    ASSERT_NE(editor()->configArea()->configUI(), nullptr);
    {
        Testing::ScopedModalAnswerer declined(Testing::reject());
        editor()->onModifyReportTemplate();
    }
    EXPECT_EQ(container()->entryCount(), 4);
    EXPECT_NE(editor()->configArea()->configUI(), nullptr);
    {
        Testing::ScopedModalAnswerer accepted(Testing::accept());
        editor()->onModifyReportTemplate();
    }
    ASSERT_TRUE(waitForGeneration());
    EXPECT_EQ(editor()->configArea()->configUI(), nullptr);
    EXPECT_EQ(entryTypes().size(), 4);
    EXPECT_EQ(contentNames(), namesOf(groups));
}

// A page from the current template: in normal mode the kind-1 template of the choice gives a
// page placed after the current entry, named as a page without picture and selected; in tool
// mode the template is chosen first, and a declined choice adds nothing.
TEST_F(ReportGeneration, APageFromTheTemplateFollowsTheCurrentEntry)
{
    EntryItem* first = addContentPage({}, true);
    addContentPage({}, false);
    editor()->onAddPageWithTemplate();
    ASSERT_EQ(container()->entryCount(), 3);
    EntryItem* made = container()->layoutEntryAt(1);
    EXPECT_NE(made, first);
    EXPECT_EQ(made->name(), ExportReportWidget::editorText("ThereIsNoHeatcOvjWepmcj"));
    EXPECT_EQ(editor()->currentEntry(), made);
    EXPECT_EQ(contentPageOf(made)->property("templateName").toString(), ReportEditorTest::shippedTemplateName(1));
    EXPECT_NE(contentPageOf(made)->chiefCell(), nullptr);
    EXPECT_TRUE(Testing::modalCalls().empty());

    setToolMode(true);
    {
        Testing::ScopedModalAnswerer declined(Testing::reject());
        editor()->onAddPageWithTemplate();
    }
    const auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, QLatin1String("Tarvik::SaveAsTemplateDialog"));
    EXPECT_EQ(container()->entryCount(), 3);
}

// The end of a page-by-page generation through the editor's own page signal: the overlay
// counts each page, and the last one takes it down, lets the page list repaint and selects
// the first entry.
TEST_F(ReportGeneration, ThePageSignalCountsToTheEnd)
{
    addPageOfKind(ExportReportWidget::CoverEntryType, false);
    EntryItem* content = addContentPage({}, true);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(makeGroups(1), false));
    ASSERT_TRUE(waitForGeneration());
    ProgressWidget* overlay = progressOf(editor());
    ASSERT_NE(overlay, nullptr);
    editor()->setCurrentEntry(content);
    overlay->resetProgress();
    overlay->setTotal(2);
    overlay->showOverParent();
    editor()->entryView()->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    editor()->onPageGenerateFinished(true);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(editor()->currentEntry(), content);
    editor()->onPageGenerateFinished(true);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(editor()->entryView()->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    EXPECT_EQ(editor()->currentEntry(), container()->layoutEntryAt(0));
}

// Groups handed over while a generation runs are refused: the running one keeps the groups it
// reads and makes its pages.
TEST_F(ReportGeneration, GroupsDuringAGenerationAreRefused)
{
    const auto groups = makeGroups(4);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(groups, true));
    EXPECT_FALSE(editor()->generateFromMaterialGroups(makeGroups(2), true));
    EXPECT_FALSE(editor()->generateFromMaterialGroups(makeGroups(1), false));
    ASSERT_TRUE(waitForGeneration());
    EXPECT_EQ(contentNames(), namesOf(groups));
}

} // namespace GenerationTest

namespace GenerationTest {

// A template that opens (its head and thumbnail read) but whose page cannot be read: the
// picture still gets its page, made from the default template of one picture, and the user is
// told which template could not be read.
TEST_F(ReportGeneration, ADamagedTemplateGivesTheDefaultPageAndSaysSo)
{
    const QString folder = LocationsSetting::reportTemplatesDir(1);
    {
        QFile damaged(folder + QStringLiteral("Damaged.dat"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        QDataStream stream(&damaged);
        stream << qint32(11) << qint32(7) << qint32(0x7fffffff);
        damaged.write(QByteArray(40, '\xff'));
        QImage thumbnail(56, 70, QImage::Format_RGB32);
        thumbnail.fill(Qt::darkCyan);
        ASSERT_TRUE(thumbnail.save(folder + QStringLiteral("Damaged.png"), "PNG"));
    }
    rebuildEditor();
    ASSERT_TRUE(ReportEditorTest::waitForShippedTemplates(editor()->templateMgr()));
    ASSERT_TRUE(PostedWaits::waitFor([&] { return editor()->templateMgr()->findTemplate("Damaged", 1) != nullptr; }));
    ReportTemplateInfo info = shippedChoice(false, false, false);
    info.contentTemplates[1] = QStringLiteral("Damaged");
    editor()->setCurrentTemplateInfo(info);
    Testing::clearModalCalls();
    Testing::ScopedModalAnswerer answerer(Testing::accept());
    const auto groups = makeGroups(1);
    ASSERT_TRUE(editor()->generateFromMaterialGroups(groups, true));
    ASSERT_TRUE(waitForGeneration());
    ASSERT_EQ(container()->entryItemsOfType(ExportReportWidget::ContentEntryType).size(), 1);
    EXPECT_EQ(contentNames(), namesOf(groups)) << "the page does not carry its picture";
    auto* page = dynamic_cast<ContentPageItemObj*>(
        container()->entryItemsOfType(ExportReportWidget::ContentEntryType).first()->contentItem());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->chiefCell(), nullptr) << "the page has no picture cell";
    EXPECT_EQ(page->title(), ReportTemplateMgr::defaultTemplateName(1));
    const auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Testing::ModalKind::Error);
    EXPECT_EQ(calls[0].text, ExportReportWidget::editorText("TemplateCannotBeReadMsg").arg(QStringLiteral("\"Damaged\"")));
    QFile::remove(folder + QStringLiteral("Damaged.dat"));
    QFile::remove(folder + QStringLiteral("Damaged.png"));
}

} // namespace GenerationTest
