// The library window's hand-over to the working set and the report with the real working set
// and registry of opened materials: the 350 places, a running parse, empty checks, the single
// and batch answers and their connections, local folders, the double click and the report.
#include "tests/app/ui/materialsMgmt/materialsmgmt_ops_fixture.h"

#include "app/control/material/takedmaterial.h"
#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/materialinfowidget.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/unreadable_pictures.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>

#include <map>
#include <utility>

using namespace MgmtWindowFixture;

namespace {

// The number of connections of a working-set signal.
struct Receivers : TakedCollection
{
    using QObject::receivers;
};

// The report tab's manager follows the working set's end of parsing for as long as it lives;
// only the library window's connections are counted.
int receiversOf(TakedCollection* set, const char* signal)
{
    int count = (set->*(&Receivers::receivers))(signal);
    if (QByteArray(signal).contains("signalMaterialsBatchParseEnd")) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* tab = qobject_cast<ExportReportTabWindow*>(widget);
            if (tab && tab->isModuleInited())
                --count;
        }
    }
    return count;
}

class WorkingSetTests : public OperationsTest
{
protected:
    // n pictures "p01.jpg".. in the local folder "pictures".
    void makePictures(int n)
    {
        ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("pictures"))));
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(writePicture(picture(i)));
    }
    QString picture(int i) const { return localPath(QStringLiteral("pictures/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))); }
    // The working set holds n opened copies of a picture outside the shown folders.
    void holdMaterials(int n)
    {
        workingSet()->clearMaterials();
        if (n == 0)
            return;
        const QString held = m_root.path() + QStringLiteral("/held.jpg");
        ASSERT_TRUE(QFile::exists(held) || writePicture(held));
        std::vector<int> ids;
        ASSERT_TRUE(workingSet()->addMaterialsByPaths(ids, std::vector<std::string>(std::size_t(n), held.toStdString())));
        ASSERT_EQ(int(workingSet()->getMaterialCount()), n);
    }
    void waitForBatchEnd()
    {
        ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && m_window->messageBar(); }, 60000));
    }
};

TEST_F(WorkingSetTests, LocalFilesRespectTheFreePlaces)
{
    makePictures(11);
    MaterialsMgmt* w = makeLibraryWindow(true, false);
    ASSERT_NE(w, nullptr);
    showLocal(localPath(QStringLiteral("pictures")), 11);
    const struct
    {
        const char* name;
        int held;
        int files;
        int heldAfter;
        Message message;
    } cases[] = {
        {"340 and 10", 340, 10, 350, {0, QStringLiteral("added 10")}},
        {"340 and 11", 340, 11, 340, {1, QStringLiteral("full at 350")}},
        {"350 and 1", 350, 1, 350, {1, QStringLiteral("full at 350")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        holdMaterials(row.held);
        QStringList selected;
        for (int i = 1; i <= row.files; ++i)
            selected << QStringLiteral("pictures/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        selectLocal(selected);
        w->addToWorkingSet(false);
        if (row.heldAfter != row.held)
            waitForBatchEnd();
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, row.message.kind);
        EXPECT_EQ(message.text, row.message.text);
        EXPECT_EQ(int(workingSet()->getMaterialCount()), row.heldAfter);
        EXPECT_EQ(receiversOf(workingSet(), SIGNAL(signalMaterialsBatchParseEnd(muint32))), 0);
    }
}

// While the working set parses, every way in is refused with its own text; an empty check is
// told for the working set and the report, not for the analysis.
TEST_F(WorkingSetTests, RefusalsWhileParsingAndWithNothingChecked)
{
    makePictures(1);
    storeMaterial(1, libraryFile(QStringLiteral("a.jpg")));
    ASSERT_TRUE(writePicture(libraryFile(QStringLiteral("a.jpg"))));
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    using Call = void (MaterialsMgmt::*)(bool);
    const struct
    {
        const char* name;
        Call call;
        QString parsing;
        QString nothingChecked;
    } cases[] = {
        {"working set", &MaterialsMgmt::addToWorkingSet, QStringLiteral("Materials are still being added to the working set. Please wait."),
         QStringLiteral("Please check valid materials first.")},
        {"report", &MaterialsMgmt::addToReport, QStringLiteral("Materials are still being added to the working set. Please wait."),
         QStringLiteral("Please check valid materials first.")},
        {"analysis", &MaterialsMgmt::openForAnalysis, QStringLiteral("Materials are still being opened for analysis. Please wait."), QString()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        holdMaterials(0);
        ASSERT_TRUE(workingSet()->addMaterialFiles(std::vector<std::string>(40, picture(1).toStdString())));
        ASSERT_TRUE(waitFor([&] { return workingSet()->isParsing(); }, 60000));
        checkMaterials({1});
        (w->*row.call)(false);
        Message message = takeMessage();
        EXPECT_EQ(message.kind, 2);
        EXPECT_EQ(message.text, row.parsing);
        ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing(); }, 60000));
        w->materialModel()->setCheckState(Qt::Unchecked, {1});
        (w->*row.call)(false);
        message = takeMessage();
        EXPECT_EQ(message.text, row.nothingChecked);
        EXPECT_EQ(message.kind, row.nothingChecked.isEmpty() ? -1 : 2);
    }
}

