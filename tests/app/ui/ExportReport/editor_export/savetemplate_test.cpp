// Saving the current page into the template library from the editor: the notice tells a
// written template, and a save that failed (the kind's folder locked) is told as a failure
// instead of a success.
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/write_lock.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

class SaveTemplateTest : public ReportEditorTest::ReportEditorFixture
{
};

TEST_F(SaveTemplateTest, TheNoticeTellsWhetherTheTemplateWasWritten)
{
    addContentPage({RadiometricCellKind, 5});
    struct Row
    {
        const char* label;
        QString name;
        bool locked;
        int state;
        const char* text;
    };
    const Row rows[] = {
        {"written", QStringLiteral("Mine"), false, 0, "TemplateSavedSuccessfully"},
        {"folder locked", QStringLiteral("Locked"), true, 2, "TemplateSaveFailedMsg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        int kind = 0;
        Testing::clearLogs();
        Testing::clearModalCalls();
        QString folder;
        bool lockedOk = true;
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
                auto* save = qobject_cast<SaveAsTemplateDialog*>(dialog);
                if (!save)
                    return 0;
                kind = save->picNumType();
                folder = LocationsSetting::reportTemplatesDir(kind);
                if (row.locked)
                    lockedOk = WriteLock::lock(folder);
                save->findChild<BrixControl::CLineEdit*>(QStringLiteral("templateNameEdt"))->setText(row.name);
                return Testing::clickConfirm()(dialog, call);
            });
            editor()->onSavaAsTemplate();
        }
        if (row.locked)
            WriteLock::unlock(folder);
        ASSERT_TRUE(lockedOk);
        ASSERT_EQ(Testing::modalCalls().size(), 1u);
        EXPECT_NE(Testing::modalCalls().front().answer, QStringLiteral("refused"));
        const auto messages = Testing::messageCalls();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().state, row.state);
        EXPECT_EQ(messages.back().text, QCoreApplication::translate("ExportReportWidget", row.text));
        EXPECT_EQ(QFileInfo::exists(QDir(folder).filePath(row.name + QStringLiteral(".art"))), !row.locked);
    }
}

} // namespace
