// The recording frame-rate and folder dialogs: the range validator, the rate shown and
// accepted, the free-space threshold (a 64-bit count, injected through the free-space test
// control), the folder dialog that a short or missing recording folder opens, and the folder
// checks with their warnings.
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/uvcAnalyze/recordvideocfgdlgs.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_texts.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

#include <optional>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

// Every text a dialog shows in its labels and text fields.
QString shownTexts(QDialog* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (QTextEdit* edit : dialog->findChildren<QTextEdit*>())
        texts << edit->toPlainText();
    return texts.join(QLatin1Char('\n'));
}

class RecordDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::installTranslator(&m_texts);
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.path() + QStringLiteral("/records/");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        UserDataRecord().setRecVideoPath(m_folder);
        BrixControl::Testing::clearModalCalls();
    }
    void TearDown() override
    {
        Os::TestControl::clearFreeBytes();
        if (!m_locked.isEmpty())
            WriteLock::unlock(m_locked);
        QCoreApplication::removeTranslator(&m_texts);
    }

    static QStringList modalClasses()
    {
        QStringList names;
        for (const ModalCall& call : BrixControl::Testing::modalCalls())
            names << call.className;
        return names;
    }

    UvcLiveTexts::PlaceholderTexts m_texts;
    QTemporaryDir m_root;
    QString m_folder;
    QString m_locked;
};

TEST_F(RecordDialogs, ValidatorAcceptsOnlyWholeNumbersInItsRange)
{
    const CustomRangeValidator validator(1, 25);
    const struct
    {
        const char* text;
        QValidator::State state;
    } cases[] = {{"", QValidator::Invalid},  {"0", QValidator::Invalid},      {"26", QValidator::Invalid},
                 {"25", QValidator::Acceptable}, {"1", QValidator::Acceptable}, {"2x", QValidator::Invalid},
                 {"-3", QValidator::Invalid}};
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        int pos = text.size();
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
    }
}

TEST_F(RecordDialogs, MaximumRateIsAtLeastOneAndShownAsGiven)
{
    const struct
    {
        int rate;
        int maximum;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {25, 25}};
    for (const auto& c : cases) {
        RecordVideoFrameRateCfgDlg dialog;
        dialog.setMaxFrameRate(c.rate);
        const QString given = QString::number(c.rate);
        EXPECT_EQ(dialog.maxFrameRate(), c.maximum) << c.rate;
        EXPECT_EQ(dialog.rateLabel()->text(), QStringLiteral("TheFrameRateOfTheVideoMsg[1~%1fps]").arg(given));
        EXPECT_EQ(dialog.frameLineEdit()->placeholderText(), QStringLiteral("1~") + given);
        EXPECT_EQ(dialog.frameLineEdit()->text(), given);
        const auto* validator = qobject_cast<const CustomRangeValidator*>(dialog.frameLineEdit()->validator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->bottom(), 1);
        EXPECT_EQ(validator->top(), c.maximum);
    }
    RecordVideoFrameRateCfgDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(460, 248));
}

// What the frame-rate dialog's confirm does with the free bytes of the recording folder and
// the answer of the folder dialog it may open.
TEST_F(RecordDialogs, FrameRateConfirmChecksTheRecordingFolder)
{
    enum class FolderAnswer { None, Accept, Cancel };
    const struct
    {
        const char* name;
        std::optional<quint64> freeBytes;
        bool folderExists;
        const char* text;
        FolderAnswer folderAnswer;
        bool accepted;
        QStringList dialogs;
    } cases[] = {
        {"exactly enough", 4294967295ULL, true, "20", FolderAnswer::None, true, {}},
        {"more than 32 bits hold", 0x100000005ULL, true, "25", FolderAnswer::None, true, {}},
        {"one byte short", 4294967294ULL, true, "20", FolderAnswer::Cancel, false, {"Tarvik::RecordVideoPathCfgDlg"}},
        {"folder query fails", std::nullopt, true, "20", FolderAnswer::Cancel, false, {"Tarvik::RecordVideoPathCfgDlg"}},
        {"missing folder", 0x200000000ULL, false, "20", FolderAnswer::Cancel, false, {"Tarvik::RecordVideoPathCfgDlg"}},
        {"folder chosen", 1024, true, "7", FolderAnswer::Accept, true, {"Tarvik::RecordVideoPathCfgDlg"}},
        {"rate above maximum", 0x200000000ULL, true, "30", FolderAnswer::None, false, {"Tarvik::CheckBoxDialogWithButton"}},
        {"rate zero", 0x200000000ULL, true, "0", FolderAnswer::None, false, {"Tarvik::CheckBoxDialogWithButton"}},
    };
    const QString elsewhere = m_root.path() + QStringLiteral("/elsewhere/");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataRecord().setRecVideoPath(c.folderExists ? m_folder : m_root.path() + QStringLiteral("/gone/"));
        Os::TestControl::setFreeBytes(c.freeBytes);
        BrixControl::Testing::clearModalCalls();
        QString warning;
        ScopedModalAnswerer answerer([&](QDialog* dialog, const ModalCall& call) {
            if (call.className == QLatin1String("Tarvik::CheckBoxDialogWithButton")) {
                warning = shownTexts(dialog);
                EXPECT_EQ(call.buttons, QStringList{QStringLiteral("OK")});
                dialog->reject();
                return 0;
            }
            auto* folderDialog = qobject_cast<RecordVideoPathCfgDlg*>(dialog);
            if (!folderDialog || c.folderAnswer != FolderAnswer::Accept) {
                dialog->reject();
                return 0;
            }
            // The user picks a folder with room.
            Os::TestControl::setFreeBytes(0x200000000ULL);
            folderDialog->videoPathSelectEdit()->setText(elsewhere);
            folderDialog->GetConfirmBtn()->click();
            return folderDialog->result();
        });
        RecordVideoFrameRateCfgDlg dialog;
        dialog.setMaxFrameRate(25);
        dialog.frameLineEdit()->setText(QString::fromLatin1(c.text));
        dialog.show();
        dialog.GetConfirmBtn()->click();
        EXPECT_EQ(modalClasses(), c.dialogs);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.accepted)
            EXPECT_EQ(dialog.frameRate(), QString::fromLatin1(c.text).toInt());
        if (c.dialogs == QStringList{QStringLiteral("Tarvik::CheckBoxDialogWithButton")})
            EXPECT_TRUE(warning.contains(QStringLiteral("Enter a frame rate within the range shown."))) << warning.toStdString();
        if (c.folderAnswer == FolderAnswer::Accept)
            EXPECT_EQ(UserDataRecord().recVideoPath(), elsewhere);
    }
}

