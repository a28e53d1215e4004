// The main frame: its module tabs for each kind of start, tab switching, quitting (also when
// closed from outside), geometry, window state, user manual, settings, the language choice,
// its clipboard folder and its message helpers.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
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
#include "tests/support/gui/module_tab_double.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/mainframe/frame/frame_fixture.h"
#include "tests/fixtures/rimage_standard_fixture.h"
#include "tests/fixtures/unreadable_pictures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <qpa/qwindowsysteminterface.h>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

using namespace Tarvik;
namespace T = BrixControl::Testing;
using FrameTest::waitUntil;

namespace {

// The primary screen at another size while it lives (the window system tells the
// application, as when a monitor is changed).
class ScreenSize
{
public:
    explicit ScreenSize(const QRect& geometry)
        : m_screen(QGuiApplication::primaryScreen()), m_geometry(m_screen->geometry()),
          m_available(m_screen->availableGeometry())
    {
        QWindowSystemInterface::handleScreenGeometryChange(m_screen, geometry, geometry);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    ~ScreenSize()
    {
        QWindowSystemInterface::handleScreenGeometryChange(m_screen, m_geometry, m_available);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

private:
    QScreen* m_screen;
    QRect m_geometry;
    QRect m_available;
};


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
    QString batchFile;
    int result = 0;
};

class MainFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppContext* context = applicationPointer()->context();
        m_saved = {context->mode,
                   context->launchedFrom,
                   context->commandLine.text,
                   context->commandLine.paths,
                   context->commandLine.windowIndex,
                   context->commandLine.batchFile,
                   context->commandLine.result};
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
        context->commandLine.batchFile = start.batchFile;
        context->commandLine.result = start.result;
    }
    void withWorkCollection()
    {
        collections = new CollectionManager();
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(applicationPointer());
        ASSERT_TRUE(collections->initTakedCollections());
    }
    // Builds and shows the frame of the start (its working set handed to watch first) and
    // answers the text of the failure note over its window: waited for when one is expected,
    // else empty unless one came within a moment.
    QString startNote(const Start& start, bool expected, const std::function<void(TakedCollection*)>& watch = {})
    {
        setStart(start);
        withWorkCollection();
        if (watch)
            watch(collections->getWorkCollection());
        frame = std::make_unique<EditorMainFrame>();
        frame->init();
        frame->show();
        const auto note = [this] { return frame->findChild<BrixControl::CNomalMessage*>(); };
        if (expected)
            EXPECT_TRUE(waitUntil([&note] { return note() && note()->isVisible(); })) << "no note was shown";
        else
            FrameTest::runEventsFor(200);
        if (!note())
            return QString();
        EXPECT_EQ(note()->state(), int(BrixControl::CNomalMessage::Failure));
        return note()->msgText();
    }
    // The note of the start (as startNote) and the groups handed to its working set in the
    // batches it began.
    std::pair<QString, int> startNoteAndHandedGroups(const Start& start, bool expected)
    {
        std::unique_ptr<QSignalSpy> batches;
        const QString note = startNote(start, expected, [&batches](TakedCollection* set) {
            batches = std::make_unique<QSignalSpy>(set, &TakedCollection::signalMaterialsBatchParseBegin);
        });
        int handed = 0;
        for (const QList<QVariant>& batch : *batches)
            handed += batch.at(0).toInt();
        return {note, handed};
    }
    // Ends the frame of a start and its working set.
    void endStart()
    {
        frame.reset();
        delete collections;
        collections = nullptr;
    }
    QStringList keys() const
    {
        QStringList result;
        for (int i = 0; i < frame->tabs()->count(); ++i)
            result << frame->tabs()->widget(i)->objectName();
        return result;
    }
    // A frame without init holding module doubles.
    QList<ModuleTabDouble*> doubleFrame(int count)
    {
        frame = std::make_unique<EditorMainFrame>();
        QList<ModuleTabDouble*> pages;
        const char* names[] = {"MATERIAL_MGMT", "FILE_ANALYSIS", "EXPORT_REPORT"};
        for (int i = 0; i < count; ++i) {
            auto* page = new ModuleTabDouble(QLatin1String(names[i]));
            frame->addModuleTab(page, QLatin1String(names[i]), QIcon());
            pages << page;
        }
        frame->show();
        return pages;
    }