// One material connects only the single answer; several only the batch answers, once each
// however often they are added, and every connection goes with the answer.
TEST_F(WorkingSetTests, OneOrSeveralMaterialsAndTheirConnections)
{
    makePictures(1);
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(writePicture(libraryFile(QStringLiteral("%1.jpg").arg(id))));
        storeMaterial(id, libraryFile(QStringLiteral("%1.jpg").arg(id)));
    }
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    TakedCollection* set = workingSet();
    checkMaterials({2});
    w->addToWorkingSet(false);
    EXPECT_EQ(receiversOf(set, SIGNAL(signalSingleMaterialParse(muint32))), 1);
    EXPECT_EQ(receiversOf(set, SIGNAL(signalMaterialsBatchParseEnd(muint32))), 0);
    waitForBatchEnd();
    Message message = takeMessage();
    EXPECT_EQ(message.kind, 0);
    EXPECT_EQ(message.text, QStringLiteral("added 1"));
    EXPECT_EQ(receiversOf(set, SIGNAL(signalSingleMaterialParse(muint32))), 0);

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w->connectSignalWithPicAnalyzProgress());
    for (const char* signal : {SIGNAL(signalMaterialsBatchParseBegin(muint32)), SIGNAL(signalMaterialParseStart(muint32)),
                               SIGNAL(signalMaterialParseFinish(muint32, bool)), SIGNAL(signalMaterialsBatchParseEnd(muint32))})
        EXPECT_EQ(receiversOf(set, signal), 1) << signal;
    w->materialModel()->setCheckState(Qt::Unchecked, {2});
    checkMaterials({1, 3});
    w->addToWorkingSet(false);
    waitForBatchEnd();
    message = takeMessage();
    EXPECT_EQ(message.kind, 0);
    EXPECT_EQ(message.text, QStringLiteral("added 2"));
    EXPECT_EQ(receiversOf(set, SIGNAL(signalMaterialsBatchParseEnd(muint32))), 0);
    EXPECT_EQ(int(set->getMaterialCount()), 3);
}

TEST_F(WorkingSetTests, BatchAndSingleAnswers)
{
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char* name;
        muint32 announced;
        muint32 succeeded;
        bool libraryCurrent;
        Message message;
    } cases[] = {
        {"some", 5, 4, true, {2, QStringLiteral("added 4, failed 1")}},
        {"all", 5, 5, true, {0, QStringLiteral("added 5")}},
        {"none", 5, 0, true, {2, QStringLiteral("No material could be added to the working set.")}},
        {"another module current", 5, 4, false, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_frame->switchToTab(row.libraryCurrent ? QStringLiteral("MATERIAL_MGMT") : QStringLiteral("FILE_ANALYSIS"));
        ASSERT_TRUE(w->connectSignalWithPicAnalyzProgress());
        emit workingSet()->signalMaterialsBatchParseBegin(row.announced);
        emit workingSet()->signalMaterialsBatchParseEnd(row.succeeded);
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, row.message.kind);
        EXPECT_EQ(message.text, row.message.text);
        EXPECT_EQ(receiversOf(workingSet(), SIGNAL(signalMaterialsBatchParseEnd(muint32))), 0);
    }
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    for (const auto& [count, expected] : {std::make_pair(1u, Message {0, QStringLiteral("added 1")}),
                                          std::make_pair(0u, Message {2, QStringLiteral("No material could be added to the working set.")})}) {
        ASSERT_TRUE(w->connectSignalWithSingleMaterialParse());
        emit workingSet()->signalSingleMaterialParse(count);
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, expected.kind);
        EXPECT_EQ(message.text, expected.text);
        EXPECT_EQ(receiversOf(workingSet(), SIGNAL(signalSingleMaterialParse(muint32))), 0);
    }
}

