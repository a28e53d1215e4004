// The temperature-matrix export dialog: its form, the enable rules of the matrix boxes (a
// disabled sub-option keeps its tick), the held options, the folder chooser, and the confirm
// check in its order with the refusal at its field and the overwrite question.
#include "app/ui/MaterialTakedAnalyze/dialogs/exporttempmatrix.h"

#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "tests/app/ui/MaterialTakedAnalyze/dialogs/export_dialog_fixture.h"

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

// Checks the matrix export dialog as a form bound to one options value: tests put options in, work
// the boxes and fields, and compare what options() returns with an expected copy. allOn() is the
// common starting value, and showWith() shows a dialog holding it with another name and folder.
// Confirming is judged by the dialog's result and visibility together with the recorded tips and
// questions. Those records, the faked free space and the stored folder live outside the dialog, so
// they have to be set or emptied before the step that reads them.
class ExportTempMatrixTest : public ExportDialogTest
{
protected:
    ExportTempMatrixOptions allOn(const QString& name = QStringLiteral("m.csv")) const
    {
        ExportTempMatrixOptions options;
        options.name = name;
        options.path = m_dir.path() + QLatin1Char('/');
        options.globalMatrix = options.ruleMatrix = true;
        options.globalTempInfo = options.globalDetailInfo = options.ruleTempInfo = options.ruleDetailInfo = true;
        return options;
    }
    // Shows the dialog holding every choice with the name and the folder.
    ExportTempMatrixOptions showWith(ExportTempMatrix& dialog, const QString& name, const QString& folder) const
    {
        // The options are returned as they were put in, so that a caller can check later that a
        // refused confirmation changed nothing.
        ExportTempMatrixOptions options = allOn(name);
        options.path = folder;
        dialog.setOptions(options);
        dialog.show();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        return options;
    }
};

TEST_F(ExportTempMatrixTest, TheFormStartsEmptyWithTheStoredFolderShown)
{
    const QString stored = m_dir.filePath(QStringLiteral("matrices"));
    // Stored before the dialog is built, because the dialog takes its first folder from this
    // setting.
    ASSERT_TRUE(LocationsSetting().setExportTempMatrixPath(stored));
    ExportTempMatrix dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(529, 422));
    EXPECT_EQ(dialog.nameEdit()->maxLength(), 64);
    EXPECT_EQ(dialog.pathEdit()->maxLength(), 226);
    EXPECT_EQ(dialog.nameEdit()->objectName(), QStringLiteral("nameLineEdit"));
    EXPECT_EQ(dialog.pathEdit()->objectName(), QStringLiteral("pathLineEdit"));
    for (const char* name : {"globelMatrixCheckBox", "ruleMatrixCheckBox", "tempInfoCheckBox", "picInfoCheckBox",
                             "regularTempInfoCheckBox", "regularPicInfoCheckBox"})
        EXPECT_NE(dialog.findChild<BrixControl::CCheckBox*>(QString::fromLatin1(name)), nullptr) << name;
    // The stored folder is shown (and created) but not yet held.
    EXPECT_EQ(dialog.pathEdit()->text(), stored);
    EXPECT_EQ(dialog.pathEdit()->toolTip(), stored);
    EXPECT_TRUE(QFileInfo(stored).isDir());
    EXPECT_TRUE(dialog.pathEdit()->button(1)->isVisible());
    // The path field already shows a folder here while the held options still equal default ones,
    // so the shown text and the held path can differ until something is set or edited.
    EXPECT_EQ(dialog.options(), ExportTempMatrixOptions());
    // No matrix is chosen yet, and at least one is needed to confirm.
    EXPECT_FALSE(dialog.GetConfirmBtn()->isEnabled());
    EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.GetCancelBtn()->text(), QStringLiteral("Cancel"));
}

