// Exporting the current page as a template file from the editor: the save-file chooser (a
// cancel stores nothing), the chosen folder remembered, a page that is no content page
// refused, the 2 MiB free-space limit, a write that fails keeping the old file's bytes, and
// the success dialog for a written template.
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/write_lock.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

QString templateEditorText(const char* key)
{
    return QCoreApplication::translate("ExportReportWidget", key);
}

class ExportTemplateTest : public ReportEditorTest::ReportEditorFixture
{
protected:
    void TearDown() override
    {
        Os::TestControl::clearFreeBytes();
        UserDataRecord().setExportTemplatePath(QString());
        ReportEditorFixture::TearDown();
    }
};

TEST_F(ExportTemplateTest, TheTemplateFileIsWrittenOnlyForAContentPageWithRoomAndKeepsAnOldFileOnFailure)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString lockedFolder = out.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(lockedFolder));
    const QString oldFile = lockedFolder + QStringLiteral("/old.art");
    {
        QFile file(oldFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old template");
    }
    enum Outcome { Nothing, NotContent, NoRoom, WriteFailed, Written };
    struct Row
    {
        const char* label;
        QString chosen; // empty: the chooser is cancelled
        bool summaryCurrent;
        quint64 freeBytes;
        Outcome outcome;
    };
    const Row rows[] = {
        {"chooser cancelled", QString(), false, 1u << 30, Nothing},
        {"summary page current", out.filePath(QStringLiteral("s.art")), true, 1u << 30, NotContent},
        {"one byte short", out.filePath(QStringLiteral("short.art")), false, 2097151, NoRoom},
        {"existing file, write fails", oldFile, false, 1u << 30, WriteFailed},
        {"just enough room", out.filePath(QStringLiteral("t.art")), false, 2097152, Written},
    };
    EntryItem* content = addContentPage({RadiometricCellKind, 5});
    EntryItem* summary = addPageOfKind(SummaryPageEntryTypeId, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        editor()->setCurrentEntry(row.summaryCurrent ? summary : content);
        UserDataRecord().setExportTemplatePath(QString());
        Os::TestControl::setFreeBytes(row.freeBytes);
        const bool locked = row.outcome == WriteFailed;
        if (locked)
            ASSERT_TRUE(WriteLock::lock(lockedFolder));
        Testing::clearModalCalls();
        Testing::clearLogs();
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
                if (call.kind == Testing::ModalKind::SaveFileChooser) {
                    Testing::setAnswerText(row.chosen);
                    return row.chosen.isEmpty() ? 0 : 1;
                }
                return Testing::accept()(dialog, call);
            });
            editor()->onExportTemplate();
        }
        if (locked)
            WriteLock::unlock(lockedFolder);
        const auto calls = Testing::modalCalls();
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls.front().kind, Testing::ModalKind::SaveFileChooser);
        EXPECT_TRUE(calls.front().buttons.join(QString()).contains(QStringLiteral("(*.art)")));
        if (row.outcome == Nothing) {
            EXPECT_EQ(calls.size(), 1u);
            EXPECT_TRUE(UserDataRecord().exportTemplatePath().isEmpty());
            continue;
        }
        EXPECT_EQ(UserDataRecord().exportTemplatePath(), row.chosen.left(row.chosen.lastIndexOf(QLatin1Char('/'))));
        ASSERT_EQ(calls.size(), 2u);
        const Testing::ModalCall& end = calls.back();
        switch (row.outcome) {
        case NotContent:
            EXPECT_TRUE(end.text.isEmpty());
            ASSERT_FALSE(Testing::messageCalls().empty());
            EXPECT_EQ(Testing::messageCalls().back().text, templateEditorText("ExportFailure"));
            EXPECT_EQ(Testing::messageCalls().back().state, 2);
            break;
        case NoRoom:
            EXPECT_EQ(end.text, templateEditorText("InsufficientDiskSpacevbnDqtcm"));
            break;
        case WriteFailed:
            EXPECT_EQ(end.text, templateEditorText("Failed to write tempMsg"));
            break;
        case Written:
            EXPECT_EQ(end.text, templateEditorText("ExportSuccessful"));
            break;
        default:
            break;
        }
        EXPECT_EQ(QFile::exists(row.chosen), row.outcome == Written || row.outcome == WriteFailed);
    }
    QFile file(oldFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old template"));
    EXPECT_EQ(QDir(lockedFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.art")});
}

} // namespace