// The button expands selected folders into their pictures; the menu actions take files only.
TEST_F(WorkingSetTests, LocalFoldersExpandedByTheButtonOnly)
{
    MaterialsMgmt* w = makeLibraryWindow(true, false);
    ASSERT_NE(w, nullptr);
    // Pictures under the two picture names (text there is refused before any hand-over).
    ASSERT_TRUE(writePicture(localPath(QStringLiteral("a.jpg"))));
    ASSERT_TRUE(writePicture(localPath(QStringLiteral("full/d.jpg"))));
    showLocal(localPath(), 3);
    QSignalSpy begun(workingSet(), &TakedCollection::signalMaterialsBatchParseBegin);
    selectLocal({QStringLiteral("a.jpg"), QStringLiteral("full")});
    w->onAddFileToCurWork();
    ASSERT_EQ(begun.count(), 1);
    EXPECT_EQ(begun.at(0).at(0).toUInt(), 2u) << "a.jpg and full/d.jpg";
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing(); }, 60000));
    ASSERT_TRUE(drainPosts());
    takeMessage();
    holdMaterials(0);
    selectLocal({QStringLiteral("a.jpg"), QStringLiteral("full")});
    w->addToWorkingSet(false);
    ASSERT_EQ(begun.count(), 2);
    EXPECT_EQ(begun.at(1).at(0).toUInt(), 1u) << "a.jpg only";
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing(); }, 60000));
    ASSERT_TRUE(drainPosts());
}

// A folder of the live window's recordings (".hrv") beside another video and a picture: the
// local side lists its videos, and opening the whole folder, or a double click on a
// recording, hands the recordings to the analysis as videos, under their own names.
TEST_F(WorkingSetTests, ARecordingsFolderOpensItsVideos)
{
    const QString folder = localPath(QStringLiteral("recordings"));
    ASSERT_TRUE(QDir().mkpath(folder));
    rvfix::RvSpec spec;
    spec.width = 32;
    spec.height = 24;
    spec.frames = 30;   // at 25 frames a second: a second and a bit
    for (const char* name : {"TR_001.hrv", "TR_002.rv"})
        ASSERT_TRUE(rvfix::writeRv((folder + QLatin1Char('/') + QLatin1String(name)).toStdString(), spec));
    ASSERT_TRUE(writePicture(folder + QStringLiteral("/p.jpg")));
    MaterialsMgmt* w = makeLibraryWindow(true, false);
    ASSERT_NE(w, nullptr);
    showLocal(folder, 3);
    const auto opened = [&] {
        std::map<QString, int32_t> kinds;
        for (int id : workingSet()->takedIds()) {
            const TakedMaterial* material = m_registry->getTakedMaterial(unsigned(id));
            if (material)
                kinds[QFileInfo(QString::fromStdString(material->getFilePath())).fileName()] = material->getFileType();
        }
        return kinds;
    };
    w->openForAnalysis(true);
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 3; }, 60000))
        << workingSet()->getMaterialCount();
    EXPECT_EQ(opened(), (std::map<QString, int32_t>{{QStringLiteral("TR_001.hrv"), 7}, {QStringLiteral("TR_002.rv"), 7},
                                                   {QStringLiteral("p.jpg"), 4}}));
    ASSERT_TRUE(drainPosts());
    takeMessage();
    holdMaterials(0);
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    emit w->localFileView()->listModel()->signalItemDbFileClicked(folder + QStringLiteral("/TR_001.hrv"));
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 1; }, 60000));
    EXPECT_EQ(opened(), (std::map<QString, int32_t>{{QStringLiteral("TR_001.hrv"), 7}}));
    EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("FILE_ANALYSIS"));
    ASSERT_TRUE(drainPosts());
}

