// The main frame: its module tabs for each kind of start, tab switching, quitting (also when
// closed from outside), geometry, window state, user manual, settings, the language choice,
// its clipboard folder and its message helpers.
#include "app/control/library/collection/collectionmanager.h"
#include "app/ui/ExportReport/exportreporttabwindow.h"
#include "app/ui/ExportReport/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/moduletabbar.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/framelesshelper.h"
#include "app/ui/mainframe/languagechangedhintdialog.h"
#include "app/ui/mainframe/mainframeaccess.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/settings/settingdialog.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/standintabwindow.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/mainframe/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;
using FrameTest::waitUntil;

namespace {

// The content title of a tip dialog: the test hook's title is the dialog's title bar, which
// the frame's tips leave empty.
QString contentTitle(QDialog* dialog)
{
    auto* label = dialog ? dialog->findChild<QLabel*>(QStringLiteral("ContentTitle")) : nullptr;
    return label ? label->text() : QString();
}

// Answers as the answerer does and keeps each modal window's content title, in order.
T::Answerer keepingTitles(QStringList& titles, T::Answerer answerer)
{
    return [&titles, answerer](QDialog* dialog, const T::ModalCall& call) {
        titles << contentTitle(dialog);
        return answerer(dialog, call);
    };
}

// The start as the context holds it; put back afterwards.
struct Start
{
    int mode = 0;
    int launchedFrom = 2;
    QString text;
    QStringList paths;
    int windowIndex = 0;
};

class MainFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppContext* context = applicationPointer()->context();
        m_saved = {context->mode, context->launchedFrom, context->commandLine.text, context->commandLine.paths,
                   context->commandLine.windowIndex};
        T::clearModalCalls();
        AppearanceSetting().setWidowsGeomerty(QByteArray());
    }
    void TearDown() override
    {
        frame.reset();
        setStart(m_saved);
        delete collections;
        T::clearModalCalls();
    }
    void setStart(const Start& start)
    {
        AppContext* context = applicationPointer()->context();
        context->mode = start.mode;
        context->launchedFrom = start.launchedFrom;
        context->commandLine.text = start.text;
        context->commandLine.paths = start.paths;
        context->commandLine.windowIndex = start.windowIndex;
    }
    void withWorkCollection()
    {
        collections = new CollectionManager();
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(applicationPointer());
        ASSERT_TRUE(collections->initTakedCollections());
    }
    QStringList keys() const
    {
        QStringList result;
        for (int i = 0; i < frame->tabs()->count(); ++i)
            result << frame->tabs()->widget(i)->objectName();
        return result;
    }
    // A frame without init holding stand-in modules.
    QList<StandinTabWindow*> standinFrame(int count)
    {
        frame = std::make_unique<EditorMainFrame>();
        QList<StandinTabWindow*> pages;
        const char* names[] = {"MATERIAL_MGMT", "FILE_ANALYSIS", "EXPORT_REPORT"};
        for (int i = 0; i < count; ++i) {
            auto* page = new StandinTabWindow(QLatin1String(names[i]));
            frame->addModuleTab(page, QLatin1String(names[i]), QIcon());
            pages << page;
        }
        frame->show();
        return pages;
    }

    std::unique_ptr<EditorMainFrame> frame;
    CollectionManager* collections = nullptr;

private:
    Start m_saved;
};