    // The frame of a tool-mode start: the analysis and the report, no library (whose first
    // showing asks for a library folder in a window of its own).
    void initToolMode()
    {
        setStart({1, 2, {}, {}, 0});
        withWorkCollection();
        frame = std::make_unique<EditorMainFrame>();
        frame->init();
        // Its minimum size as the layout gives it when shown.
        frame->ensurePolished();
        frame->layout()->activate();
    }
    // The tool-mode frame, its real modules followed by two doubles ("video" and "live", with
    // the buttons 2 and 3) writing their calls to the log.
    QList<ModuleTabDouble*> initWithDoubles(QStringList& log)
    {
        initToolMode();
        EXPECT_EQ(keys(), (QStringList{QStringLiteral("FILE_ANALYSIS"), QStringLiteral("EXPORT_REPORT")}));
        QList<ModuleTabDouble*> doubles;
        for (const auto& [placeholder, key] : {std::pair<const char*, const char*>{"video", "VIDEO_ANALYSIS"},
                                               std::pair<const char*, const char*>{"live", "UVC_ANALYSIS"}}) {
            auto* page = new ModuleTabDouble(QLatin1String(placeholder));
            page->setSharedLog(&log);
            frame->addModuleTab(page, QLatin1String(key), QIcon());
            doubles << page;
        }
        return doubles;
    }