// A double click puts only this material in the working set, after the user agreed to empty
// a held one; a missing file or a material without a type is only told.
TEST_F(WorkingSetTests, DoubleClick)
{
    makePictures(1);
    ASSERT_TRUE(writePicture(libraryFile(QStringLiteral("a.jpg"))));
    storeMaterial(1, libraryFile(QStringLiteral("a.jpg")));
    storeMaterial(2, libraryFile(QStringLiteral("gone.jpg")));
    storeMaterial(3, libraryFile(QStringLiteral("a.jpg")), 1, 0);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char* name;
        int id;
        int held;
        bool modified;
        bool accept;
        QString question;
        int heldAfter;
        bool analysisCurrent;
        Message message;
    } cases[] = {
        {"empty working set", 1, 0, false, true, QString(), 1, true, {0, QStringLiteral("added 1")}},
        {"held, accepted", 1, 2, false, true, QStringLiteral("The working set will be emptied first. Continue?"), 1, true, {0, QStringLiteral("added 1")}},
        {"held and modified, declined", 1, 2, true, false, QStringLiteral("The working set holds materials with unsaved changes. Empty it anyway? The changes will be lost."), 2, false, {}},
        {"missing file", 2, 2, false, true, QString(), 2, false,
         {2, QStringLiteral("missing gone.jpg;No material could be added to the working set.")}},
        {"no type", 3, 0, false, true, QString(), 0, false, {2, QStringLiteral("invalid a.jpg;No material could be added to the working set.")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
        holdMaterials(row.held);
        for (int held : workingSet()->takedIds())
            m_registry->getTakedMaterial(unsigned(held))->setModified(false, false);
        if (row.modified)
            m_registry->getTakedMaterial(unsigned(workingSet()->takedIds().front()))->setModified();
        // The single answer is the one connected by the menus; the double click is followed
        // through the batch answer.
        ASSERT_TRUE(w->connectSignalWithPicAnalyzProgress());
        QStringList questions;
        {
            T::ScopedModalAnswerer answerer(answering(row.accept, questions));
            w->onDoubleClick(row.id);
        }
        EXPECT_EQ(questions, row.question.isEmpty() ? QStringList() : QStringList {row.question});
        EXPECT_EQ(m_frame->currentTabName() == QLatin1String("FILE_ANALYSIS"), row.analysisCurrent);
        if (row.analysisCurrent) {
            ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && int(workingSet()->getMaterialCount()) == row.heldAfter; },
                                60000));
            m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
        }
        EXPECT_EQ(int(workingSet()->getMaterialCount()), row.heldAfter);
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, row.analysisCurrent ? -1 : row.message.kind) << "the analysis tab shows no answer";
        if (!row.analysisCurrent)
            EXPECT_EQ(message.text, row.message.text);
        w->disconnectSignalWithPicAnalyzProgress();
    }
}

// A local picture opened with a double click that the program cannot read (cut short, or a
// text file named .jpg) is named with the parser's reason, in the words of every other way a
// picture is opened ("The picture cannot be read"); the window stays
// on the local files instead of showing an empty analysis page with "1 files could not be
// added." and no reason. A picture that reads opens as before.
TEST_F(WorkingSetTests, AnUnreadableLocalPictureIsNamedAndNotOpened)
{
    makePictures(1);
    QFile good(picture(1));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();
    const QString cut = localPath(QStringLiteral("pictures/cut.jpg"));
    const QString text = localPath(QStringLiteral("pictures/notes.jpg"));
    for (const auto& [path, content] : {std::make_pair(cut, bytes.left(bytes.size() / 2)),
                                        std::make_pair(text, QByteArray("site notes, not a picture\n"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }
    MaterialsMgmt* w = makeLibraryWindow(true, false);
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char* name;
        QString path;
        QString message; // empty: opened
    } cases[] = {
        {"cut short", cut, QStringLiteral("The picture cannot be read: cut.jpg (damaged). No material could be added to the working set.")},
        {"a text named .jpg", text, QStringLiteral("The picture cannot be read: notes.jpg (not a picture). No material could be added to the working set.")},
        {"a picture", picture(1), QString()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
        holdMaterials(0);
        takeMessage();
        w->onLocalFileDbAnalyse(row.path);
        if (row.message.isEmpty()) {
            EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("FILE_ANALYSIS"));
            ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 1; }, 60000));
            continue;
        }
        EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("MATERIAL_MGMT")) << "moved to the analysis tab";
        EXPECT_EQ(int(workingSet()->getMaterialCount()), 0);
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, 2);
        EXPECT_EQ(message.text, row.message);
    }
}

