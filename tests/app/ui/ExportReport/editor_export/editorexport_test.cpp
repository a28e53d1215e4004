// The report editor's document export through its tool-bar slot: the dialog answered by the
// widget set's hook, the progress overlay with its Cancel button, and the end: the success
// dialog only for a file that is there (its "OpenFolder" shows the file in the file manager),
// "ExportingFailed" for a folder gone after the dialog, and the cancelled notice instead of
// any dialog after Cancel, with no file written.
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

QString editorText(const char* key)
{
    return QCoreApplication::translate("ExportReportWidget", key);
}

ProgressWidget* findOverlay()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* overlay = qobject_cast<ProgressWidget*>(top))
            return overlay;
        if (auto* overlay = top->findChild<ProgressWidget*>())
            return overlay;
    }
    return nullptr;
}

class EditorExportTest : public ReportEditorTest::ReportEditorFixture
{
protected:
    void SetUp() override
    {
        ReportEditorFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
        Os::TestControl::setFreeBytes(quint64(1) << 32);
        Os::TestControl::recordReveals(true);
        Os::TestControl::clearRevealLog();
        UserDataRecord().setExportReportPath(m_out.path());
        UserDataRecord().setReportFormat(ExportDocumentDialog::OdtFormat);
        addPageOfKind(CoverEntryTypeId, false);
        addContentPage({RadiometricCellKind, 5});
        Testing::clearModalCalls();
        Testing::clearLogs();
    }
    void TearDown() override
    {
        UserDataRecord().setExportReportPath(QString());
        Os::TestControl::recordReveals(false);
        Os::TestControl::clearFreeBytes();
        ReportEditorFixture::TearDown();
    }
    QStringList filesInOut() const
    {
        return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_out;
};

bool isExportDialog(const Testing::ModalCall& call)
{
    return call.className == QLatin1String("Tarvik::ExportDocumentDialog");
}

TEST_F(EditorExportTest, AWrittenFileShowsTheSuccessDialogWhoseOpenFolderShowsTheFile)
{
    bool ended = false;
    Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
        if (isExportDialog(call))
            return Testing::clickConfirm()(dialog, call);
        ended = true;
        return Testing::clickCustom(0)(dialog, call);
    });
    editor()->onExportDocument();
    ProgressWidget* overlay = findOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->total(), 2);
    EXPECT_TRUE(overlay->isCancelVisible());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return ended; }));
    const auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].title, editorText("Succeeded"));
    EXPECT_EQ(calls[1].text, editorText("ExportSuccessful"));
    EXPECT_TRUE(calls[1].buttons.contains(editorText("OpenFolder")));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isCancelVisible());
    const QStringList files = filesInOut();
    ASSERT_EQ(files.size(), 1);
    const QString written = m_out.filePath(files.front());
    EXPECT_TRUE(written.endsWith(QLatin1String(".odt")));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("PK"));
    const auto reveals = Os::TestControl::revealLog();
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_TRUE(reveals.front().url.contains(files.front())) << reveals.front().url.toStdString();
}

TEST_F(EditorExportTest, AFolderGoneAfterTheDialogEndsWithTheFailureAndNoOverlay)
{
    const QString folder = m_out.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(folder));
    UserDataRecord().setExportReportPath(folder);
    bool ended = false;
    Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
        if (isExportDialog(call)) {
            const int result = Testing::clickConfirm()(dialog, call);
            QDir(folder).removeRecursively();
            return result;
        }
        ended = true;
        return 0;
    });
    editor()->onExportDocument();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return ended; }));
    const auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[1].text, editorText("ExportSuccessful"));
    EXPECT_TRUE(calls[1].text.isEmpty());
    EXPECT_EQ(calls[1].model, 2);
    ProgressWidget* overlay = findOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(filesInOut().isEmpty());
}

TEST_F(EditorExportTest, CancelShowsTheNoticeNoDialogAndWritesNothing)
{
    QFile old(m_out.filePath(QStringLiteral("old.odt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old bytes");
    old.close();
    Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
        if (isExportDialog(call)) {
            auto* exportDialog = static_cast<ExportDocumentDialog*>(dialog);
            exportDialog->docNameLineEdit()->setText(QStringLiteral("old"));
            return Testing::clickConfirm()(dialog, call);
        }
        // The overwrite question.
        return Testing::accept()(dialog, call);
    });
    editor()->onExportDocument();
    ProgressWidget* overlay = findOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isCancelVisible());
    emit overlay->signalCancelRequested();
    ASSERT_TRUE(PostedWaits::waitFor([] { return !Testing::messageCalls().empty(); }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(Testing::messageCalls().back().text, editorText("ExportCancelledMsg"));
    // The export dialog and its overwrite question only: no failure dialog.
    EXPECT_EQ(Testing::modalCalls().size(), 2u);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(filesInOut(), QStringList{QStringLiteral("old.odt")});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old bytes"));
}

} // namespace