    // Shows the frame at the geometry and waits until its window is on the screen there.
    void showAt(const QRect& geometry)
    {
        frame->setGeometry(geometry);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(waitUntil([this, &geometry] { return frame->geometry() == geometry; }))
            << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " min "
            << frame->minimumWidth() << "x" << frame->minimumHeight();
    }
    // A click on the widget's middle as the window system delivers it: to the frame's window,
    // where the frameless helper sees it before the widgets.
    void clickInWindow(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(frame.get(), widget->rect().center()));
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

// A normal start builds the analysis module only when it is first shown, asked for, or when the
// working set starts loading materials (its page then shows that batch's progress); until then
// its tab holds a stand-in page with its key, and the module bar has its button.
TEST_F(MainFrame, AnalysisModuleIsBuiltWhenFirstNeeded)
{
    enum Trigger { Shown, AskedFor, BatchBegins };
    const struct
    {
        const char* name;
        Trigger trigger;
        int current;
    } cases[] = {
        {"shown through the module bar", Shown, 1},
        {"asked for by name", AskedFor, 0},
        {"working set starts a batch", BatchBegins, 0},
    };
    const QStringList keys3{QStringLiteral("MATERIAL_MGMT"), QStringLiteral("FILE_ANALYSIS"),
                            QStringLiteral("EXPORT_REPORT")};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setStart({});
        withWorkCollection();
        frame = std::make_unique<EditorMainFrame>();
        frame->init();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        EXPECT_EQ(frame->findChild<FileAnalysisTabWindow*>(), nullptr);
        EXPECT_EQ(keys(), keys3);
        EXPECT_EQ(frame->currentTabName(), QStringLiteral("MATERIAL_MGMT"));
        const QString toolTip = frame->tabs()->tabToolTip(1);
        EXPECT_FALSE(toolTip.isEmpty());

        TakedCollection* set = collections->getWorkCollection();
        switch (row.trigger) {
        case Shown:
            frame->moduleTabBar()->button(1)->click();
            break;
        case AskedFor:
            EXPECT_NE(qobject_cast<FileAnalysisTabWindow*>(frame->tabWindowByName(QStringLiteral("FILE_ANALYSIS"))),
                      nullptr);
            break;
        case BatchBegins:
            // As a batch of the working set begins (its steps need the material registry,
            // which this frame goes without).
            emit set->signalMaterialsBatchParseBegin(3);
            EXPECT_NE(frame->findChild<QWidget*>(QStringLiteral("PicturePageProgress")), nullptr);
            break;
        }
        auto* analysis = qobject_cast<FileAnalysisTabWindow*>(frame->tabs()->widget(1));
        ASSERT_NE(analysis, nullptr);
        EXPECT_EQ(frame->findChildren<FileAnalysisTabWindow*>().size(), 1);
        EXPECT_NE(analysis->controller(), nullptr);
        EXPECT_NE(analysis->picturePage(), nullptr);
        EXPECT_EQ(keys(), keys3);
        EXPECT_EQ(frame->tabs()->tabToolTip(1), toolTip);
        EXPECT_EQ(frame->tabs()->currentIndex(), row.current);
        EXPECT_EQ(frame->moduleTabBar()->currentIndex(), row.current);
        EXPECT_EQ(frame->currentTabName(), keys3.at(row.current));
        EXPECT_EQ(analysis->isVisible(), row.current == 1);
        // Built once: going back and forth keeps the window.
        frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
        frame->switchToTab(QStringLiteral("FILE_ANALYSIS"));
        EXPECT_EQ(frame->tabs()->widget(1), analysis);
        EXPECT_EQ(frame->moduleTabBar()->currentIndex(), 1);
        EXPECT_TRUE(analysis->isVisible());
        frame.reset();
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
    for (const auto& row : {std::pair<int, QString>{3, QStringLiteral("Window 3")}, {0, QString()}}) {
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

// The texts of the start's notes with their placeholders (the tests run without the
// program's translations).
class MissingPathText : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        static const std::map<QByteArray, QString> texts = {
            {"PathDoesNotExistukhSQzcfsa", QStringLiteral("The path \"%1\" does not exist.")},
            {"NoWorkFileGivenMsg", QStringLiteral("No work file.")},
            {"WorkFileCannotBeOpenedMsg", QStringLiteral("Not opened: %1 (%2)")},
            {"WorkFileIsNoWorkFileMsg", QStringLiteral("Not read: %1 (%2)")},
            {"WorkFileNamesNoPicturesMsg", QStringLiteral("No pictures: %1")},
            {"FolderHoldsNoPicturesMsg", QStringLiteral("Empty folder: %1")},
            {"FolderHoldsOnlyVideosMsg", QStringLiteral("Videos only: %1")},
            {"PictureCannotBeReadMsg", QStringLiteral("Unreadable: %1 (%2)")},
            {"PictureFileNotPictureReason", QStringLiteral("no picture")},
            {"PictureFileDamagedReason", QStringLiteral("damaged")},
            {"PictureFileEmptyReason", QStringLiteral("empty")},
            {"PictureFileNoTemperaturesReason", QStringLiteral("no temperatures")},
            {"PictureTooLargeReason", QStringLiteral("%1 x %2 above %3 a side, %4 Mpx")},
            {"StartFilesNeedToolModeMsg", QStringLiteral("Tool mode only.")},
            {"StartFilesNeedLauncherMsg", QStringLiteral("No launcher.")},
            {"StartBatchFileNotForStudioMsg", QStringLiteral("No batch for the studio.")},
        };
        const auto text = texts.find(QByteArray(source));
        return text == texts.end() ? QString() : text->second;
    }
    bool isEmpty() const override { return false; }
};

// Writes the file (its folders made) in the folder; its path.
QString writeIn(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A small JPEG of distinct pixels (Qt's writer).
QByteArray jpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QByteArray bytesOf(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

std::vector<uint8_t> vectorOf(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A work file of the inspection application holding the groups' picture paths.
QByteArray workFile(const std::vector<QStringList>& groups)
{
    QJsonArray list;
    for (const QStringList& pictures : groups)
        list.append(QJsonObject{{QStringLiteral("measureNodeName"), QStringLiteral("T2")},
                                {QStringLiteral("picPaths"), QJsonArray::fromStringList(pictures)}});
    const QJsonObject inner{{QStringLiteral("picGroupList"), list}};
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), QString::fromUtf8(QJsonDocument(inner).toJson())}}).toJson();
}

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
    file.write(jpegOf(16, 12));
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
        EXPECT_EQ(startNote(row.start, !row.note.isEmpty()), row.note);
        endStart();
    }
    QCoreApplication::removeTranslator(&texts);
}