// A selected local picture that cannot be read is named with the parser's reason and left out
// by the other ways local files are handed over as well: the working-set button, the menu's
// "Add to working set" and the report button; a picture that reads beside it goes on.
TEST_F(WorkingSetTests, AnUnreadableLocalPictureIsLeftOutOfEveryHandOver)
{
    makePictures(1);
    const std::vector<uint8_t> v1 = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
    QFile cut(localPath(QStringLiteral("pictures/cut.jpg")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    ASSERT_EQ(cut.write(reinterpret_cast<const char*>(v1.data()), qint64(v1.size() / 2)), qint64(v1.size() / 2));
    cut.close();
    MaterialsMgmt* w = makeLibraryWindow(true, false);
    ASSERT_NE(w, nullptr);
    showLocal(localPath(QStringLiteral("pictures")), 2);
    const QString note = QStringLiteral("The picture cannot be read: cut.jpg (damaged).");
    enum class Way { Button, Menu, Report };
    const std::pair<Way, const char*> ways[] = {
        {Way::Button, "the working-set button"}, {Way::Menu, "the menu"}, {Way::Report, "the report button"}};
    for (const auto& [way, wayName] : ways) {
        for (const bool withGood : {false, true}) {
            SCOPED_TRACE(std::string(wayName) + (withGood ? ", beside a picture that reads" : ", alone"));
            m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
            holdMaterials(0);
            takeMessage();
            selectLocal(withGood ? QStringList {QStringLiteral("pictures/cut.jpg"), QStringLiteral("pictures/p01.jpg")}
                                 : QStringList {QStringLiteral("pictures/cut.jpg")});
            {
                T::ScopedModalAnswerer answerer(T::reject());
                switch (way) {
                case Way::Button: w->addToWorkingSet(false); break;
                case Way::Menu: w->onAddFileToCurWork(); break;
                case Way::Report: w->addToReport(false); break;
                }
            }
            if (!withGood) {
                EXPECT_FALSE(workingSet()->isParsing());
                EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("MATERIAL_MGMT")) << "moved to another tab";
                const Message message = takeMessage();
                EXPECT_EQ(message.kind, 2);
                EXPECT_EQ(message.text.toStdString(), (note + QStringLiteral(" No material could be added to the working set.")).toStdString());
                continue;
            }
            ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 1; }, 60000));
            ASSERT_TRUE(drainPosts());
            if (way == Way::Report)
                continue; // the report tab is current: the library shows no answer
            const Message message = takeMessage();
            EXPECT_EQ(message.kind, 2);
            EXPECT_EQ(message.text.toStdString(), (note + QStringLiteral(" added 1")).toStdString());
        }
    }
    // Opened for analysis beside the one that reads, then a picture that reads added: its
    // answer names no picture of before.
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    holdMaterials(0);
    selectLocal({QStringLiteral("pictures/cut.jpg"), QStringLiteral("pictures/p01.jpg")});
    w->openForAnalysis(false);
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 1; }, 60000));
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    holdMaterials(0);
    takeMessage();
    selectLocal({QStringLiteral("pictures/p01.jpg")});
    w->addToWorkingSet(false);
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 1; }, 60000));
    ASSERT_TRUE(drainPosts());
    const Message message = takeMessage();
    EXPECT_EQ(message.kind, 0);
    EXPECT_EQ(message.text.toStdString(), "added 1");
}

