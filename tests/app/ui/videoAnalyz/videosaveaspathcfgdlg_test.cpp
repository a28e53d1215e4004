// The save-as dialog of the video page: the refusals of its confirm (missing or empty folder,
// too little free space) on its warning line, the line hidden again by editing the folder,
// the question before an existing file is replaced, and the characters the name refuses.
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/MaterialTakedAnalyze/dialogs/export_dialog_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using Tarvik::VideoSaveAsPathCfgDlg;
namespace Testing = BrixControl::Testing;

namespace {

// Gives each test a dialog of its own, already shown, on a drive that reports exactly the space
// the confirm needs. A test that says nothing about space can then only be refused for its folder
// or its name.
class VideoSaveAsDialogTest : public ExportDialogTest
{
protected:
    void SetUp() override
    {
        ExportDialogTest::SetUp();
        Os::TestControl::setFreeBytes(VideoSaveAsPathCfgDlg::kRequiredFreeBytes);
        m_dialog = std::make_unique<VideoSaveAsPathCfgDlg>();
        m_dialog->show();
    }
    // Sets both fields from code, not by typing, so nothing here goes through the key-by-key
    // filtering of the name field.
    void fill(const QString& folder, const QString& name)
    {
        m_dialog->videoPathSelectEdit()->setText(folder);
        m_dialog->fileNameEdit()->setText(name);
    }
    // True only when text and icon are both up. A child of a hidden window also counts as not
    // visible, so this is false as well once the dialog has closed.
    bool warningShown() const
    {
        return m_dialog->warningLabel()->isVisible() && m_dialog->tipsImage()->isVisible();
    }
    // The trailing separator lets a test append a subfolder name directly, and savePath() is
    // expected to return the folder in this same form.
    QString folderWithSeparator() const { return QDir::toNativeSeparators(m_dir.path()) + QDir::separator(); }

    std::unique_ptr<VideoSaveAsPathCfgDlg> m_dialog;
};

} // namespace

TEST_F(VideoSaveAsDialogTest, FormAndSize)
{
    EXPECT_EQ(m_dialog->size(), QSize(460, 248));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_EQ(m_dialog->GetConfirmBtn()->text(), QStringLiteral("OK"));
    EXPECT_EQ(m_dialog->GetCancelBtn()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(m_dialog->GetSetUpUiWidget()->objectName(), QStringLiteral("videoSaveAsPathCfgDlg"));
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("lineEdit_2"))->text(), QStringLiteral("Location"));
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("lineEdit_4"))->text(), QStringLiteral("Name"));
    EXPECT_EQ(m_dialog->videoPathSelectEdit()->geometry(), QRect(80, 71, 320, 32));
    EXPECT_EQ(m_dialog->fileNameEdit()->geometry(), QRect(80, 21, 320, 32));
    EXPECT_FALSE(m_dialog->warningLabel()->isVisible());
    EXPECT_FALSE(m_dialog->tipsImage()->isVisible());
    EXPECT_FALSE(m_dialog->tipsImage()->pixmap()->isNull());
}