// A tool-mode start that opens less than it names says why over the window; the inspection
// application's batch file is its work file, whose groups are opened.
TEST_F(MainFrame, AToolModeStartSaysWhyItOpensNothing)
{
    MissingPathText texts;
    QCoreApplication::installTranslator(&texts);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const QString& name, const QByteArray& bytes) { return writeIn(dir, name, bytes); };
    const QString picture = write(QStringLiteral("IR_0001.jpg"), jpegOf(16, 12));
    const QString second = write(QStringLiteral("IR_0002.jpg"), jpegOf(20, 10));
    const QString work = write(QStringLiteral("work.json"), workFile({{picture}, {second, picture}}));
    const QString noPictures = write(QStringLiteral("nopictures.json"), workFile({{}}));
    const QString broken = write(QStringLiteral("broken.json"), "{\"data\": \"{\\\"picGroupList\\\": [\"}");
    const QString videos = QFileInfo(write(QStringLiteral("videos/VID_0001.hrv"), "x")).absolutePath();
    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const struct
    {
        const char* name;
        Start start;
        QString note; // a pattern; empty: none
        int groups;   // handed to the working set
    } cases[] = {
        {"inspector, its batch file", {1, 0, {}, {}, 0, work, 4}, QString(), 2},
        {"inspector, the work file of -F", {1, 0, work, {work}, 0, {}, 1}, QString(), 2},
        {"inspector, a work file without pictures", {1, 0, {}, {}, 0, noPictures, 4},
         QStringLiteral("No pictures: ") + QRegularExpression::escape(noPictures), 0},
        {"inspector, a broken work file", {1, 0, broken, {broken}, 0, {}, 1},
         QStringLiteral("Not read: %1 \\(its \"data\" text: .* at character [0-9]+\\)").arg(QRegularExpression::escape(broken)), 0},
        {"inspector, a folder as the work file", {1, 0, empty, {empty}, 0, {}, 2},
         QStringLiteral("Not opened: %1 \\(it is a folder\\)").arg(QRegularExpression::escape(empty)), 0},
        {"inspector, no work file", {1, 0, {}, {}, 0, {}, 0}, QStringLiteral("No work file\\."), 0},
        {"studio, an empty folder", {1, 1, empty, {empty}, 0, {}, 2},
         QStringLiteral("Empty folder: ") + QRegularExpression::escape(empty), 0},
        {"studio, a folder of videos", {1, 1, videos, {videos}, 0, {}, 2},
         QStringLiteral("Videos only: ") + QRegularExpression::escape(videos), 0},
        // The command line has said that the studio takes no batch file, and the window says
        // it too; its other arguments are no files.
        {"studio, a batch file", {1, 1, {}, {"-t", "--jsonFile", work}, 0, work, 4},
         QStringLiteral("No batch for the studio\\."), 0},
    };
    // The working set takes groups only beside the registry of open materials.
    auto* registry = new MaterialTakedManager;
    registry->setParent(applicationPointer());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto [note, handed] = startNoteAndHandedGroups(row.start, !row.note.isEmpty());
        EXPECT_TRUE(QRegularExpression(QLatin1Char('^') + row.note + QLatin1Char('$')).match(note).hasMatch())
            << note.toStdString();
        EXPECT_EQ(handed, row.groups);
        endStart();
    }
    delete registry;
    QCoreApplication::removeTranslator(&texts);
}