TEST_F(MainFrame, ModuleTabsOfEachStart)
{
    const struct
    {
        const char* name;
        Start start;
        bool workCollection;
        QStringList keys;
    } cases[] = {
        {"normal", {}, true, {"MATERIAL_MGMT", "FILE_ANALYSIS", "EXPORT_REPORT"}},
        {"tool mode", {1, 2, {}, {}, 0}, true, {"FILE_ANALYSIS", "EXPORT_REPORT"}},
        {"studio, rv", {1, 1, {}, {"/nowhere/a.rv"}, 0}, true, {"FILE_ANALYSIS"}},
        {"studio, no path", {1, 1, {}, {}, 0}, true, {"FILE_ANALYSIS"}},
        {"no work collection", {}, false, {"MATERIAL_MGMT", "FILE_ANALYSIS"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setStart(row.start);
        if (row.workCollection)
            withWorkCollection();
        frame = std::make_unique<EditorMainFrame>();
        EXPECT_EQ(EditorMainFrame::instance(), frame.get());
        frame->init();
        EXPECT_EQ(keys(), row.keys);
        EXPECT_TRUE(frame->tabs()->tabBar()->isHidden());
        ModuleTabBar* bar = frame->moduleTabBar();
        ASSERT_EQ(bar->count(), row.keys.size());
        EXPECT_EQ(bar->currentIndex(), 0);
        EXPECT_EQ(frame->tabs()->currentIndex(), 0);
        EXPECT_EQ(frame->currentTabName(), row.keys.first());
        EXPECT_EQ(frame->findExportReportWidget() != nullptr, row.keys.contains(QStringLiteral("EXPORT_REPORT")));
        EXPECT_EQ(mainFrameExportReportWidget(), frame->findExportReportWidget());
        EXPECT_EQ(currentModuleTabName(), row.keys.first());
        if (auto* library = qobject_cast<MaterialMagmtTabWindow*>(frame->tabWindowByName(QStringLiteral("MATERIAL_MGMT")))) {
            ASSERT_NE(library->manager(), nullptr);
            EXPECT_EQ(library->areaWidget(), library->manager()->materialsMgmt());
            ASSERT_NE(library->thumbnailWidget(), nullptr);
            EXPECT_EQ(library->thumbnailWidget()->fileListScene(), static_cast<QGraphicsScene*>(frame->fileListScene()));
        }
        EXPECT_TRUE(frame->showLabel()->text().isEmpty());
        EXPECT_EQ(frame->framelessHelper()->titleBar()->objectName(), QStringLiteral("MainTitle"));
        EXPECT_EQ(frame->framelessHelper()->resizeMargins(), QMargins(3, 3, 3, 3));
        frame.reset();
        EXPECT_EQ(EditorMainFrame::instance(), nullptr);
        EXPECT_EQ(mainFrameExportReportWidget(), nullptr);
        EXPECT_TRUE(currentModuleTabName().isEmpty());
        delete collections;
        collections = nullptr;
    }
}

TEST_F(MainFrame, TheInspectorsStartShowsTheWindowNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("work.json"));
    const QJsonObject inner{{QStringLiteral("picGroupList"), QJsonArray{}}};
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("data"), QString::fromUtf8(QJsonDocument(inner).toJson())}}).toJson());
    file.close();
    for (const auto& row : {std::pair<int, QString>{3, QStringLiteral("WindowName3")}, {0, QString()}}) {
        setStart({1, 0, path, {}, row.first});
        withWorkCollection();
        frame = std::make_unique<EditorMainFrame>();
        frame->init();
        EXPECT_EQ(frame->showLabel()->text(), row.second);
        EXPECT_EQ(keys(), (QStringList{QStringLiteral("FILE_ANALYSIS"), QStringLiteral("EXPORT_REPORT")}));
        frame.reset();
        delete collections;
        collections = nullptr;
    }
}

// The text of the missing-path note with its placeholder (the tests run without the program's
// translations).
class MissingPathText : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QByteArray(source) == "PathDoesNotExistukhSQzcfsa" ? QStringLiteral("The path \"%1\" does not exist.")
                                                                  : QString();
    }
    bool isEmpty() const override { return false; }
};

