// The library window with real pictures in its library folder, the registry of opened
// materials (so the working set opens them), the analysis and report module tabs beside the
// library tab, the trash inside the test's folder and English texts for the keys whose
// numbers the tests read.
#pragma once

#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "tests/support/gui/module_tab_double.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/ui/materialsMgmt/materialsmgmt_fixture.h"
#include "tests/fixtures/core_qt_print.h"

#include <QDialog>
#include <QLabel>

#include <cstdlib>

namespace MgmtWindowFixture {

// Texts with the placeholders of the keys whose numbers the tests check.
class OperationTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "Tarvik::MaterialsMgmt")
            return QString();
        static const std::map<QByteArray, QString> texts {
            {"Pendingfailed%1overMsg", QStringLiteral("full at %1")},
            {"Success to adding %1Msg", QStringLiteral("added %1")},
            {"ValidMaterialWasAddegVgKSQu", QStringLiteral("added %1, failed %2")},
            {"InvalidFootageWillNofSbUBmtB", QStringLiteral("unusable %1")},
            {"IsInvalidMaterialKaODWzboYK", QStringLiteral("invalid %1;")},
            {"The linked source fiMsg", QStringLiteral("missing %1;")},
            {"InvalidMaterialWillBAWUVxkWD", QStringLiteral("delete %1 unusable?")},
            {"The active materiMsg", QStringLiteral("take %1 out?")},
            {"Manifest materialMsg", QStringLiteral("take %1 out,")},
            {"InvalidLeaveTheLibrary%1Msg", QStringLiteral("%1 unusable?")},
            {"%1TheactivemateriMsg", QStringLiteral("delete %1?")},
            {"%1ManifestmaterialMsg", QStringLiteral("delete %1,")},
            {"InvalidDeletedToo%1Msg", QStringLiteral("%1 unusable?")},
            {"DeleteFilesFailed%1Msg", QStringLiteral("%1 files kept")},
            {"TheNumberOfRemainingBVxxvOWv", QStringLiteral("room for %1")},
            {"false material wiMsg", QStringLiteral("%1 unusable, %2")},
            {"Add items of the sameMsg", QStringLiteral("%1 present, %2")},
            {"add of the same name Msg", QStringLiteral("%1 present, %2 unusable, %3")},
            {"qddafalse material wiMsg", QStringLiteral("moved; %1 unusable, %2")},
            {"items of the sameMsg", QStringLiteral("moved; %1 present, %2")},
            {"of the same name Msg", QStringLiteral("moved; %1 present, %2 unusable, %3")},
        };
        const auto found = texts.find(QByteArray(source));
        return found == texts.end() ? QString() : found->second;
    }
    bool isEmpty() const override { return false; }
};

struct Message
{
    int kind = -1;
    QString text;
};

class OperationsTest : public MaterialsMgmtTest
{
protected:
    void SetUp() override
    {
        MaterialsMgmtTest::SetUp();
        QCoreApplication::installTranslator(&m_operationTexts);
        m_registry = new Tarvik::MaterialTakedManager;
        m_registry->setParent(applicationPointer());
    }
    void TearDown() override
    {
        m_frame.reset();
        delete m_registry;
        m_registry = nullptr;
        QCoreApplication::removeTranslator(&m_operationTexts);
        MaterialsMgmtTest::TearDown();
    }
    QString trashFolder() const { return m_root.path() + QStringLiteral("/xdg/Trash"); }
    QString libraryFile(const QString& name) const { return libraryPath() + QLatin1Char('/') + name; }