// Library pictures whose files became unreadable after they were added (garbage bytes written
// over one, one cut short, heads that claim 65535 x 65535): each is named with the parser's
// reason wherever the library hands pictures over (the working-set button, Analyse, the double
// click, the report button) and is left out; with a picture that reads beside it, that one goes
// on and the answer to the hand-over still names the one left out.
TEST_F(WorkingSetTests, ALibraryPictureThatBecameUnreadableIsNamedAndLeftOut)
{
    using Bytes = std::vector<uint8_t>;
    const Bytes plain = MaterialFixtures::jpegBytes(64, 48, 5);
    const Bytes standard = MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture());
    const Bytes v1 = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
    Bytes garbage(3000);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t((i * 2654435761u) >> 13);
    const struct
    {
        const char* name;
        Bytes bytes;
        int type; // what the library recorded when the file still read
        QString note;
    } damaged[] = {
        {"garbage", garbage, 3, QStringLiteral("The picture cannot be read: garbage.jpg (not a picture).")},
        {"cut", Bytes(v1.begin(), v1.begin() + std::ptrdiff_t(v1.size() / 2)), 3,
         QStringLiteral("The picture cannot be read: cut.jpg (damaged).")},
        {"block_65535", unreadablepictures::standardClaimingMatrix(standard, 65535, 65535), 2,
         QStringLiteral("The picture cannot be read: block_65535.jpg (a radiometric picture whose temperatures cannot be read).")},
        {"raw_65535", unreadablepictures::v1ClaimingRawFrame(v1, 65535, 65535), 3,
         QStringLiteral("The picture cannot be read: raw_65535.jpg (a radiometric picture whose temperatures cannot be read).")},
        {"plain_65535", unreadablepictures::jpegClaimingSize(plain, 65535, 65535), 4,
         QStringLiteral("The picture cannot be read: plain_65535.jpg (the picture is 65535 x 65535 pixels; pictures up "
                        "to 16384 pixels a side and 64 megapixels are read).")},
    };
    ASSERT_TRUE(writePicture(libraryFile(QStringLiteral("good.jpg"))));
    storeMaterial(1, libraryFile(QStringLiteral("good.jpg")), 1, 4);
    int id = 1;
    for (const auto& row : damaged) {
        const QString path = libraryFile(QString::fromLatin1(row.name) + QStringLiteral(".jpg"));
        ASSERT_TRUE(writePicture(path));
        storeMaterial(++id, path, 1, row.type);
    }
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // The files change after the library read them.
    for (const auto& row : damaged) {
        QFile file(libraryFile(QString::fromLatin1(row.name) + QStringLiteral(".jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(row.bytes.data()), qint64(row.bytes.size())), qint64(row.bytes.size()));
    }
    const QString noneAdded = QStringLiteral(" No material could be added to the working set.");
    enum class Way { Button, Analyse, DoubleClick, Report };
    const std::pair<Way, const char*> ways[] = {
        {Way::Button, "the working-set button"}, {Way::Analyse, "Analyse"}, {Way::DoubleClick, "the double click"},
        {Way::Report, "the report button"}};
    for (const auto& [way, wayName] : ways) {
        id = 1;
        for (const auto& row : damaged) {
            ++id;
            SCOPED_TRACE(std::string(wayName) + ", " + row.name);
            const QString& note = row.note;
            m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
            holdMaterials(0);
            takeMessage();
            w->materialModel()->setCheckState(Qt::Unchecked, {1, 2, 3, 4, 5, 6});
            checkMaterials({id});
            T::clearModalCalls();
            {
                T::ScopedModalAnswerer answerer(T::reject());
                switch (way) {
                case Way::Button: w->addToWorkingSet(false); break;
                case Way::Analyse: w->openForAnalysis(false); break;
                case Way::DoubleClick: w->onDoubleClick(id); break;
                case Way::Report: w->addToReport(false); break;
                }
            }
            EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("MATERIAL_MGMT")) << "moved to another tab";
            EXPECT_FALSE(workingSet()->isParsing());
            EXPECT_EQ(int(workingSet()->getMaterialCount()), 0);
            const Message message = takeMessage();
            EXPECT_EQ(message.kind, 2);
            EXPECT_EQ(message.text.toStdString(), (note + noneAdded).toStdString());
        }
    }

    // Beside a picture that reads: that one is added, and the answer names the one left out.
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    holdMaterials(0);
    takeMessage();
    w->materialModel()->setCheckState(Qt::Unchecked, {1, 2, 3, 4, 5, 6});
    checkMaterials({1, 2});
    w->addToWorkingSet(false);
    ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 1; }, 60000));
    ASSERT_TRUE(drainPosts());
    const Message message = takeMessage();
    EXPECT_EQ(message.kind, 2);
    EXPECT_EQ(message.text.toStdString(), (damaged[0].note + QStringLiteral(" added 1")).toStdString());
}