// Each refusal keeps the dialog open and shows the text of the check that failed, with its
// icon; enough space and a free name close it.
TEST_F(VideoSaveAsDialogTest, ConfirmRefusals)
{
    struct Row
    {
        const char* name;
        QString folder;
        // 64 bits wide, as the largest row does not fit into 32.
        quint64 freeBytes;
        bool accepted;
        QString warning;
    };
    const QString folder = folderWithSeparator();
    const QString lowSpace = QStringLiteral("Less than 4G free on this drive.");
    // The limit itself is enough: 4 GiB passes and one byte less is refused. The last row, 1 <<
    // 40, has only zeros in its low 32 bits, so a count cut to 32 bits would read as nothing free
    // and fail the row.
    const Row table[] = {
        {"missing folder", folder + QStringLiteral("gone"), VideoSaveAsPathCfgDlg::kRequiredFreeBytes, false,
         QStringLiteral("The folder does not exist.")},
        {"empty folder text", QString(), VideoSaveAsPathCfgDlg::kRequiredFreeBytes, false, QStringLiteral("The folder does not exist.")},
        {"one byte short of 4 GiB", folder, VideoSaveAsPathCfgDlg::kRequiredFreeBytes - 1, false, lowSpace},
        {"nothing free", folder, 0, false, lowSpace},
        {"exactly enough", folder, VideoSaveAsPathCfgDlg::kRequiredFreeBytes, true, QString()},
        {"far more than 32 bits", folder, 1ULL << 40, true, QString()},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // One dialog serves all rows. An accepted row leaves it hidden with the result Accepted,
        // so both are reset, or the next row would start from the previous outcome.
        m_dialog->setResult(0);
        m_dialog->show();
        // Ends a folder edit by direct call, so that a warning left by the previous row is not
        // taken for this row's.
        m_dialog->onPathSelectEditFinish();
        Os::TestControl::setFreeBytes(row.freeBytes);
        fill(row.folder, QStringLiteral("clip.hrv"));
        QTest::mouseClick(m_dialog->GetConfirmBtn(), Qt::LeftButton);
        EXPECT_EQ(m_dialog->isVisible(), !row.accepted);
        // Rejected is 0, the value set above, so for a refused row this means the click left the
        // result alone.
        EXPECT_EQ(m_dialog->result(), row.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(warningShown(), !row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(m_dialog->warningLabel()->text(), row.warning);
        }
    }
}

TEST_F(VideoSaveAsDialogTest, EditingTheFolderHidesTheWarning)
{
    fill(folderWithSeparator() + QStringLiteral("gone"), QStringLiteral("clip.hrv"));
    QTest::mouseClick(m_dialog->GetConfirmBtn(), Qt::LeftButton);
    ASSERT_TRUE(warningShown());
    // An edit of the folder ends (the field loses the focus after a change).
    m_dialog->videoPathSelectEdit()->setText(folderWithSeparator());
    // QLineEdit does not emit this on setText(), so the test emits it in place of a real change of
    // focus.
    emit m_dialog->videoPathSelectEdit()->editingFinished();
    EXPECT_FALSE(m_dialog->warningLabel()->isVisible());
    EXPECT_FALSE(m_dialog->tipsImage()->isVisible());
    // Without this check a closed dialog would also pass the two above, since its children are not
    // visible either.
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(VideoSaveAsDialogTest, ExistingFileAsksBeforeClosing)
{
    QFile existing(m_dir.filePath(QStringLiteral("clip.hrv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    fill(folderWithSeparator(), QStringLiteral("clip.hrv"));
    // The last argument says whether the question is expected. Declining it returns to the open
    // dialog, and the next confirm has to ask again.
    confirmExpectingOverwriteQuestion(m_dialog->GetConfirmBtn(), Testing::reject(), true);
    EXPECT_TRUE(m_dialog->isVisible());
    confirmExpectingOverwriteQuestion(m_dialog->GetConfirmBtn(), Testing::clickConfirm(), true);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->savePath(), folderWithSeparator());
    EXPECT_EQ(m_dialog->fileName(), QStringLiteral("clip.hrv"));
}

// The question about the existing file keeps the dialog's title ("Save as") readable.
TEST_F(VideoSaveAsDialogTest, TheQuestionLeavesTheTitleReadable)
{
    QFile existing(m_dir.filePath(QStringLiteral("clip.hrv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The window must be on the screen before the place of the question can be compared with its
    // title.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    fill(folderWithSeparator(), QStringLiteral("clip.hrv"));
    expectQuestionBelowTheTitle(m_dialog.get(), m_dialog->GetConfirmBtn());
}

// A name that would name a folder never closes the dialog (and is never asked about).
TEST_F(VideoSaveAsDialogTest, NamesOfFoldersRefused)
{
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        fill(folderWithSeparator(), name);
        // Should a question appear after all, it would be answered with yes.
        confirmExpectingOverwriteQuestion(m_dialog->GetConfirmBtn(), Testing::clickConfirm(), false);
        EXPECT_TRUE(m_dialog->isVisible());
    }
}

// The text is typed key by key because setText() bypasses a line edit's validator. A refused key
// is dropped alone and typing goes on: of the second row only c and d remain.
TEST_F(VideoSaveAsDialogTest, NameFieldRefusesSeparatorsAndLength)
{
    struct Row
    {
        const char* name;
        QString typed;
        QString kept;
    };
    const QString longest(250, QLatin1Char('a'));
    const Row table[] = {
        {"colon", QStringLiteral("a:b"), QStringLiteral("ab")},
        {"every refused character", QStringLiteral("c\\/:*?\"<>|d"), QStringLiteral("cd")},
        {"251st character", longest + QStringLiteral("b"), longest},
        {"blank and dots allowed", QStringLiteral("my clip.v2.hrv"), QStringLiteral("my clip.v2.hrv")},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Starts each row empty; the 250 characters kept by the third row would otherwise leave no
        // room for the fourth.
        m_dialog->fileNameEdit()->clear();
        m_dialog->fileNameEdit()->setFocus();
        QTest::keyClicks(m_dialog->fileNameEdit(), row.typed);
        EXPECT_EQ(m_dialog->fileNameEdit()->text(), row.kept);
    }
}