// A picture of the start that cannot be read is not opened, and the note over the window
// names it with the parser's reason: no picture at all, a JPEG cut short, a plain JPEG whose
// header is larger than the program reads, a standard radiometric picture whose block claims a
// matrix it does not hold.
TEST_F(MainFrame, AToolModeStartSaysWhichPicturesCannotBeRead)
{
    MissingPathText texts;
    QCoreApplication::installTranslator(&texts);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const QString& name, const QByteArray& bytes) { return writeIn(dir, name, bytes); };
    QByteArray garbage(3000, 0);
    uint32_t seed = 77;
    for (char& byte : garbage) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 24);
    }
    garbage[0] = 0x12; // not the start of a JPEG
    const QByteArray jpeg = jpegOf(64, 48);
    // A standard picture of a 4 x 3 matrix whose block then claims 65535 x 65535.
    rimage_fixtures::StandardPictureFields fields;
    fields.width = 4;
    fields.height = 3;
    fields.matrix = {20.5f, 21.f, 22.f, 23.f, 24.f, 25.f, 26.f, 27.f, 28.f, 29.f, 30.f, 31.5f};
    const QString noPicture = write(QStringLiteral("garbage.jpg"), garbage);
    const QString cut = write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    const QString large = write(QStringLiteral("large.jpg"), bytesOf(unreadablepictures::jpegClaimingSize(vectorOf(jpeg), 65535, 65535)));
    const QString standard =
        write(QStringLiteral("IR_standard.jpg"), bytesOf(unreadablepictures::standardClaimingMatrix(
                                                     rimage_fixtures::rimageStandardPicture(vectorOf(jpeg), fields), 65535, 65535)));
    const QString good = write(QStringLiteral("good.jpg"), jpeg);
    const QString work = write(QStringLiteral("work.json"), workFile({{good}, {large}}));
    const auto unreadable = [](const QString& path, const QString& reason) {
        return QStringLiteral("Unreadable: %1 (%2)").arg(path, reason);
    };
    const struct
    {
        const char* name;
        Start start;
        QString note;
        int groups; // handed to the working set
    } cases[] = {
        {"studio, no picture", {1, 1, noPicture, {noPicture}, 0}, unreadable(noPicture, QStringLiteral("no picture")), 0},
        {"studio, a JPEG cut short", {1, 1, cut, {cut}, 0}, unreadable(cut, QStringLiteral("damaged")), 0},
        {"studio, a JPEG larger than read", {1, 1, large, {large}, 0},
         unreadable(large, QStringLiteral("65535 x 65535 above 16384 a side, 64 Mpx")), 0},
        {"studio, a standard block without its matrix", {1, 1, standard, {standard}, 0},
         unreadable(standard, QStringLiteral("no temperatures")), 0},
        {"inspector, one group of two unreadable", {1, 0, work, {work}, 0, {}, 1},
         unreadable(large, QStringLiteral("65535 x 65535 above 16384 a side, 64 Mpx")), 1},
        // A start without tool mode opens none of its files and says so in the window too.
        {"a batch file without tool mode", {0, 2, {}, {}, 0, work, 4}, QStringLiteral("Tool mode only."), 0},
    };
    auto* registry = new MaterialTakedManager;
    registry->setParent(applicationPointer());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto [note, handed] = startNoteAndHandedGroups(row.start, true);
        EXPECT_EQ(note, row.note);
        EXPECT_EQ(handed, row.groups);
        endStart();
    }
    delete registry;
    QCoreApplication::removeTranslator(&texts);
}