// A picture shown in the information panel and saved while the analysis module is current
// (its file written anew): back in the library window the panel shows the new preview and
// the new modification time, not the ones of before the save.
TEST_F(WorkingSetTests, TheInformationPanelFollowsAPictureSavedMeanwhile)
{
    makePictures(1);
    MaterialsMgmt* w = makeLibraryWindow(true, false);
    ASSERT_NE(w, nullptr);
    showLocal(localPath(QStringLiteral("pictures")), 1);
    const QString path = picture(1);
    const auto setModified = [&path](const QDateTime& when) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(setModified(QDateTime(QDate(2024, 5, 17), QTime(9, 30))));
    w->onSingalLocalMaterialChecked(path.toStdString());
    auto* preview = w->infoPanel()->findChild<QLabel*>(QStringLiteral("visionPicLabel"));
    auto* modified = w->infoPanel()->findChild<QLabel*>(QStringLiteral("modificationDateLabelValue"));
    ASSERT_TRUE(preview && modified);
    const QImage before = preview->grab().toImage();
    const QString modifiedBefore = modified->text();
    EXPECT_EQ(modifiedBefore, QStringLiteral("2024/05/17 09:30"));

    // Saved from the analysis module: another picture, written later.
    m_frame->switchToTab(QStringLiteral("FILE_ANALYSIS"));
    const std::vector<uint8_t> saved = MaterialFixtures::jpegBytes(16, 12, 11);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(saved.data()), qint64(saved.size())), qint64(saved.size()));
    }
    ASSERT_TRUE(setModified(QDateTime(QDate(2024, 5, 17), QTime(10, 45))));
    m_frame->switchToTab(QStringLiteral("MATERIAL_MGMT"));
    QApplication::processEvents();
    EXPECT_EQ(modified->text(), QStringLiteral("2024/05/17 10:45")) << "the time of before the save";
    EXPECT_NE(preview->grab().toImage(), before) << "the preview of before the save";
}

TEST_F(WorkingSetTests, ReportHandOverWithAndWithoutTheEditor)
{
    for (int id = 1; id <= 2; ++id) {
        ASSERT_TRUE(writePicture(libraryFile(QStringLiteral("%1.jpg").arg(id))));
        storeMaterial(id, libraryFile(QStringLiteral("%1.jpg").arg(id)));
    }
    for (bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "editor" : "no editor");
        MaterialsMgmt* w = makeLibraryWindow(editor);
        ASSERT_NE(w, nullptr);
        checkMaterials({1, 2});
        T::clearModalCalls();
        {
            // The editor's reload asks for the templates first: declined.
            T::ScopedModalAnswerer answerer(T::reject());
            w->addToReport(false);
        }
        EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("EXPORT_REPORT"));
        int reloads = 0;
        for (const T::ModalCall& call : T::modalCalls())
            reloads += call.className.endsWith(QLatin1String("ChooseTemplateDialog")) ? 1 : 0;
        EXPECT_EQ(reloads, editor ? 1 : 0);
        if (editor) {
            ASSERT_NE(m_frame->findExportReportWidget(), nullptr);
        } else {
            EXPECT_EQ(m_frame->findExportReportWidget(), nullptr);
        }
        ASSERT_TRUE(waitFor([&] { return !workingSet()->isParsing() && workingSet()->getMaterialCount() == 2; }, 60000));
        holdMaterials(0);
        m_frame.reset();
        delete m_collections;
        m_collections = nullptr;
    }
}

} // namespace