// A tool-mode start names its files on the command line; one that is not on disk is named in
// a failure note over the window, and the pictures that are there still open.
TEST_F(MainFrame, AToolModeStartNamesTheFilesThatAreNotThere)
{
    MissingPathText texts;
    QCoreApplication::installTranslator(&texts);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("present.jpg"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString gone = dir.filePath(QStringLiteral("gone.jpg"));
    const QString goneFolder = dir.filePath(QStringLiteral("gone"));
    const QString goneWork = dir.filePath(QStringLiteral("work.json"));
    const struct
    {
        const char* name;
        Start start;
        QString note; // empty: none
    } cases[] = {
        {"studio, a file not there", {1, 1, gone, {gone}, 0}, QStringLiteral("The path \"%1\" does not exist.").arg(gone)},
        {"studio, a folder not there", {1, 1, goneFolder, {goneFolder}, 0},
         QStringLiteral("The path \"%1\" does not exist.").arg(goneFolder)},
        {"inspector, a work file not there", {1, 0, goneWork, {goneWork}, 0},
         QStringLiteral("The path \"%1\" does not exist.").arg(goneWork)},
        {"studio, a file that is there", {1, 1, present, {present}, 0}, QString()},
        {"studio, a folder that is there", {1, 1, dir.path(), {dir.path()}, 0}, QString()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setStart(row.start);
        withWorkCollection();
        frame = std::make_unique<EditorMainFrame>();
        frame->init();
        frame->show();
        const auto note = [this] { return frame->findChild<BrixControl::CNomalMessage*>(); };
        if (row.note.isEmpty()) {
            FrameTest::runEventsFor(200);
            EXPECT_EQ(note(), nullptr) << note()->msgText().toStdString();
        } else {
            ASSERT_TRUE(waitUntil([&note] { return note() && note()->isVisible(); })) << "no note over the window";
            EXPECT_EQ(note()->msgText(), row.note);
            EXPECT_EQ(note()->state(), int(BrixControl::CNomalMessage::Failure));
        }
        frame.reset();
        delete collections;
        collections = nullptr;
    }
    QCoreApplication::removeTranslator(&texts);
}

TEST_F(MainFrame, SwitchingModulesHidesTheOldBeforeShowingTheNew)
{
    withWorkCollection();
    frame = std::make_unique<EditorMainFrame>();
    frame->init();
    auto* report = qobject_cast<StandinTabWindow*>(frame->tabWindowByName(QStringLiteral("EXPORT_REPORT")));
    ASSERT_NE(qobject_cast<MaterialMagmtTabWindow*>(frame->tabWindowByName(QStringLiteral("MATERIAL_MGMT"))), nullptr);
    ASSERT_NE(report, nullptr);
    frame->switchToTab(QStringLiteral("EXPORT_REPORT"));
    EXPECT_EQ(frame->currentTabName(), QStringLiteral("EXPORT_REPORT"));
    EXPECT_EQ(frame->moduleTabBar()->currentIndex(), 2);
    EXPECT_EQ(report->calls().count(QStringLiteral("onTabShow")), 1);
    // Switching away from a module asks it nothing: the report is not asked to leave when
    // the library comes back.
    frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    EXPECT_EQ(report->calls().count(QStringLiteral("onTabHide")), 1);
    EXPECT_FALSE(report->calls().contains(QStringLiteral("canLeave")));
    frame->switchToTab(QStringLiteral("NOT_THERE"));
    EXPECT_EQ(frame->currentTabName(), QStringLiteral("MATERIAL_MGMT"));
    EXPECT_EQ(frame->tabWindowAt(7), nullptr);
    EXPECT_EQ(frame->tabWindowByName(QStringLiteral("NOT_THERE")), nullptr);
}

TEST_F(MainFrame, QuittingAsksTheModulesInOrder)
{
    const struct
    {
        const char* name;
        int pages;
        int refusing; // -1: none
        bool accept;
        bool closed;
        int questions;
    } cases[] = {
        {"all agree", 3, -1, false, true, 0},
        {"second refuses, accepted", 3, 1, true, true, 1},
        {"second refuses, rejected", 3, 1, false, false, 1},
        {"no pages", 0, -1, false, true, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        T::clearModalCalls();
        QList<StandinTabWindow*> pages = standinFrame(row.pages);
        if (row.refusing >= 0)
            pages[row.refusing]->setQuitAnswer(false);
        QStringList titles;
        T::ScopedModalAnswerer answerer(keepingTitles(titles, row.accept ? T::accept() : T::reject()));
        frame->onWillQuitClient();
        EXPECT_EQ(!frame->isVisible(), row.closed);
        const std::vector<T::ModalCall> calls = T::modalCalls();
        ASSERT_EQ(int(calls.size()), row.questions);
        if (row.questions) {
            EXPECT_EQ(titles, QStringList{QStringLiteral("Caution")});
            EXPECT_EQ(calls[0].text, QStringLiteral("UnsavedDataWillBeLosvfxLfsck"));
            EXPECT_EQ(calls[0].model, 2);
            EXPECT_EQ(calls[0].size, 1);
        }
        if (row.refusing >= 0) {
            EXPECT_EQ(pages[2]->calls().count(QStringLiteral("canQuit")), 0);
        }
        frame.reset();
    }
}

TEST_F(MainFrame, ACloseFromOutsideAsksToo)
{
    QList<StandinTabWindow*> pages = standinFrame(2);
    pages[1]->setQuitAnswer(false);
    {
        T::ScopedModalAnswerer answerer(T::reject());
        EXPECT_FALSE(frame->close());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(T::modalCalls().size(), 1u);
    }
    T::ScopedModalAnswerer answerer(T::accept());
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainFrame, GeometryIsKeptBetweenRuns)
{
    frame = std::make_unique<EditorMainFrame>();
    frame->init();
    EXPECT_EQ(frame->size(), QSize(732, 800));
    frame->setGeometry(60, 50, 700, 500);
    frame->show();
    const QRect closedAt = frame->geometry();
    ASSERT_TRUE(frame->close());
    EXPECT_FALSE(AppearanceSetting().widowsGeomerty().isEmpty());
    frame.reset();
    frame = std::make_unique<EditorMainFrame>();
    frame->init();
    EXPECT_EQ(frame->geometry(), closedAt);
}

TEST_F(MainFrame, TheMaximiseButtonsTipFollowsTheWindowState)
{
    frame = std::make_unique<EditorMainFrame>();
    frame->init();
    BrixControl::CIconPushButton* maximize = frame->maximizeButton();
    EXPECT_TRUE(maximize->toolTip().isEmpty());
    const struct
    {
        Qt::WindowStates state;
        QString tip;
    } cases[] = {{Qt::WindowMaximized, QStringLiteral("ReducingDownKvRPWLQYQz")},
                 {Qt::WindowNoState, QStringLiteral("Maximize")},
                 {Qt::WindowMinimized, QStringLiteral("Maximize")},
                 {Qt::WindowFullScreen, QStringLiteral("ReducingDownKvRPWLQYQz")}};
    for (const auto& row : cases) {
        frame->setWindowState(row.state);
        EXPECT_EQ(maximize->toolTip(), row.tip) << int(row.state);
    }
}

TEST_F(MainFrame, TheUserManualsCopyButtonPutsTheAddressOnTheClipboard)
{
    ASSERT_TRUE(EditorMainFrame::userManualUrl().isEmpty());
    standinFrame(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    {
        // Refused: no attempt.
        T::ScopedModalAnswerer answerer(T::reject());
        frame->onOpenUserManual();
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("OpeningUserManualFaiLoqtGRv"));
    }
    T::clearModalCalls();
    int answered = 0;
    QStringList titles;
    T::ScopedModalAnswerer answerer(keepingTitles(titles, [&answered](QDialog* dialog, const T::ModalCall& call) {
        ++answered;
        if (answered == 2)
            return T::clickCustom(0)(dialog, call);
        return T::accept()(dialog, call);
    }));
    FrameTest::WarningCatcher catcher;
    frame->onOpenUserManual();
    // Without a translation the failure text has no placeholder: no complaint about it.
    EXPECT_EQ(catcher.warnings.filter(QStringLiteral("QString::arg")), QStringList());
    const std::vector<T::ModalCall> calls = T::modalCalls();
    ASSERT_EQ(calls.size(), 3u);
    ASSERT_GE(titles.size(), 2);
    EXPECT_EQ(titles[1], QStringLiteral("Caution"));
    EXPECT_TRUE(calls[1].text.startsWith(QStringLiteral("Open failed.Please cMsg")));
    EXPECT_EQ(calls[1].buttons.count(QStringLiteral("CopyTheAddressiknVYxloHu")), 1);
    EXPECT_EQ(calls[2].kind, T::ModalKind::Information);
    EXPECT_EQ(calls[2].text, QStringLiteral("CopySuccessful"));
    EXPECT_EQ(calls[2].size, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), EditorMainFrame::userManualUrl());
}

TEST_F(MainFrame, TheSettingsDialogIsMadeOnceAndOpensOnItsFirstPage)
{
    auto* settings = new SettingManager(applicationPointer());
    settings->init();
    standinFrame(1);
    QList<QDialog*> shown;
    QList<int> pages;
    T::ScopedModalAnswerer answerer([&](QDialog* dialog, const T::ModalCall&) {
        shown << dialog;
        auto* settingDialog = qobject_cast<SettingDialog*>(dialog);
        pages << (settingDialog ? settingDialog->pages()->currentIndex() : -2);
        if (settingDialog && settingDialog->pageButtons()->button(1))
            settingDialog->pageButtons()->button(1)->setChecked(true);
        return int(QDialog::Rejected);
    });
    frame->onOpenSettingDialog();
    frame->onOpenSettingDialog();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], frame->settingDialog());
    EXPECT_EQ(pages, (QList<int>{0, 0}));
    frame.reset();
    delete settings;
}