TEST_F(MainFrame, SwitchingModulesHidesTheOldBeforeShowingTheNew)
{
    QStringList log;
    initWithDoubles(log);
    frame->switchToTab(QStringLiteral("VIDEO_ANALYSIS"));
    EXPECT_EQ(frame->currentTabName(), QStringLiteral("VIDEO_ANALYSIS"));
    EXPECT_EQ(frame->moduleTabBar()->currentIndex(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("video onTabShow")});
    // Switching by call asks the module left nothing.
    log.clear();
    frame->switchToTab(QStringLiteral("UVC_ANALYSIS"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("video onTabHide"), QStringLiteral("live onTabShow")}));
    EXPECT_EQ(frame->moduleTabBar()->currentIndex(), 3);
    log.clear();
    frame->switchToTab(QStringLiteral("NOT_THERE"));
    EXPECT_EQ(frame->currentTabName(), QStringLiteral("UVC_ANALYSIS"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(frame->tabWindowAt(7), nullptr);
    EXPECT_EQ(frame->tabWindowByName(QStringLiteral("NOT_THERE")), nullptr);
}

// The module buttons of the title bar, clicked as a user does: the module left is asked
// first and hidden before the next is shown; a module that refuses keeps its place.
TEST_F(MainFrame, ClickingTheModuleButtonsSwitchesModules)
{
    QStringList log;
    const QList<ModuleTabDouble*> doubles = initWithDoubles(log);
    showAt(QRect(40, 40, 1200, 600));
    ModuleTabBar* bar = frame->moduleTabBar();
    ASSERT_EQ(bar->count(), 4);
    const struct
    {
        const char* name;
        int button;
        bool liveRefuses;
        const char* current;
        QStringList calls;
    } cases[] = {
        {"analysis to video", 2, false, "VIDEO_ANALYSIS", {"video onTabShow"}},
        {"video to live", 3, false, "UVC_ANALYSIS", {"video canLeave", "video onTabHide", "live onTabShow"}},
        {"the current button", 3, false, "UVC_ANALYSIS", {}},
        {"live refuses to be left", 0, true, "UVC_ANALYSIS", {"live canLeave"}},
        {"live to report", 1, false, "EXPORT_REPORT", {"live canLeave", "live onTabHide"}},
        {"report to analysis", 0, false, "FILE_ANALYSIS", {}},
        {"analysis to live", 3, false, "UVC_ANALYSIS", {"live onTabShow"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log.clear();
        doubles[1]->setLeaveAnswer(!row.liveRefuses);
        clickInWindow(bar->button(row.button));
        EXPECT_EQ(log, row.calls);
        EXPECT_EQ(frame->currentTabName(), QLatin1String(row.current));
        const int index = frame->tabs()->currentIndex();
        EXPECT_EQ(bar->currentIndex(), index);
        EXPECT_TRUE(bar->button(index)->isChecked());
        EXPECT_TRUE(frame->tabs()->currentWidget()->isVisible());
    }
}

// The maximise button maximises the window and, clicked again, gives it back its place and
// size; its tip names what the next click does.
TEST_F(MainFrame, TheMaximiseButtonMaximisesAndRestores)
{
    initToolMode();
    const QRect normal(40, 30, std::max(760, frame->minimumWidth() + 40), std::max(520, frame->minimumHeight() + 40));
    showAt(normal);
    BrixControl::CIconPushButton* maximize = frame->maximizeButton();
    clickInWindow(maximize);
    EXPECT_TRUE(waitUntil([this] { return frame->isMaximized(); })) << "the first click did not maximise";
    EXPECT_EQ(maximize->toolTip(), QStringLiteral("Restore Down"));
    clickInWindow(maximize);
    EXPECT_TRUE(waitUntil([this, &normal] { return !frame->isMaximized() && frame->geometry() == normal; }))
        << "the second click did not restore: " << frame->isMaximized() << " " << frame->x() << "," << frame->y()
        << " " << frame->width() << "x" << frame->height();
    EXPECT_EQ(maximize->toolTip(), QStringLiteral("Maximize"));
}

// The frameless window's resize zones: a drag that starts on an edge moves that edge only, one
// that starts on a corner the corner's two edges only; the other sides stay where they were,
// whatever direction the mouse goes.
TEST_F(MainFrame, DraggingAnEdgeOrCornerMovesOnlyItsSides)
{
    initToolMode();
    const QRect start(120, 90, std::max(900, frame->minimumWidth() + 100), std::max(560, frame->minimumHeight() + 100));
    showAt(start);
    QWindow* handle = frame->windowHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_LT(frame->minimumWidth(), start.width() - 40);
    ASSERT_LT(frame->minimumHeight(), start.height() - 40);
    const int w = start.width();
    const int h = start.height();
    // The same drag from every zone: 24 pixels right and 16 down.
    const QPoint delta(24, 16);
    const struct
    {
        const char* name;
        QPoint press;
        Qt::Edges edges;
    } cases[] = {
        {"left edge", {1, h / 2}, Qt::LeftEdge},
        {"right edge", {w - 2, h / 2}, Qt::RightEdge},
        {"top edge", {w / 2, 1}, Qt::TopEdge},
        {"bottom edge", {w / 2, h - 2}, Qt::BottomEdge},
        {"top-left corner", {1, 1}, Qt::TopEdge | Qt::LeftEdge},
        {"top-right corner", {w - 2, 1}, Qt::TopEdge | Qt::RightEdge},
        {"bottom-left corner", {1, h - 2}, Qt::BottomEdge | Qt::LeftEdge},
        {"bottom-right corner", {w - 2, h - 2}, Qt::BottomEdge | Qt::RightEdge},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        frame->setGeometry(start);
        ASSERT_TRUE(waitUntil([this, &start] { return frame->geometry() == start; }));
        const QPoint target = handle->mapToGlobal(row.press) + delta;
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, row.press);
        QTest::mouseMove(handle, handle->mapFromGlobal(target));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(target));
        EXPECT_TRUE(waitUntil([this, &start] { return frame->geometry() != start; })) << "the drag changed nothing";
        const QRect now = frame->geometry();
        EXPECT_EQ(now.left(), start.left() + (row.edges & Qt::LeftEdge ? delta.x() : 0)) << "left side";
        EXPECT_EQ(now.right(), start.right() + (row.edges & Qt::RightEdge ? delta.x() : 0)) << "right side";
        EXPECT_EQ(now.top(), start.top() + (row.edges & Qt::TopEdge ? delta.y() : 0)) << "top side";
        EXPECT_EQ(now.bottom(), start.bottom() + (row.edges & Qt::BottomEdge ? delta.y() : 0)) << "bottom side";
    }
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
        QList<ModuleTabDouble*> pages = doubleFrame(row.pages);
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
            EXPECT_EQ(calls[0].text, QStringLiteral("Unsaved data will be lost. Exit anyway?"));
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
    QList<ModuleTabDouble*> pages = doubleFrame(2);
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
    // The first start opens inside the screen's work area (the offscreen screen is smaller
    // than the size the program prefers), at least at the window's minimum size.
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(frame->width(), frame->minimumWidth());
    EXPECT_GE(frame->height(), frame->minimumHeight());
    if (frame->minimumWidth() <= workArea.width())
        EXPECT_TRUE(workArea.left() <= frame->x() && frame->geometry().right() <= workArea.right())
            << frame->x() << " " << frame->width() << " on a screen " << workArea.width() << " wide";
    if (frame->minimumHeight() <= workArea.height())
        EXPECT_TRUE(workArea.top() <= frame->y() && frame->geometry().bottom() <= workArea.bottom())
            << frame->y() << " " << frame->height() << " on a screen " << workArea.height() << " high";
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

// Closed maximised, the window comes back maximised, and restoring it gives the place and size
// it had before it was maximised, within the screen: a window remembered larger than the
// screen (the old first size was taller than many screens) is made to fit rather than left to
// the window manager, which put it lower and cut it off.
TEST_F(MainFrame, RestoringAfterARestartInTheMaximisedStateGivesTheSizeBefore)
{
    // A screen of a common laptop's size (the offscreen one is smaller than the window's
    // minimum).
    const ScreenSize screen(QRect(0, 0, 1366, 768));
    initToolMode();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize minimum = frame->minimumSize();
    ASSERT_LT(minimum.width() + 40, workArea.width());
    ASSERT_LT(minimum.height() + 40, workArea.height());
    const struct
    {
        QRect before; // the normal geometry when it was maximised
        QRect restored;
    } cases[] = {
        // Inside the screen: exactly as it was.
        {QRect(30, 20, minimum.width() + 20, minimum.height() + 20),
         QRect(30, 20, minimum.width() + 20, minimum.height() + 20)},
        // Taller and wider than the screen: the work area's size, at its corner.
        {QRect(0, 0, workArea.width() + 144, workArea.height() + 200), workArea},
        // Partly off the screen: moved back onto it.
        {QRect(workArea.right() - 100, 50, minimum.width() + 10, minimum.height() + 10),
         QRect(workArea.right() + 1 - (minimum.width() + 10), 50, minimum.width() + 10, minimum.height() + 10)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(row.before.x()).arg(row.before.y()).arg(row.before.width())
                         .arg(row.before.height()).toStdString());
        frame->setGeometry(row.before);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->showMaximized();
        ASSERT_TRUE(waitUntil([this] { return frame->isMaximized(); }));
        T::ScopedModalAnswerer answerer(T::accept());
        ASSERT_TRUE(frame->close());
        frame.reset();

        initToolMode();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        EXPECT_TRUE(waitUntil([this] { return frame->isMaximized(); })) << "not maximised after the restart";
        frame->showNormal();
        EXPECT_TRUE(waitUntil([this, &row] { return !frame->isMaximized() && frame->geometry() == row.restored; }))
            << "restored at " << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height()
            << ", wanted " << row.restored.x() << "," << row.restored.y() << " " << row.restored.width() << "x"
            << row.restored.height();
        frame->hide();
    }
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
    } cases[] = {{Qt::WindowMaximized, QStringLiteral("Restore Down")},
                 {Qt::WindowNoState, QStringLiteral("Maximize")},
                 {Qt::WindowMinimized, QStringLiteral("Maximize")},
                 {Qt::WindowFullScreen, QStringLiteral("Restore Down")}};
    for (const auto& row : cases) {
        frame->setWindowState(row.state);
        EXPECT_EQ(maximize->toolTip(), row.tip) << int(row.state);
    }
}

TEST_F(MainFrame, TheUserManualsCopyButtonPutsTheAddressOnTheClipboard)
{
    ASSERT_TRUE(EditorMainFrame::userManualUrl().isEmpty());
    doubleFrame(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    {
        // Refused: no attempt.
        T::ScopedModalAnswerer answerer(T::reject());
        frame->onOpenUserManual();
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("No user manual address is set for this installation. Try to open it anyway?"));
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
    // The failure text takes the address in its placeholder: no complaint about it.
    EXPECT_EQ(catcher.warnings.filter(QStringLiteral("QString::arg")), QStringList());
    const std::vector<T::ModalCall> calls = T::modalCalls();
    ASSERT_EQ(calls.size(), 3u);
    ASSERT_GE(titles.size(), 2);
    EXPECT_EQ(titles[1], QStringLiteral("Caution"));
    EXPECT_TRUE(calls[1].text.startsWith(QStringLiteral("The user manual could not be opened. Please open this address in a web browser: ")));
    EXPECT_EQ(calls[1].buttons.count(QStringLiteral("Copy the address")), 1);
    EXPECT_EQ(calls[2].kind, T::ModalKind::Information);
    EXPECT_EQ(calls[2].text, QStringLiteral("The address was copied."));
    EXPECT_EQ(calls[2].size, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), EditorMainFrame::userManualUrl());
}

TEST_F(MainFrame, TheSettingsDialogIsMadeOnceAndOpensOnItsFirstPage)
{
    auto* settings = new SettingManager(applicationPointer());
    settings->init();
    doubleFrame(1);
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
    doubleFrame(0);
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
        doubleFrame(0);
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
    doubleFrame(1);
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
