// The picture export dialog: its kinds with and without a visible picture, the file-name
// previews, the folder chooser, and the confirm check in its order (name, folder, write
// permission, free space, files that would be overwritten) with the refusal at its field.
#include "app/ui/MaterialTakedAnalyze/dialogs/exportpicdialog.h"

#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/app/ui/MaterialTakedAnalyze/dialogs/export_dialog_fixture.h"

#include <functional>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

// Drives the picture export dialog through its own widgets and reads the outcome back from its
// getters, its visibility and the recorded modal calls and tool tips. The base fixture supplies a
// scratch folder and a faked amount of free space, so confirming depends on what a test sets up
// and not on the machine. Those records and the faked space are shared by the whole process, which
// is why tests empty the records or replace the amount just before the click they examine. Tests
// of visibility or focus show the dialog and wait until it is exposed first.
class ExportPicDialogTest : public ExportDialogTest
{
};

TEST_F(ExportPicDialogTest, KindsFollowTheVisiblePicture)
{
    ExportPicDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(600, 350));
    EXPECT_EQ(dialog.nameEdit()->maxLength(), 64);
    EXPECT_EQ(dialog.folderEdit()->maxLength(), 226);

    // With a visible picture the list holds three kinds whose item data equals their position: 0
    // both pictures, 1 thermal only, 2 visible only.
    dialog.setHasVisible(true);
    ASSERT_EQ(dialog.kindList()->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.kindList()->itemData(i).toInt(), i);
    EXPECT_EQ(dialog.kindList()->toolTip(), QStringLiteral("Thermal and visible pictures"));
    EXPECT_TRUE(dialog.visiblePreview()->isVisible());
    struct Row
    {
        int position;
        bool thermal;
        bool visible;
    };
    // Position 0 comes last on purpose: the list already stands there, so each step really changes
    // the index. The loop also ends with both previews shown again, which lets the later loss of
    // the visible picture be seen as a change.
    for (const Row row : {Row{1, true, false}, Row{2, false, true}, Row{0, true, true}}) {
        SCOPED_TRACE(row.position);
        dialog.kindList()->setCurrentIndex(row.position);
        EXPECT_EQ(dialog.isThermalIncluded(), row.thermal);
        EXPECT_EQ(dialog.isVisibleIncluded(), row.visible);
        EXPECT_EQ(dialog.thermalPreview()->isVisible(), row.thermal);
        EXPECT_EQ(dialog.visiblePreview()->isVisible(), row.visible);
        // The tool tip has to follow the selection, not only the first filling of the list.
        EXPECT_EQ(dialog.kindList()->toolTip(), dialog.kindList()->currentText());
    }

    // Without a visible picture a single entry remains, at position 0 but with data 1. Code that
    // took the position for the kind would read it as 0 and include both pictures, so the kind has
    // to come from the item data.
    dialog.setHasVisible(false);
    ASSERT_EQ(dialog.kindList()->count(), 1);
    EXPECT_EQ(dialog.kindList()->itemText(0), QStringLiteral("Thermal picture only"));
    EXPECT_EQ(dialog.kindList()->itemData(0).toInt(), 1);
    EXPECT_FALSE(dialog.visiblePreview()->isVisible());
    EXPECT_TRUE(dialog.isThermalIncluded());
    EXPECT_FALSE(dialog.isVisibleIncluded());
}

TEST_F(ExportPicDialogTest, NamesArePreviewedTrimmedAndJoinedWithTheFolder)
{
    ExportPicDialog dialog;
    dialog.setName(QStringLiteral("  n  "));
    // The field keeps the blanks as given; only the derived file names are trimmed, so "  n  "
    // gives "n_IR.jpeg" and "n_DR.jpeg".
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("  n  "));
    EXPECT_EQ(dialog.nameEdit()->toolTip(), QStringLiteral("  n  "));
    EXPECT_EQ(dialog.thermalPreview()->text(), QStringLiteral("n_IR.jpeg"));
    EXPECT_EQ(dialog.visiblePreview()->text(), QStringLiteral("n_DR.jpeg"));
    EXPECT_EQ(dialog.thermalPreview()->toolTip(), QStringLiteral("n_IR.jpeg"));
    // A folder typed without a trailing separator still holds the files.
    for (const QString& folder : {m_dir.path(), m_dir.path() + QLatin1Char('/')}) {
        dialog.folderEdit()->setText(folder);
        // Both spellings of the folder must give the same path: exactly one separator between
        // folder and name, neither missing nor doubled.
        EXPECT_EQ(dialog.thermalPath(), m_dir.path() + QStringLiteral("/n_IR.jpeg"));
        EXPECT_EQ(dialog.visiblePath(), m_dir.path() + QStringLiteral("/n_DR.jpeg"));
    }
    // The stored export folder with "/" separators.
    const QString stored = LocationsSetting().exportPicPath();
    // A newly built dialog starts with the stored folder, without any setter being called.
    EXPECT_EQ(ExportPicDialog().folder(), stored);
    EXPECT_FALSE(stored.contains(QLatin1Char('\\')));
}