// The language actions of a menu, as the frame's language slot receives them.
struct LanguageMenu
{
    explicit LanguageMenu(EditorMainFrame* frame) : group(nullptr)
    {
        for (const auto& entry : {std::pair<int, QString>{QLocale::English, QStringLiteral("English")},
                                  {QLocale::Chinese, QString::fromUtf8(u8"简体中文")},
                                  {QLocale::Chinese, QString::fromUtf8(u8"繁體中文")}}) {
            auto* action = new QAction(entry.second, &group);
            action->setCheckable(true);
            action->setData(entry.first);
        }
        QObject::connect(&group, &QActionGroup::triggered, frame, &EditorMainFrame::onLanguageActionTriggered);
    }
    QAction* action(int i) const { return group.actions().at(i); }
    QActionGroup group;
};

TEST_F(MainFrame, ChoosingALanguage)
{
    const QLocale previous;
    standinFrame(0);
    frame->onLanguageActionTriggered(); // not from an action group
    EXPECT_TRUE(T::modalCalls().empty());

    enum class Answer { Cancel, Close, Confirm };
    const struct
    {
        const char* name;
        Answer answer;
        bool stored;
    } cases[] = {{"later", Answer::Cancel, true}, {"title close", Answer::Close, false}, {"now", Answer::Confirm, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        T::clearModalCalls();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan));
        InternationalSetting().setLanguage(QLocale::English, QLocale::LatinScript);
        standinFrame(0);
        LanguageMenu menu(frame.get());
        // The language in use: nothing.
        menu.action(2)->trigger();
        EXPECT_TRUE(T::modalCalls().empty());
        T::ScopedModalAnswerer answerer([&row](QDialog* dialog, const T::ModalCall&) {
            auto* prompt = qobject_cast<LanguageChangedHintDialog*>(dialog);
            if (!prompt)
                return int(QDialog::Rejected);
            if (row.answer == Answer::Cancel)
                prompt->GetCancelBtn()->click();
            else if (row.answer == Answer::Close)
                prompt->GetCloseBtn()->click();
            else
                prompt->accept();
            return prompt->result();
        });
        menu.action(1)->trigger();
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].className, QStringLiteral("Tarvik::LanguageChangedHintDialog"));
        EXPECT_EQ(menu.action(1)->isChecked(), row.answer == Answer::Confirm);
        InternationalSetting stored;
        EXPECT_EQ(stored.language(), row.stored ? QLocale::Chinese : QLocale::English);
        EXPECT_EQ(stored.script(), row.stored ? QLocale::SimplifiedHanScript : QLocale::LatinScript);
        if (row.answer == Answer::Confirm) {
            // The quit runs on the next turn of the event loop.
            EXPECT_TRUE(frame->isVisible());
            EXPECT_TRUE(waitUntil([this] { return !frame->isVisible(); }));
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(frame->isVisible());
        }
        frame.reset();
    }
    QLocale::setDefault(previous);
}