    // A plain JPEG, or a radiometric picture that keeps a colour tag.
    static bool writePicture(const QString& path, bool radiometric = false)
    {
        const std::vector<uint8_t> bytes = radiometric ? MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture())
                                                       : MaterialFixtures::jpegBytes(16, 12, 5);
        QFile file(path);
        return !bytes.empty() && file.open(QIODevice::WriteOnly)
            && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
    }
    // A material of the library (memory and database row) whose file is at path.
    Material* storeMaterial(int id, const QString& path, int leadMode = 1, int type = 2, int colorTag = 1)
    {
        MaterialSpec spec;
        spec.id = id;
        spec.name = QFileInfo(path).fileName().toStdString();
        spec.path = path.toStdString();
        spec.leadMode = leadMode;
        spec.type = type;
        spec.colorTag = colorTag;
        spec.mark = 1;
        spec.shootTime = 1684310400 + 60 * id;
        Material* material = addMaterial(spec);
        LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                   QStringLiteral("INSERT INTO materials (rowid, file_name, file_dir, is_reference, type, "
                                                  "color, material_flag) VALUES (%1, '%2', '%3', %4, %5, %6, 1)")
                                       .arg(id)
                                       .arg(QString::fromStdString(spec.name), path)
                                       .arg(leadMode)
                                       .arg(type)
                                       .arg(colorTag),
                                   false);
        return material;
    }
    QString column(int id, const char* name) const
    {
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                          QStringLiteral("SELECT %1 FROM materials WHERE rowid = %2").arg(QLatin1String(name)).arg(id))
            .trimmed();
    }
    // The window with the analysis and report modules beside it, on the library side or on
    // the local side where it starts.
    MaterialsMgmt* makeLibraryWindow(bool withReport = true, bool librarySide = true)
    {
        MaterialsMgmt* w = makeWindow();
        if (!w)
            return nullptr;
        m_frame->addModuleTab(new ModuleTabDouble(QStringLiteral("FILE_ANALYSIS")), QStringLiteral("FILE_ANALYSIS"),
                              QIcon());
        if (withReport) {
            auto* report = new ExportReportTabWindow;
            report->initModule();
            m_frame->addModuleTab(report, QStringLiteral("EXPORT_REPORT"), QIcon());
        } else {
            m_frame->addModuleTab(new ModuleTabDouble(QStringLiteral("EXPORT_REPORT")), QStringLiteral("EXPORT_REPORT"),
                                  QIcon());
        }
        if (librarySide) {
            w->collectionsList()->allButton()->click();
            EXPECT_EQ(w->currentTab(), 0);
        }
        // What the construction told (the local tool bar's start folder, say) is not the
        // test's.
        EXPECT_TRUE(drainPosts());
        takeMessage();
        return w;
    }
    TakedCollection* workingSet() const { return m_collections ? m_collections->getWorkCollection() : nullptr; }
    // The message the bar shows, then the bar closed (kind -1: none shown). A bar that closed
    // itself already (its time-out runs out while a busy machine drains the posts) is read
    // from the widget library's log of shown messages.
    Message takeMessage()
    {
        Message message;
        const std::vector<BrixControl::Testing::MessageCall> shown = BrixControl::Testing::messageCalls();
        if (shown.size() < m_messagesTaken)
            m_messagesTaken = 0; // the log was cleared
        BrixControl::CNomalMessage* bar = m_window ? m_window->messageBar() : nullptr;
        if (bar) {
            message = {bar->state(), bar->msgText()};
            emit bar->nomalMessageClose();
            EXPECT_TRUE(drainPosts());
        } else if (shown.size() > m_messagesTaken) {
            message = {shown.back().state, shown.back().text};
        }
        m_messagesTaken = BrixControl::Testing::messageCalls().size();
        return message;
    }
    // The text of a question dialog.
    static QString questionText(QDialog* dialog)
    {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("pixmapMsg"));
        if (label && !label->isHidden())
            return label->text();
        QWidget* longText = dialog->findChild<QWidget*>(QStringLiteral("pixmapLongMsg"));
        return longText ? longText->property("plainText").toString() : QString();
    }
    // Answers every modal with accept or reject and keeps the question texts.
    T::Answerer answering(bool accept, QStringList& texts)
    {
        return [accept, &texts](QDialog* dialog, const T::ModalCall&) {
            texts << questionText(dialog);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
    }
    int filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden).size();
    }

    OperationTexts m_operationTexts;
    Tarvik::MaterialTakedManager* m_registry = nullptr;
    std::size_t m_messagesTaken = BrixControl::Testing::messageCalls().size(); // shown messages taken
};

} // namespace MgmtWindowFixture