TEST_F(ExportPicDialogTest, TheChosenFolderGetsATrailingSeparatorAndALongOneIsRefused)
{
    ExportPicDialog dialog;
    dialog.folderEdit()->setText(m_dir.path());
    // One separator plus 226 letters makes 227 characters, one more than the folder field accepts.
    const QString longFolder = QLatin1Char('/') + QString(226, QLatin1Char('x'));
    ASSERT_EQ(longFolder.size(), 227);
    struct Row
    {
        QString chosen;
        QString folder;
        bool warned;
    };
    const QString chosen = m_dir.filePath(QStringLiteral("out"));
    // One dialog serves all rows, so the order matters: the cancelled and the refused choice must
    // leave the starting folder alone, and only the last row replaces it.
    for (const Row& row : {Row{QString(), m_dir.path(), false}, Row{longFolder, m_dir.path(), true},
                           Row{chosen, chosen + QLatin1Char('/'), false}}) {
        SCOPED_TRACE(row.chosen.toStdString());
        Testing::clearModalCalls();
        {
            // One answerer serves both windows that can appear: the folder chooser, and the note
            // about a path that is too long. It returns 0 for a cancelled window and 1 for an
            // accepted one.
            Testing::ScopedModalAnswerer answerer([&](QDialog* d, const Testing::ModalCall& call) {
                if (call.kind == Testing::ModalKind::FolderChooser) {
                    Testing::setAnswerText(row.chosen);
                    // An empty choice stands for a user who cancels the chooser.
                    return row.chosen.isEmpty() ? 0 : 1;
                }
                if (d)
                    d->accept();
                return 1;
            });
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("exportFolderButton")), Qt::LeftButton);
        }
        const auto calls = Testing::modalCalls();
        // A refused folder leaves two records, the chooser first and the note after it; otherwise
        // the chooser is alone. The front and back checks below rely on that order.
        ASSERT_EQ(calls.size(), row.warned ? 2u : 1u);
        EXPECT_EQ(calls.front().title, QStringLiteral("Choose a folder"));
        if (row.warned) {
            EXPECT_EQ(calls.back().title, QStringLiteral("Note"));
            EXPECT_TRUE(calls.back().text.contains(QStringLiteral("The folder path is too long.")));
        }
        EXPECT_EQ(dialog.folder(), row.folder);
        // The tool tip is compared only where the dialog itself set a new folder; in the other
        // rows the text is still the one typed by the test.
        if (row.folder != m_dir.path()) {
            EXPECT_EQ(dialog.folderEdit()->toolTip(), row.folder);
        }
    }
}