TEST_F(ExportTempMatrixTest, TheMatrixBoxesEnableTheirSubOptionsWhichKeepTheirTicks)
{
    ExportTempMatrix dialog;
    // Starting with everything ticked makes a lost tick visible in the rows below.
    dialog.setOptions(allOn());
    EXPECT_EQ(dialog.options(), allOn());
    struct Row
    {
        bool global;
        bool rule;
    };
    // All four combinations, beginning with both matrices off and ending with both on, so the
    // sub-options are disabled and later enabled again. The edits after the loop then work on
    // enabled boxes.
    for (const Row row : {Row{false, false}, Row{true, false}, Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(testing::Message() << row.global << row.rule);
        dialog.globalMatrixBox()->setChecked(row.global);
        dialog.ruleMatrixBox()->setChecked(row.rule);
        EXPECT_EQ(dialog.GetConfirmBtn()->isEnabled(), row.global || row.rule);
        EXPECT_EQ(dialog.globalTempInfoBox()->isEnabled(), row.global);
        EXPECT_EQ(dialog.globalDetailInfoBox()->isEnabled(), row.global);
        EXPECT_EQ(dialog.ruleTempInfoBox()->isEnabled(), row.rule);
        EXPECT_EQ(dialog.ruleDetailInfoBox()->isEnabled(), row.rule);
        // Only the two matrix flags differ from allOn(). With the global matrix off,
        // globalTempInfo and globalDetailInfo still read true, so a reader of the options must
        // look at the matrix flag before its sub-options.
        ExportTempMatrixOptions expected = allOn();
        expected.globalMatrix = row.global;
        expected.ruleMatrix = row.rule;
        EXPECT_EQ(dialog.options(), expected);
        for (auto* box : {dialog.globalTempInfoBox(), dialog.globalDetailInfoBox(), dialog.ruleTempInfoBox(),
                          dialog.ruleDetailInfoBox()})
            EXPECT_TRUE(box->isChecked());
    }
    // Each box and field writes its own value only.
    dialog.globalDetailInfoBox()->setChecked(false);
    // One box from each group is cleared, a different one each time, so a box wired to its
    // neighbour's or to the other group's value would show in the comparison.
    dialog.ruleTempInfoBox()->setChecked(false);
    dialog.nameEdit()->setText(QStringLiteral("other.csv"));
    dialog.pathEdit()->setText(QStringLiteral("/x/"));
    ExportTempMatrixOptions expected = allOn(QStringLiteral("other.csv"));
    expected.path = QStringLiteral("/x/");
    expected.globalDetailInfo = false;
    expected.ruleTempInfo = false;
    EXPECT_EQ(dialog.options(), expected);
    // The opposite direction: options given to the dialog have to appear in its boxes, its field
    // and the field's tool tip.
    dialog.setOptions(expected);
    EXPECT_FALSE(dialog.globalDetailInfoBox()->isChecked());
    EXPECT_EQ(dialog.pathEdit()->toolTip(), QStringLiteral("/x/"));
}

TEST_F(ExportTempMatrixTest, TheChosenFolderGetsATrailingSeparatorAndALongOneIsRefused)
{
    ExportTempMatrix dialog;
    dialog.setOptions(allOn());
    const QString start = allOn().path;
    // A separator and 226 letters, 227 characters in all, one beyond the length limit of the path
    // field.
    const QString longFolder = QLatin1Char('/') + QString(226, QLatin1Char('x'));
    ASSERT_EQ(longFolder.size(), 227);
    const QString chosen = m_dir.filePath(QStringLiteral("out"));
    struct Row
    {
        QString chosen;
        QString path;
        bool warned;
    };
    // The last two rows choose the same folder without and with a final separator. Both must end
    // in exactly one: ".../out" becomes ".../out/", and ".../out/" stays as it is.
    for (const Row& row : {Row{QString(), start, false}, Row{longFolder, start, true}, Row{chosen, chosen + QLatin1Char('/'), false},
                           Row{chosen + QLatin1Char('/'), chosen + QLatin1Char('/'), false}}) {
        SCOPED_TRACE(row.chosen.toStdString());
        // Puts the starting folder back, so a row does not depend on the choice made in the row
        // before.
        dialog.setOptions(allOn());
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* d, const Testing::ModalCall& call) {
                // The chooser gets the row's folder as its answer, or 0 for a cancelled choice
                // when that is empty. Anything else that opens is accepted, which closes the note
                // about the long path.
                if (call.kind == Testing::ModalKind::FolderChooser) {
                    Testing::setAnswerText(row.chosen);
                    return row.chosen.isEmpty() ? 0 : 1;
                }
                if (d)
                    d->accept();
                return 1;
            });
            // The signal of the field's right button is emitted directly, so the test needs
            // neither a shown dialog nor the button's position.
            emit dialog.pathEdit()->SignalRightButtonClicked();
        }
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), row.warned ? 2u : 1u);
        EXPECT_EQ(calls.front().title, QStringLiteral("Choose a folder"));
        if (row.warned) {
            EXPECT_EQ(calls.back().title, QStringLiteral("Note"));
            EXPECT_TRUE(calls.back().text.contains(QStringLiteral("The folder path is too long.")));
        }
        // The held path and the shown text must agree, both after a new choice and after a
        // cancelled or refused one.
        EXPECT_EQ(dialog.options().path, row.path);
        EXPECT_EQ(dialog.pathEdit()->text(), row.path);
    }
}