TEST_F(MainFrame, TheClipboardFolderOfThisProcessGoesWithTheFrame)
{
    const QString own = LocationsSetting::clipTempDir();
    const QString other = LocationsSetting::tempRootDir() + QStringLiteral("999999/ClipTemp/");
    ASSERT_TRUE(own.startsWith(LocationsSetting::tempDir()));
    for (const QString& folder : {own, other}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("copied.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    frame = std::make_unique<EditorMainFrame>();
    frame.reset();
    EXPECT_FALSE(QDir(own).exists());
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("copied.jpg")));
    EXPECT_EQ(EditorMainFrame::instance(), nullptr);
    QDir(LocationsSetting::tempRootDir() + QStringLiteral("999999")).removeRecursively();
}

TEST_F(MainFrame, NoticesAndTips)
{
    standinFrame(1);
    frame->setGeometry(40, 30, 1000, 600);
    showFrameNotice(QStringLiteral("Saved"), 1, true, 0);
    auto* notice = frame->findChild<BrixControl::CNomalMessage*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->msgText(), QStringLiteral("Saved"));
    EXPECT_EQ(notice->pos(), QPoint((1000 - notice->width()) / 2, 64));

    QStringList titles;
    T::ScopedModalAnswerer answerer(keepingTitles(titles, T::accept()));
    EXPECT_EQ(execYesNoTip(3, QStringLiteral("Delete?"), QStringLiteral("Question"), frame.get()), int(QDialog::Accepted));
    EXPECT_EQ(execFrameTip(QStringLiteral("Title"), QStringLiteral("Text"), 4, 0), int(QDialog::Accepted));
    const std::vector<T::ModalCall> calls = T::modalCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].size, 1);
    EXPECT_EQ(calls[0].model, 3);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Question"), QStringLiteral("Title")}));
    EXPECT_TRUE(calls[0].buttons.contains(QStringLiteral("Yes")));
    EXPECT_TRUE(calls[0].buttons.contains(QStringLiteral("No")));
    EXPECT_EQ(calls[1].size, 0);
    EXPECT_EQ(calls[1].model, 4);
    EXPECT_EQ(calls[1].text, QStringLiteral("Text"));
}

} // namespace
