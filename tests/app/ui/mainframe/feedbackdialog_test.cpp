// The feedback dialog: the contact link and its styles, the code picture for Chinese, and
// both ways of closing.
#include "app/ui/mainframe/feedbackdialog.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// The settings store in a temporary folder while the test runs.
class FeedbackDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_default = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }
    void TearDown() override { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_default); }
    static void setLanguage(QLocale::Language language)
    {
        InternationalSetting().setLanguage(language, QLocale::AnyScript);
    }
    static QLabel* qrc(QWidget& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("qrcLabel")); }

private:
    QTemporaryDir m_dir;
    QString m_default;
};

} // namespace

TEST_F(FeedbackDialogTest, ChineseShowsTheCodePicture)
{
    setLanguage(QLocale::Chinese);
    FeedbackDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(480, 420));
    QLabel* label = qrc(dialog);
    ASSERT_NE(label->pixmap(), nullptr);
    EXPECT_FALSE(label->pixmap()->isNull());
    EXPECT_LE(label->pixmap()->width(), 100);
    EXPECT_LE(label->pixmap()->height(), 100);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("ScanleewlmQNam"));
    EXPECT_FALSE(label->text().contains(QStringLiteral("<a")));
}

TEST_F(FeedbackDialogTest, LinkStyles)
{
    setLanguage(QLocale::English);
    FeedbackDialog dialog;
    QLabel* label = qrc(dialog);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_TRUE(label->openExternalLinks());
    EXPECT_EQ(label->text(), FeedbackDialog::linkHtml(QStringLiteral("#078DF5"), false));
    EXPECT_TRUE(label->text().contains(QStringLiteral("text-decoration:none")));
    EXPECT_TRUE(label->text().contains(FeedbackDialog::contactUrl()));
    emit label->linkHovered(FeedbackDialog::contactUrl());
    EXPECT_EQ(label->text(), FeedbackDialog::linkHtml(QStringLiteral("#078DF5"), true));
    emit label->linkActivated(FeedbackDialog::contactUrl());
    EXPECT_EQ(label->text(), FeedbackDialog::linkHtml(QStringLiteral("#1A78C2"), true));
    EXPECT_TRUE(label->text().contains(QStringLiteral("text-decoration:underline")));
}

TEST_F(FeedbackDialogTest, CloseButtonsEndTheDialogWithZero)
{
    for (const bool titleButton : {false, true}) {
        FeedbackDialog dialog;
        EXPECT_FALSE(dialog.GetConfirmBtn()->isVisible());
        T::ScopedModalAnswerer answerer([&](QDialog* shown, const T::ModalCall& call) {
            EXPECT_EQ(call.buttons, QStringList{QStringLiteral("Close")});
            (titleButton ? static_cast<BrixControl::CBaseDialog*>(shown)->GetCloseBtn()
                         : static_cast<BrixControl::CBaseDialogWithBottom*>(shown)->GetCancelBtn())
                ->click();
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), 0);
    }
}