TEST_F(ExportTempMatrixTest, TheConfirmCheckRefusesAtTheField)
{
    const QString readOnly = readOnlyFolder();
    // Stops the whole test when no such folder exists: an empty path in that row would be refused
    // as an empty folder, not as a read-only one.
    ASSERT_FALSE(readOnly.isEmpty()) << "no folder that this user cannot write";

    enum Field { Name, Folder, None };
    struct Row
    {
        const char* label;
        QString name;
        QString folder;
        quint64 freeBytes;
        QString tip; // empty: accepted
        Field field;
    };
    const QString ok = m_dir.path() + QLatin1Char('/');
    const quint64 enough = ExportTempMatrix::kMinFreeBytes;
    // One input is wrong in each refused row, so its tip identifies the check. Free space is
    // compared inclusively: one byte under the minimum is refused, the minimum itself is accepted.
    const Row rows[] = {
        {"empty name", QString(), ok, enough, QStringLiteral("The file name cannot be empty."), Name},
        {"blanks only", QStringLiteral("   "), ok, enough, QStringLiteral("The name cannot consist of blanks only."), Name},
        {"slash", QStringLiteral("a/b"), ok, enough, QStringLiteral("The name cannot contain / or \\."), Name},
        {"backslash", QStringLiteral("a\\b"), ok, enough, QStringLiteral("The name cannot contain / or \\."), Name},
        {"empty folder", QStringLiteral("n.csv"), QString(), enough, QStringLiteral("The folder cannot be empty."), Folder},
        {"missing folder", QStringLiteral("n.csv"), m_dir.filePath(QStringLiteral("gone/")), enough,
         QStringLiteral("The folder does not exist."), Folder},
        {"read-only folder", QStringLiteral("n.csv"), readOnly, enough, QStringLiteral("The folder cannot be written."), Folder},
        {"one byte short", QStringLiteral("n.csv"), ok, enough - 1, QStringLiteral("There is not enough free disk space."), Folder},
        {"just enough space", QStringLiteral("n.csv"), ok, enough, QString(), None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ExportTempMatrix dialog;
        const ExportTempMatrixOptions options = showWith(dialog, row.name, row.folder);
        // Replaces the larger amount set by the fixture; it has to be in place before the click,
        // when the space is checked.
        Os::TestControl::setFreeBytes(row.freeBytes);
        // Old records go first, as lastTip() reads the newest tip and two rows in succession may
        // expect the same text.
        Testing::clearLogs();
        QTest::mouseClick(dialog.GetConfirmBtn(), Qt::LeftButton);
        if (row.field == None) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(dialog.isVisible());
            continue;
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(lastTip(), row.tip);
        EXPECT_EQ(dialog.focusWidget(),
                  row.field == Name ? static_cast<QWidget*>(dialog.nameEdit()) : static_cast<QWidget*>(dialog.pathEdit()));
        // A refusal must not tidy up the input: the name "   " is still held as three blanks
        // afterwards.
        EXPECT_EQ(dialog.options(), options);
    }
}

TEST_F(ExportTempMatrixTest, AnExistingFileInsideTheFolderIsAskedAbout)
{
    // One empty file serves all rows. Its existence is enough to raise the question, and it lies
    // in the fixture's folder, which is removed with the fixture.
    QFile existing(m_dir.filePath(QStringLiteral("m.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Row
    {
        const char* label;
        QString folder;
        QString name;
        bool asked;
        bool confirm;
        bool accepted;
    };
    // The first row guards the joining of folder and name: simply appending "m.csv" to a folder
    // without a separator would name a file beside the folder, and the existing one would be
    // missed.
    const Row rows[] = {
        {"typed without separator, UndoMerge", m_dir.path(), QStringLiteral("m.csv"), true, false, false},
        {"with separator, Confirm", m_dir.path() + QLatin1Char('/'), QStringLiteral("m.csv"), true, true, true},
        {"a new file", m_dir.path(), QStringLiteral("new.csv"), false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ExportTempMatrix dialog;
        const ExportTempMatrixOptions options = showWith(dialog, row.name, row.folder);
        // The row that expects no question passes a refusing answer, so a question asked by
        // mistake could not end in an accepted dialog.
        confirmExpectingOverwriteQuestion(dialog.GetConfirmBtn(), row.confirm ? Testing::accept() : Testing::reject(), row.asked);
        // The helper's fatal assertions end only the helper; without this check the loop would go
        // on after a failed one.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.isVisible(), !row.accepted);
    }
    // The joining rule on its own, without a dialog: the separator is added when the folder lacks
    // it.
    EXPECT_EQ(ExportTempMatrix::targetPath(m_dir.path(), QStringLiteral("m.csv")), m_dir.filePath(QStringLiteral("m.csv")));
}

} // namespace