TEST_F(RecordDialogs, FolderDialogShowsTheStoredFolder)
{
    RecordVideoPathCfgDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(460, 248));
    EXPECT_EQ(dialog.videoPathSelectEdit()->text(), QDir::toNativeSeparators(m_folder));
    EXPECT_FALSE(dialog.GetCancelBtn()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.GetConfirmBtn()->isVisibleTo(&dialog));
    auto* notice = dialog.findChild<QLabel*>(QStringLiteral("lineEdit"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("TheTargetPathIsSmallMsg[4G]"));
}

// The folder checks in their order; a refused folder shows the warning with its icon and
// keeps the dialog open.
TEST_F(RecordDialogs, FolderConfirmChecksTheFolder)
{
    const QString readOnly = m_root.path() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Locked so that no user, root included, may write it.
    ASSERT_TRUE(WriteLock::lock(readOnly));
    m_locked = readOnly;
    const QString spare = m_root.path() + QStringLiteral("/spare");
    ASSERT_TRUE(QDir().mkpath(spare));
    const struct
    {
        const char* name;
        QString folder;
        quint64 freeBytes;
        QString warning; // empty: accepted
    } cases[] = {
        {"missing", m_root.path() + QStringLiteral("/missing"), 0x200000000ULL, QStringLiteral("The folder does not exist.")},
        {"empty", QString(), 0x200000000ULL, QStringLiteral("The folder does not exist.")},
        {"read-only", readOnly, 0x200000000ULL, QStringLiteral("The folder cannot be read or written.")},
        {"too little space", spare, 4294967294ULL, QStringLiteral("TheMemoryIsLessMsg[4G]")},
        {"enough", spare, 4294967295ULL, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataRecord().setRecVideoPath(m_folder);
        Os::TestControl::setFreeBytes(c.freeBytes);
        RecordVideoPathCfgDlg dialog;
        dialog.show();
        dialog.videoPathSelectEdit()->setText(c.folder);
        dialog.GetConfirmBtn()->click();
        if (c.warning.isEmpty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(UserDataRecord().recVideoPath(), c.folder);
            continue;
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.warningLabel()->isVisible());
        EXPECT_TRUE(dialog.tipsImage()->isVisible());
        EXPECT_EQ(dialog.warningLabel()->text(), c.warning);
        EXPECT_EQ(UserDataRecord().recVideoPath(), m_folder);
        // The next edit hides the warning.
        emit dialog.videoPathSelectEdit()->editingFinished();
        EXPECT_FALSE(dialog.warningLabel()->isVisible());
        EXPECT_FALSE(dialog.tipsImage()->isVisible());
    }
}

TEST_F(RecordDialogs, UnchangedFolderIsNotWrittenAgain)
{
    // No stored folder: the dialog shows the default, and confirming it unchanged leaves the
    // record without the key.
    const QString key = QStringLiteral("UserDataRecord/RecVideoPath");
    {
        QSettings store(BaseRecord::filePath(), QSettings::IniFormat);
        store.remove(key);
    }
    const QString defaultFolder = UserDataRecord().recVideoPath();
    ASSERT_TRUE(QDir().mkpath(defaultFolder));
    Os::TestControl::setFreeBytes(0x200000000ULL);
    {
        RecordVideoPathCfgDlg dialog;
        dialog.show();
        EXPECT_EQ(dialog.videoPathSelectEdit()->text(), QDir::toNativeSeparators(defaultFolder));
        dialog.GetConfirmBtn()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(QSettings(BaseRecord::filePath(), QSettings::IniFormat).contains(key));
    // An edited folder is stored as typed (no separator added).
    const QString typed = m_root.path() + QStringLiteral("/records");
    {
        RecordVideoPathCfgDlg dialog;
        dialog.show();
        dialog.videoPathSelectEdit()->setText(typed);
        dialog.GetConfirmBtn()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(UserDataRecord().recVideoPath(), typed);
}

} // namespace