TEST_F(ExportPicDialogTest, TheConfirmCheckRefusesAtTheField)
{
    // This may be empty when the user can write everywhere. Then only the read-only row fails, and
    // the remaining rows still run.
    const QString readOnly = readOnlyFolder();

    enum Field { Name, Folder, None };
    struct Row
    {
        const char* name;
        QString text;
        QString folder;
        quint64 freeBytes;
        QString tip; // empty: accepted
        Field field;
        // Set for refusals at the name, which also put a picture into the alert label; refusals at
        // the folder show just the tip.
        bool alert;
    };
    const QString ok = m_dir.path() + QLatin1Char('/');
    // Each refused row spoils one input and keeps the others valid, so the tip tells which check
    // stopped the dialog. The last two rows pin the limit as inclusive: kMinFreeBytes - 1 is
    // refused, kMinFreeBytes is accepted.
    const Row rows[] = {
        {"empty name", QString(), ok, ExportPicDialog::kMinFreeBytes, QStringLiteral("The file name cannot be empty."), Name, true},
        {"blanks only", QStringLiteral("   "), ok, ExportPicDialog::kMinFreeBytes, QStringLiteral("The name cannot consist of blanks only."), Name, true},
        {"slash", QStringLiteral("a/b"), ok, ExportPicDialog::kMinFreeBytes, QStringLiteral("The name cannot contain / or \\."), Name, true},
        {"backslash", QStringLiteral("a\\b"), ok, ExportPicDialog::kMinFreeBytes, QStringLiteral("The name cannot contain / or \\."), Name, true},
        {"empty folder", QStringLiteral("n"), QString(), ExportPicDialog::kMinFreeBytes, QStringLiteral("The folder cannot be empty."), Folder, false},
        {"missing folder", QStringLiteral("n"), m_dir.filePath(QStringLiteral("gone/")), ExportPicDialog::kMinFreeBytes,
         QStringLiteral("The folder does not exist."), Folder, false},
        {"read-only folder", QStringLiteral("n"), readOnly, ExportPicDialog::kMinFreeBytes, QStringLiteral("The folder cannot be written."), Folder, false},
        {"one byte short", QStringLiteral("n"), ok, ExportPicDialog::kMinFreeBytes - 1, QStringLiteral("There is not enough free disk space."), Folder, false},
        {"just enough space", QStringLiteral("n"), ok, ExportPicDialog::kMinFreeBytes, QString(), None, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (QString(row.name) == QLatin1String("read-only folder") && readOnly.isEmpty()) {
            ADD_FAILURE() << "no folder that this user cannot write";
            continue;
        }
        // A new dialog for each row keeps the result, focus and alert of one row out of the next.
        ExportPicDialog dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.setHasVisible(true);
        dialog.setName(row.text);
        dialog.folderEdit()->setText(row.folder);
        // Emptied first, so that a picture found after the click was put there by the click.
        dialog.alertLabel()->clear();
        Os::TestControl::setFreeBytes(row.freeBytes);
        // Neighbouring rows can expect the same text, as "slash" and "backslash" do. A tip left
        // from the row before could otherwise pass for a new one in lastTip().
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
        // The focus goes to the field to be corrected. The cast gives both branches of the
        // conditional a common pointer type.
        EXPECT_EQ(dialog.focusWidget(), row.field == Name ? static_cast<QWidget*>(dialog.nameEdit()) : dialog.folderEdit());
        // pixmap() gives a null pointer when the label has no picture, so the pointer is tested
        // before the picture is.
        EXPECT_EQ(dialog.alertLabel()->pixmap() && !dialog.alertLabel()->pixmap()->isNull(), row.alert);
        if (row.alert) {
            // A click into the name takes the alert away.
            QTest::mouseClick(dialog.nameEdit(), Qt::LeftButton);
            EXPECT_TRUE(!dialog.alertLabel()->pixmap() || dialog.alertLabel()->pixmap()->isNull());
        }
    }
}

TEST_F(ExportPicDialogTest, AnExistingFileIsAskedAbout)
{
    struct Row
    {
        const char* name;
        // Decides which files count as overwritten: an existing "n_DR.jpeg" raises the question at
        // position 2 but not at position 1, where the visible picture is not exported.
        int kind;         // list position
        QString existing; // the file that is there
        bool asked;
        Testing::Answerer answer;
        bool accepted;
    };
    const Row rows[] = {
        {"thermal exists, UndoMerge", 1, QStringLiteral("n_IR.jpeg"), true, Testing::reject(), false},
        {"thermal exists, Confirm", 0, QStringLiteral("n_IR.jpeg"), true, Testing::accept(), true},
        {"visible exists, visible included", 2, QStringLiteral("n_DR.jpeg"), true, Testing::reject(), false},
        {"visible exists, thermal only", 1, QStringLiteral("n_DR.jpeg"), false, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A folder of its own for each row, so that the one file created below is the only one
        // that can collide.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile existing(dir.filePath(row.existing));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        ExportPicDialog dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.setHasVisible(true);
        dialog.kindList()->setCurrentIndex(row.kind);
        dialog.setName(QStringLiteral("n"));
        dialog.folderEdit()->setText(dir.path() + QLatin1Char('/'));
        // A row that expects no question has no answerer; refusing stands in, so an unexpected
        // question would also keep the dialog from being accepted.
        confirmExpectingOverwriteQuestion(dialog.GetConfirmBtn(), row.answer ? row.answer : Testing::reject(), row.asked);
        // A fatal assertion inside the helper leaves only the helper, so the test has to stop
        // itself here.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.isVisible(), !row.accepted);
    }
}

// The question about an existing file keeps the dialog's title readable.
TEST_F(ExportPicDialogTest, TheQuestionLeavesTheDialogsTitleReadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("n_IR.jpeg")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ExportPicDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Thermal only, so the existing "n_IR.jpeg" is the one file the export would replace, and the
    // question is sure to be due.
    dialog.kindList()->setCurrentIndex(1);
    dialog.setName(QStringLiteral("n"));
    dialog.folderEdit()->setText(dir.path() + QLatin1Char('/'));
    expectQuestionBelowTheTitle(&dialog, dialog.GetConfirmBtn());
}

} // namespace
